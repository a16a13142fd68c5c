#include "car/performance_texts.h"

#include "calc/number_text.h"

namespace ratiokit {
namespace {

// A model value in the form's units with `decimals`.
std::string Shown(Quantity quantity, double value, bool metric, int decimals) {
  return FormatFixed(FromModelUnits(quantity, value, metric), decimals);
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

InputFigures FiguresOf(const Performance& perf) {
  const CarModel& model = perf.model;
  const CarParameters& p = model.Parameters();
  const CarInputs& given = perf.inputs;
  const bool metric = model.Gears().metric;
  InputFigures f;
  f.mass = Shown(Quantity::Mass, p.mass, metric, 0);
  if (!given.cdA) {
    f.cd = FormatFixed(*given.cd, 3);
    f.frontalArea = Shown(Quantity::Area, *given.frontalArea, metric, 2);
  }
  f.cdA = Shown(Quantity::Area, p.cdA, metric, 3);
  f.crr = FormatFixed(p.crr, 3);
  f.efficiency = FormatFixed(p.efficiency, 3);
  f.airDensity = Shown(Quantity::Density, p.airDensity, metric, metric ? 3 : 5);
  if (given.altitude) f.altitude = Shown(Quantity::Altitude, *given.altitude, metric, 0);
  if (given.temperature)
    f.temperature = Shown(Quantity::Temperature, *given.temperature, metric, 1);
  f.grade = FormatFixed(p.grade, 1);
  f.fixedMassFactor = p.massFactor.has_value();
  for (int g = 0; g < model.GearCount(); ++g)
    f.massFactors.push_back(FormatFixed(model.MassFactor(g), 2));
  if (p.traction) {
    f.tractionShare = FormatFixed(p.traction->share, 2);
    f.tractionFriction = FormatFixed(p.traction->friction, 2);
    f.tractionLimit = Shown(Quantity::Force, model.TractionLimit(), metric, 0);
  }
  f.shiftTime = FormatFixed(p.shiftTime, 2);
  f.launchRpm = FormatFixed(p.launchRpm, 0);
  f.shiftAtLimit = p.shiftAtLimit;
  return f;
}

std::vector<InputText> Inputs(const Performance& perf, const InputFigures& f) {
  const bool metric = perf.model.Gears().metric;
  const auto unit = [&](Quantity quantity) { return " " + UnitName(quantity, metric); };
  const EngineCurve& curve = perf.model.Parameters().curve;
  std::vector<InputText> inputs;
  inputs.push_back({"Engine", std::string(curve.kind == CurveKind::Torque ? "torque" : "power") +
                                  " curve of " + std::to_string(curve.points.size()) + " points, " +
                                  FormatFixed(curve.FirstRpm(), 0) + " to " +
                                  FormatFixed(curve.LastRpm(), 0) + " RPM"});
  inputs.push_back({"Mass", f.mass + unit(Quantity::Mass)});
  std::string drag = "CdA " + f.cdA + unit(Quantity::Area);
  if (!f.cd.empty())
    drag = "Cd " + f.cd + " x " + f.frontalArea + unit(Quantity::Area) + ", " + drag;
  inputs.push_back({"Drag", drag});
  inputs.push_back({"Rolling resistance", f.crr});
  inputs.push_back({"Driveline efficiency", f.efficiency});
  std::string air = f.airDensity + unit(Quantity::Density);
  if (!f.altitude.empty() || !f.temperature.empty()) {
    air += " (";
    if (!f.altitude.empty()) air += f.altitude + unit(Quantity::Altitude);
    if (!f.altitude.empty() && !f.temperature.empty()) air += ", ";
    if (!f.temperature.empty()) air += f.temperature + unit(Quantity::Temperature);
    air += ")";
  }
  inputs.push_back({"Air density", air});
  inputs.push_back({"Grade", f.grade + " %"});
  std::string factors = f.fixedMassFactor ? "fixed" : "1.04 + 0.0025 x ratio^2";
  for (std::size_t g = 0; g < f.massFactors.size(); ++g)
    factors += (g == 0 ? ": " : ", ") + f.massFactors[g];
  inputs.push_back({"Mass factor", factors});
  inputs.push_back({"Traction limit", f.tractionShare.empty()
                                          ? "none"
                                          : f.tractionShare + " of the weight x " +
                                                f.tractionFriction + " = " + f.tractionLimit +
                                                unit(Quantity::Force)});
  inputs.push_back({"Shift time", f.shiftTime + " s"});
  inputs.push_back({"Launch", f.launchRpm + " RPM"});
  inputs.push_back(
      {"Change up", f.shiftAtLimit ? "at the RPM limit" : "where the next gear pulls harder"});
  return inputs;
}

std::string RunEndText(const Performance& perf) {
  const std::string gear = Ordinal(perf.run.endGear + 1);
  switch (perf.run.end) {
    case RunEnd::CannotPull:
      return "after the change the car cannot pull " + gear;
    case RunEnd::Stopped:
      return "the car comes to a stand while changing into " + gear;
    case RunEnd::TooLong:
      return "the run was stopped after too many steps";
    default:
      return {};
  }
}

}  // namespace

std::string TopSpeedNote(const TopSpeedTexts& top) {
  return (top.limitedBy == "rpm" ? "RPM-limited in " : "power-limited in ") + Ordinal(top.gear);
}

PerformanceTexts MakePerformanceTexts(const Performance& perf,
                                      const std::vector<std::int64_t>& ladderSpeeds) {
  const CarModel& model = perf.model;
  const bool metric = model.Gears().metric;
  PerformanceTexts texts;
  texts.metric = metric;
  texts.gearCount = model.GearCount();
  texts.figures = FiguresOf(perf);
  texts.inputs = Inputs(perf, texts.figures);
  const EngineCurve& curve = model.Parameters().curve;
  texts.curveKind = curve.kind == CurveKind::Torque ? "torque" : "power";
  for (const CurvePoint& point : curve.points) {
    texts.curve.push_back({FormatFixed(point.rpm, 0),
                           Shown(Quantity::Torque, curve.TorqueAt(point.rpm), metric, 0),
                           Shown(Quantity::Power, curve.PowerAt(point.rpm) / 1000, metric, 1)});
  }
  for (const std::int64_t speed : ladderSpeeds) {
    const double v = ToModelUnits(Quantity::Speed, static_cast<double>(speed), metric);
    ForceRowTexts row;
    row.speed = IntToText(speed);
    for (int g = 0; g < model.GearCount(); ++g) {
      const bool drives = v >= model.LowestDrivingSpeed(g) && v <= model.HighestSpeed(g);
      row.forces.push_back(drives ? Shown(Quantity::Force, model.WheelForce(g, v), metric, 0) : "");
    }
    row.resistance = Shown(Quantity::Force, model.Resistance(v), metric, 0);
    texts.forces.push_back(std::move(row));
  }
  for (const ShiftPoint& shift : perf.shifts) {
    texts.shifts.push_back({shift.from + 1, shift.from + 2, FormatFixed(shift.rpm, 0),
                            Shown(Quantity::Speed, shift.speed, metric, 1), shift.atTop});
  }
  texts.topSpeed = {Shown(Quantity::Speed, perf.topSpeed.speed, metric, 1), perf.topSpeed.gear + 1,
                    perf.topSpeed.rpmLimited ? "rpm" : "power"};
  const RoadTest& test = perf.test;
  for (std::size_t i = 0; i < test.speeds.size(); ++i) {
    SpeedFigureTexts figure{FormatFixed(test.speeds[i], 0), {}, {}};
    if (const auto& mark = perf.run.speeds[i]) {
      figure.seconds = FormatFixed(mark->seconds, 2);
      figure.distance = Shown(Quantity::Distance, mark->distance, metric, 1);
    }
    texts.toSpeed.push_back(std::move(figure));
  }
  for (std::size_t i = 0; i < test.distances.size(); ++i) {
    DistanceFigureTexts figure{test.distanceNames[i], FormatFixed(test.distances[i], 0), {}, {}};
    if (const auto& mark = perf.run.distances[i]) {
      figure.seconds = FormatFixed(mark->seconds, 2);
      figure.speed = Shown(Quantity::Speed, mark->speed, metric, 1);
    }
    texts.distances.push_back(std::move(figure));
  }
  texts.inGear = {FormatFixed(test.inGearFrom, 0), FormatFixed(test.inGearTo, 0), 0, {}};
  if (perf.run.inGear) {
    texts.inGear.gear = perf.run.inGear->gear + 1;
    if (perf.run.inGear->seconds) texts.inGear.seconds = FormatFixed(*perf.run.inGear->seconds, 2);
  }
  texts.runEnd = RunEndText(perf);
  return texts;
}

RunTable MakeRunTable(const PerformanceTexts& t) {
  const std::string speedUnit = UnitName(Quantity::Speed, t.metric);
  const std::string distanceUnit = UnitName(Quantity::Distance, t.metric);
  const std::string notReached = "not reached";
  RunTable table;
  table.speedUnit = speedUnit;
  for (const SpeedFigureTexts& f : t.toSpeed) {
    if (f.seconds.empty())
      table.toSpeed.push_back({"0-" + f.speed + " " + speedUnit, notReached, {}});
    else
      table.toSpeed.push_back(
          {"0-" + f.speed + " " + speedUnit, f.seconds + " s", f.distance + " " + distanceUnit});
  }
  for (const DistanceFigureTexts& f : t.distances) {
    if (f.seconds.empty())
      table.distances.push_back({f.name, notReached, {}});
    else
      table.distances.push_back({f.name, f.seconds + " s", f.speed});
  }
  std::string inGear = t.inGear.from + "-" + t.inGear.to + " " + speedUnit;
  if (t.inGear.gear > 0) inGear += " in " + Ordinal(t.inGear.gear);
  table.distances.push_back(
      {inGear, t.inGear.seconds.empty() ? notReached : t.inGear.seconds + " s", {}});
  return table;
}

std::vector<std::string> PerformanceLines(const PerformanceTexts& t) {
  const std::string speedUnit = UnitName(Quantity::Speed, t.metric);
  const std::string forceUnit = UnitName(Quantity::Force, t.metric);
  const std::string distanceUnit = UnitName(Quantity::Distance, t.metric);
  std::vector<std::string> lines;

  lines.push_back("Car and Engine");
  lines.push_back(std::string(50, '-'));
  for (const InputText& input : t.inputs) {
    lines.push_back(Padded(input.label, 23) + input.value);
    if (&input != &t.inputs.front()) continue;
    // The curve's points under the engine's line.
    lines.push_back(std::string(23, ' ') + RightAlign("RPM", 6) +
                    RightAlign(UnitName(Quantity::Torque, t.metric), 9) +
                    RightAlign(UnitName(Quantity::Power, t.metric), 9));
    for (const CurveRowTexts& row : t.curve)
      lines.push_back(std::string(23, ' ') + RightAlign(row.rpm, 6) + RightAlign(row.torque, 9) +
                      RightAlign(row.power, 9));
  }
  lines.push_back("");

  // The ladder's layout: the speed, a cell of 9 per gear, then the resistance.
  const std::size_t cells = 4 + 9 * static_cast<std::size_t>(t.gearCount);
  const std::size_t width = cells + 14;
  const std::string title = "Wheel Force (" + forceUnit + ") in Gears";
  const std::size_t blanks =
      width / 2 > title.size() / 2 + 4 ? width / 2 - title.size() / 2 - 4 : 0;
  lines.push_back((t.metric ? "Km/h" : " Mph") + std::string(blanks, ' ') + title);
  lines.push_back(std::string(width, '-'));
  // Each gear's number ends in its column, "10" as "9" does.
  std::string gears(11, ' ');
  for (int n = 1; n <= t.gearCount; ++n) {
    const std::string label = IntToText(n);
    gears += std::string(n > 1 ? 9 - label.size() : 0, ' ') + label;
  }
  lines.push_back(Padded(gears, cells) + RightAlign("Resistance", 14));
  lines.push_back(std::string(width, '-'));
  for (const ForceRowTexts& row : t.forces) {
    std::string line = " " + RightAlign(row.speed, 3);
    for (const std::string& force : row.forces)
      line += force.empty() ? std::string(9, ' ') : "    " + RightAlign(force, 5);
    lines.push_back(line + RightAlign(row.resistance, 14));
  }
  lines.push_back("");

  if (!t.shifts.empty()) {
    lines.push_back("Gear Change      RPM  " + RightAlign(speedUnit, 6));
    lines.push_back(std::string(27, '-'));
    for (const ShiftTexts& shift : t.shifts) {
      const std::string change = "  " + IntToText(shift.from) + " -> " + IntToText(shift.to);
      // "9 -> 10" takes a blank after it, so the figures stay in their columns.
      lines.push_back(change + RightAlign(shift.rpm, 21 - change.size()) +
                      RightAlign(shift.speed, 8) + (shift.atTop ? "  at the limit" : ""));
    }
    lines.push_back("");
  }

  const std::vector<std::string> run = RunLines(t);
  lines.insert(lines.end(), run.begin(), run.end());
  return lines;
}

std::vector<std::string> RunLines(const PerformanceTexts& t) {
  const std::string speedUnit = UnitName(Quantity::Speed, t.metric);
  std::vector<std::string> lines;
  lines.push_back("Top speed " + t.topSpeed.speed + " " + speedUnit + ", " +
                  TopSpeedNote(t.topSpeed));
  lines.push_back("");

  const RunTable run = MakeRunTable(t);
  // "9.44 s" with its number right-aligned in `field` and its unit after it.
  const auto numberThenUnit = [](const std::string& text, std::size_t field) {
    const std::size_t unit = text.find(' ');
    return RightAlign(text.substr(0, unit), field) + text.substr(unit);
  };
  lines.push_back("Run from Rest" + std::string(17, ' ') + "Time" + RightAlign("Distance", 12));
  lines.push_back(std::string(46, '-'));
  for (const RunTableRow& row : run.toSpeed) {
    lines.push_back(Padded("  " + row.figure, 22) +
                    (row.other.empty()
                         ? RightAlign(row.time, 12)
                         : numberThenUnit(row.time, 10) + numberThenUnit(row.other, 10)));
  }
  lines.push_back(std::string(30, ' ') + "Time" + RightAlign(run.speedUnit, 12));
  for (const RunTableRow& row : run.distances) {
    lines.push_back(Padded("  " + row.figure, 22) +
                    (row.other.empty() ? RightAlign(row.time, 12)
                                       : numberThenUnit(row.time, 10) + RightAlign(row.other, 12)));
  }
  if (!t.runEnd.empty()) lines.push_back("  The run ends early: " + t.runEnd + ".");
  return lines;
}

}  // namespace ratiokit
