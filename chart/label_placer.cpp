#include "chart/label_placer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/real_math.h"

namespace ratiokit {
namespace {

constexpr double kPad = 2;  // kept free around every label
// A leader costs as much as moving this far, so a label stays beside its target when it can.
constexpr double kLeaderCost = 30;
// Crossing the lightest line costs as much as moving this far.
constexpr double kCrossingCost = 20;
// A label nearer another target than its own, even on a leader, is a last resort.
constexpr double kMisleadingCost = 200;
constexpr double kRadii[] = {10, 16, 24, 34, 46, 60, 78, 100, 130, 170, 220, 290};

double PointToBox(Point p, const Box& box) {
  const double dx = std::max({box.left - p.x, 0.0, p.x - box.right});
  const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom});
  return Hypotenuse(dx, dy);
}

Point Centre(const Box& box) { return {(box.left + box.right) / 2, (box.top + box.bottom) / 2}; }

Point NearestInBox(Point p, const Box& box) {
  return {std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)};
}

bool SameTarget(const LabelTarget& a, const LabelTarget& b) {
  return a.from.x == b.from.x && a.from.y == b.from.y && a.to.x == b.to.x && a.to.y == b.to.y;
}

// Whether two segments cross, touching ends included.
bool SegmentsCross(Point a, Point b, Point c, Point d) {
  const auto side = [](Point p, Point q, Point r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  const double d1 = side(c, d, a);
  const double d2 = side(c, d, b);
  const double d3 = side(a, b, c);
  const double d4 = side(a, b, d);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

}  // namespace

Point NearestOnSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t =
      length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
  return {a.x + t * dx, a.y + t * dy};
}

bool Crosses(Point a, Point b, const Box& box) {
  // Liang-Barsky: does the segment pass through the box?
  double t0 = 0;
  double t1 = 1;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  return true;
}

double Distance(const Box& box, const LabelTarget& s) {
  if (Crosses(s.from, s.to, box)) return 0;
  double d = std::min(PointToBox(s.from, box), PointToBox(s.to, box));
  for (const Point corner : {Point{box.left, box.top}, Point{box.right, box.top},
                             Point{box.left, box.bottom}, Point{box.right, box.bottom}}) {
    const Point near = NearestOnSegment(corner, s.from, s.to);
    d = std::min(d, Hypotenuse(corner.x - near.x, corner.y - near.y));
  }
  return d;
}

void LabelPlacer::AvoidLine(Point a, Point b, int weight) { lines_.push_back({a, b, weight}); }

void LabelPlacer::Reserve(const Box& box) { taken_.push_back(box); }

void LabelPlacer::AddTarget(int group, const LabelTarget& target) {
  targets_.emplace_back(group, target);
}

Box LabelPlacer::Padded(Box b) {
  return {b.left - kPad, b.top - kPad, b.right + kPad, b.bottom + kPad};
}

bool LabelPlacer::Free(const Box& box) const {
  return area_.Contains(box) && std::none_of(taken_.begin(), taken_.end(),
                                             [&](const Box& t) { return t.Intersects(box); });
}

int LabelPlacer::CrossingCost(const Box& box) const {
  int cost = 0;
  for (const Segment& s : lines_) cost += Crosses(s.a, s.b, box) ? s.weight : 0;
  return cost;
}

bool LabelPlacer::NamesItsOwnTarget(const LabelRequest& request, const Box& box) const {
  if (request.group < 0) return true;
  const double own = Distance(box, request.target);
  for (const auto& [group, target] : targets_) {
    if (group != request.group || SameTarget(target, request.target)) continue;
    // A little nearer to another target still reads as one's own when it is touched.
    if (Distance(box, target) + 0.5 < own) return false;
  }
  return true;
}

bool LabelPlacer::LeaderIsClear(const LabelTarget& target, const Box& box) const {
  const Point end = NearestOnSegment(Centre(box), target.from, target.to);
  const Point start = NearestInBox(end, box);
  // Nor another leader: two crossing leaders could be read either way.
  const auto crossesLeader = [&](const LabelTarget& other) {
    return SegmentsCross(start, end, other.from, other.to);
  };
  return std::none_of(taken_.begin(), taken_.end(),
                      [&](const Box& t) { return Crosses(start, end, t); }) &&
         std::none_of(leaders_.begin(), leaders_.end(), crossesLeader);
}

