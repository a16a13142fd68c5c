#include "car/shift_points.h"

#include <optional>

#include "car/force_roots.h"

namespace ratiokit {
namespace {

// Whether the next gear gives more force than `current` just past `v`. Where the next
// gear's force rises to the traction limit that already holds `current`, the two meet at
// the end of a piece but the next one never pulls harder: both are held to the same force.
bool PullsHarderPast(const CarModel& model, int current, double v) {
  const double past = v * (1 + 1e-9);
  return model.WheelForce(current + 1, past) > model.WheelForce(current, past);
}

// The first speed at which `next` pulls harder than `current` below current's top speed.
std::optional<double> Crossing(const CarModel& model, int current) {
  const std::vector<ForcePiece>& mine = model.Pieces(current);
  const std::vector<ForcePiece>& theirs = model.Pieces(current + 1);
  std::size_t j = 0;
  for (const ForcePiece& piece : mine) {
    double from = piece.from;
    while (from < piece.to) {
      while (j + 1 < theirs.size() && theirs[j].to <= from) ++j;
      const double to = theirs[j].to < piece.to ? theirs[j].to : piece.to;
      const std::optional<double> v = FirstOvertaking(piece, theirs[j], from, to);
      if (v && PullsHarderPast(model, current, *v)) return v;
      from = to;
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<ShiftPoint> FindShiftPoints(const CarModel& model) {
  std::vector<ShiftPoint> shifts;
  for (int gear = 0; gear + 1 < model.GearCount(); ++gear) {
    ShiftPoint shift;
    shift.from = gear;
    const std::optional<double> crossing =
        model.Parameters().shiftAtLimit ? std::nullopt : Crossing(model, gear);
    shift.atTop = !crossing;
    shift.speed = crossing ? *crossing : model.HighestSpeed(gear);
    shift.rpm = shift.atTop ? model.TopRpm() : model.Rpm(gear, shift.speed);
    shifts.push_back(shift);
  }
  return shifts;
}

}  // namespace ratiokit
