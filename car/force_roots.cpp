#include "car/force_roots.h"

#include <cmath>

namespace ratiokit {
namespace {

// The boundary between where `holds` is true (at `lo`) and false (at `hi`): the last
// double on the true side.
template <typename Holds>
double Boundary(double lo, double hi, const Holds& holds) {
  for (int i = 0; i < 2000; ++i) {
    const double mid = lo + (hi - lo) / 2;
    if (!(mid > lo && mid < hi)) break;
    (holds(mid) ? lo : hi) = mid;
  }
  return lo;
}

// Where the concave net force of the piece is highest within [from, to].
double Peak(const CarModel& model, const ForcePiece& piece, double from, double to) {
  const double q = model.DragFactor();
  double peak = to;
  if (piece.a == 0) {
    // (b - R0) + c v - q v^2
    if (q > 0) {
      peak = piece.c / (2 * q);
    } else {
      peak = piece.c >= 0 ? to : from;
    }
  } else {
    // v times the net force: a + (b - R0) v - q v^3, highest where its slope is 0.
    const double linear = piece.b - model.StaticResistance();
    if (q > 0) {
      peak = linear > 0 ? std::sqrt(linear / (3 * q)) : from;
    } else {
      peak = linear >= 0 ? to : from;
    }
  }
  return peak < from ? from : peak > to ? to : peak;
}

}  // namespace

double NetForceOf(const CarModel& model, const ForcePiece& piece, double v) {
  return piece.At(v) - model.Resistance(v);
}

std::optional<double> HighestNotNegative(const CarModel& model, const ForcePiece& piece,
                                         double from, double to) {
  const auto holds = [&](double v) { return NetForceOf(model, piece, v) >= 0; };
  if (holds(to)) return to;
  const double peak = Peak(model, piece, from, to);
  if (!holds(peak)) return std::nullopt;
  return Boundary(peak, to, holds);
}

std::optional<double> FirstNotPositive(const CarModel& model, const ForcePiece& piece, double from,
                                       double to) {
  const auto holds = [&](double v) { return NetForceOf(model, piece, v) > 0; };
  // Positive at both ends, a concave function is positive between them.
  if (holds(to)) return std::nullopt;
  return Boundary(from, to, holds);
}

std::optional<double> FirstOvertaking(const ForcePiece& current, const ForcePiece& next,
                                      double from, double to) {
  // v times (current - next): e0 + e1 v + e2 v^2; the next gear pulls harder where it is < 0.
  const double e0 = current.a - next.a;
  const double e1 = current.b - next.b;
  const double e2 = current.c - next.c;
  const auto value = [&](double v) { return e0 + (e1 + e2 * v) * v; };
  const auto below = [&](double v) { return v > 0 ? value(v) < 0 : e1 < 0; };
  if (below(from)) return from;
  // Met at `from`, to the rounding of the terms, and pulling ahead from there: where the
  // stretch before held both gears to the same force (a traction limit), no root of it
  // falls here.
  const double scale = std::abs(e0) + std::abs(e1 * from) + std::abs(e2 * from * from);
  if (from > 0 && std::abs(value(from)) <= 1e-12 * scale && e1 + 2 * e2 * from < 0) return from;
  double roots[2];
  int count = 0;
  if (e2 == 0) {
    if (e1 != 0) roots[count++] = -e0 / e1;
  } else {
    const double disc = e1 * e1 - 4 * e2 * e0;
    if (disc >= 0) {
      const double s = std::sqrt(disc);
      const double h = -0.5 * (e1 + (e1 < 0 ? -s : s));
      roots[count++] = h / e2;
      if (h != 0) roots[count++] = e0 / h;
      if (count == 2 && roots[1] < roots[0]) std::swap(roots[0], roots[1]);
    }
  }
  for (int i = 0; i < count; ++i) {
    const double r = roots[i];
    if (!(r > from && r <= to)) continue;
    // The sign must turn negative past the root, not merely touch 0.
    const double slope = e1 + 2 * e2 * r;
    if (slope < 0) return r;
  }
  return std::nullopt;
}

}  // namespace ratiokit