int LabelPlacer::LeaderCrossings(const LabelTarget& target, const Box& box) const {
  const Point end = NearestOnSegment(Centre(box), target.from, target.to);
  const Point start = NearestInBox(end, box);
  int cost = 0;
  // The line the leader ends on is its target's own.
  for (const Segment& s : lines_)
    if (SegmentsCross(start, end, s.a, s.b)) cost += s.weight;
  return cost;
}

std::vector<Candidate> LabelPlacer::AroundTarget(const LabelRequest& request) const {
  // Rings about the target's ends and middle, nearest first.
  const LabelTarget& t = request.target;
  std::vector<Point> centres{t.to};
  if (t.from.x != t.to.x || t.from.y != t.to.y)
    centres.insert(centres.end(), {{(t.from.x + t.to.x) / 2, (t.from.y + t.to.y) / 2}, t.from});
  // The baseline that centres a line of text on a point.
  const double lift = (kFontAscent - kFontDescent) / 2 * request.text.size;
  std::vector<Candidate> around;
  for (const double r : kRadii) {
    for (const Point c : centres) {
      for (int i = 0; i < kSixteenthTurns; ++i) {
        const CosSin d = SixteenthTurn(i);
        around.push_back({{c.x + r * d.cos, c.y - r * d.sin + lift}, TextAlign::Centre});
      }
    }
  }
  return around;
}

bool LabelPlacer::Place(LabelRequest request) {
  std::optional<Option> best;
  const auto consider = [&](const Candidate& place, bool leader) {
    TextShape& text = request.text;
    text.anchor = place.anchor;
    text.align = place.align;
    const Box box = Padded(TextBounds(text));
    if (!Free(box)) return false;
    // Beside its target a label must read as naming it; one moved away is tied to its target
    // by the leader, and stands nearer another target only where nothing else is free.
    const bool ownNearest = NamesItsOwnTarget(request, box);
    if (!leader && !ownNearest) return false;
    if (leader && !LeaderIsClear(request.target, box)) return false;
    const int crossings = CrossingCost(box);
    const double cost = crossings * kCrossingCost +
                        (leader ? LeaderCrossings(request.target, box) * kCrossingCost / 2 : 0) +
                        (leader ? kLeaderCost + Distance(box, request.target) : 0) +
                        (ownNearest ? 0 : kMisleadingCost);
    if (!best || cost < best->cost) best = Option{place, box, cost, leader};
    return crossings == 0 && !leader;
  };
  for (const Candidate& place : request.preferred)
    if (consider(place, false)) break;
  // A preferred place crossing only the lightest line is kept: a halo reads well enough.
  if (request.mayMove && (!best || best->cost > kCrossingCost)) {
    for (const Candidate& place : AroundTarget(request)) {
      consider(place, true);
      if (best && best->cost <= kLeaderCost + kPad * 6) break;
    }
  }
  if (!best) return false;
  request.text.anchor = best->place.anchor;
  request.text.align = best->place.align;
  if (best->leader) AddLeader(request.target, best->box, request.text.tag);
  Accept(std::move(request.text), best->box, request.halo);
  return true;
}

void LabelPlacer::AddLeader(const LabelTarget& target, const Box& box, const std::string& tag) {
  const Point end = NearestOnSegment(Centre(box), target.from, target.to);
  const Point start = NearestInBox(end, box);
  scene_.shapes.push_back(LineShape{start, end, {leader_, 1}, tag + " leader"});
  // Later labels keep off it as off any line in use.
  lines_.push_back({start, end, 3});
  leaders_.push_back({start, end});
}

void LabelPlacer::Accept(TextShape text, const Box& box, bool halo) {
  if (halo) {
    scene_.shapes.push_back(RectShape{box.left + kPad / 2, box.top + kPad / 2,
                                      box.right - box.left - kPad, box.bottom - box.top - kPad,
                                      halo_, text.tag + " halo"});
  }
  scene_.shapes.push_back(std::move(text));
  taken_.push_back(box);
}

}  // namespace ratiokit
