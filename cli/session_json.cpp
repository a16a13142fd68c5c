#include "cli/session_json.h"

#include "cli/json_writer.h"

namespace ratiokit {
namespace {

// A cell or field text as a JSON number with its digits as shown; null for an empty one.
void Digits(JsonWriter& json, std::string_view text) {
  if (text.empty()) {
    json.Null();
  } else if (IsJsonNumber(text)) {
    json.CheckedNumber(text);
  } else {
    json.String(text);  // never in practice: fields and cells show plain decimals
  }
}

void DigitsMember(JsonWriter& json, std::string_view key, std::string_view text) {
  json.Key(key);
  Digits(json, text);
}

// "teeth": {"final_drive": "41/9", "gear2": "33/17"} for the ratios entered as tooth pairs.
void Teeth(JsonWriter& json, const MainFormLogic& form) {
  bool any = false;
  const auto pair = [&](const std::string& key, FieldId id) {
    const std::optional<ToothPair> teeth = form.Teeth(id);
    if (!teeth) return;
    if (!any) {
      json.Key("teeth");
      json.BeginObject();
      any = true;
    }
    json.Member(key, ToothPairText(*teeth));
  };
  pair("final_drive", FieldId::FinalEdit);
  for (int n = 1; n <= form.GearFieldCount(); ++n) pair("gear" + std::to_string(n), GearEditId(n));
  if (any) json.EndObject();
}

// The inputs as the user gave them, as the fields show them; null for an empty field. The
// low range and the tooth pairs only where a session has them.
void Inputs(JsonWriter& json, const MainFormLogic& form) {
  json.Key("inputs");
  json.BeginObject();
  json.Member("units", form.MetricUnits() ? "metric" : "imperial");
  DigitsMember(json, "final_drive", form.FinalEdit().Text());
  DigitsMember(json, "rpm_limit", form.RevEdit().Text());
  DigitsMember(json, "peak_power", form.MaxEdit().Text());
  DigitsMember(json, "tyre_width", form.TSWidthEdit().Text());
  DigitsMember(json, "tyre_aspect", form.TSAspectEdit().Text());
  DigitsMember(json, "tyre_rim", form.TSDiamEdit().Text());
  DigitsMember(json, "tyre_diameter", form.TDiamEdit().Text());
  DigitsMember(json, "tyre_circumference", form.TCircEdit().Text());
  json.Key("gears");
  json.BeginArray();
  for (int n = 1; n <= form.GearFieldCount(); ++n) Digits(json, form.GearEdit(n).Text());
  json.EndArray();
  if (!form.LowRangeEdit().Empty()) DigitsMember(json, "low_range", form.LowRangeEdit().Text());
  if (form.LowRangeOn()) json.Member("low_range_on", true);
  Teeth(json, form);
  json.Member("gear_set", form.GearSetName());
  json.EndObject();
}

void Tables(JsonWriter& json, const MainFormLogic& form) {
  const ReportTables& tables = form.Tables();
  json.Key("gears");
  json.BeginArray();
  for (const GearSpeedRow& row : tables.gears) {
    json.BeginObject();
    json.Member("gear", row.gear);
    DigitsMember(json, "ratio", form.GearEdit(row.gear).Text());
    DigitsMember(json, "overall_ratio", form.CRatio(row.gear).Text());
    DigitsMember(json, "per_1000_rpm", row.per1000Text);
    DigitsMember(json, "at_peak_power", row.atPeakText);
    DigitsMember(json, "at_rpm_limit", row.atLimitText);
    json.EndObject();
  }
  json.EndArray();

  json.Key("ladder");
  json.BeginArray();
  for (const LadderRow& row : tables.ladder) {
    json.BeginObject();
    DigitsMember(json, "speed", row.speedText);
    json.Key("rpm");
    json.BeginArray();
    for (int g = 0; g < tables.inputs.gearCount; ++g)
      Digits(json, row.rpmTexts[static_cast<std::size_t>(g)]);
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();

  json.Key("drops");
  json.BeginArray();
  for (const RpmDropRow& row : tables.drops) {
    json.BeginObject();
    json.Member("from", row.from);
    json.Member("to", row.to);
    DigitsMember(json, "drop_at_peak_power", row.peakDropText);
    DigitsMember(json, "rpm_after_at_peak_power", row.peakAfterText);
    DigitsMember(json, "drop_at_rpm_limit", row.dropText);
    DigitsMember(json, "rpm_after_at_rpm_limit", row.afterText);
    json.EndObject();
  }
  json.EndArray();
}

// The performance with the digits the text prints; null for a figure not reached.
void PerformanceObject(JsonWriter& json, const PerformanceTexts& p) {
  json.Key("performance");
  json.BeginObject();
  json.Member("force_unit", p.metric ? "N" : "lbf");
  json.Member("distance_unit", p.metric ? "m" : "ft");
  const InputFigures& in = p.figures;
  json.Key("inputs");
  json.BeginObject();
  DigitsMember(json, "mass", in.mass);
  DigitsMember(json, "cd", in.cd);
  DigitsMember(json, "frontal_area", in.frontalArea);
  DigitsMember(json, "cda", in.cdA);
  DigitsMember(json, "crr", in.crr);
  DigitsMember(json, "efficiency", in.efficiency);
  DigitsMember(json, "air_density", in.airDensity);
  DigitsMember(json, "altitude", in.altitude);
  DigitsMember(json, "temperature", in.temperature);
  DigitsMember(json, "grade", in.grade);
  json.Member("fixed_mass_factor", in.fixedMassFactor);
  json.Key("mass_factors");
  json.BeginArray();
  for (const std::string& factor : in.massFactors) Digits(json, factor);
  json.EndArray();
  json.Key("traction");
  if (in.tractionShare.empty()) {
    json.Null();
  } else {
    json.BeginObject();
    DigitsMember(json, "share", in.tractionShare);
    DigitsMember(json, "friction", in.tractionFriction);
    DigitsMember(json, "limit", in.tractionLimit);
    json.EndObject();
  }
  DigitsMember(json, "shift_time", in.shiftTime);
  DigitsMember(json, "launch_rpm", in.launchRpm);
  json.Member("shift_at_limit", in.shiftAtLimit);
  json.EndObject();
  json.Key("curve");
  json.BeginObject();
  json.Member("kind", p.curveKind);
  json.Key("points");
  json.BeginArray();
  for (const CurveRowTexts& row : p.curve) {
    json.BeginObject();
    DigitsMember(json, "rpm", row.rpm);
    DigitsMember(json, "torque", row.torque);
    DigitsMember(json, "power", row.power);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  json.Key("forces");
  json.BeginArray();
  for (const ForceRowTexts& row : p.forces) {
    json.BeginObject();
    DigitsMember(json, "speed", row.speed);
    json.Key("gears");
    json.BeginArray();
    for (const std::string& force : row.forces) Digits(json, force);
    json.EndArray();
    DigitsMember(json, "resistance", row.resistance);
    json.EndObject();
  }
  json.EndArray();
  json.Key("shifts");
  json.BeginArray();
  for (const ShiftTexts& shift : p.shifts) {
    json.BeginObject();
    json.Member("from", shift.from);
    json.Member("to", shift.to);
    DigitsMember(json, "rpm", shift.rpm);
    DigitsMember(json, "speed", shift.speed);
    json.Member("at_limit", shift.atTop);
    json.EndObject();
  }
  json.EndArray();
  json.Key("top_speed");
  json.BeginObject();
  DigitsMember(json, "speed", p.topSpeed.speed);
  json.Member("gear", p.topSpeed.gear);
  json.Member("limited_by", p.topSpeed.limitedBy);
  json.EndObject();
  json.Key("run");
  json.BeginObject();
  json.Key("to_speed");
  json.BeginArray();
  for (const SpeedFigureTexts& f : p.toSpeed) {
    json.BeginObject();
    DigitsMember(json, "speed", f.speed);
    DigitsMember(json, "seconds", f.seconds);
    DigitsMember(json, "distance", f.distance);
    json.EndObject();
  }
  json.EndArray();
  json.Key("distance");
  json.BeginArray();
  for (const DistanceFigureTexts& f : p.distances) {
    json.BeginObject();
    json.Member("name", f.name);
    DigitsMember(json, "distance", f.distance);
    DigitsMember(json, "seconds", f.seconds);
    DigitsMember(json, "speed", f.speed);
    json.EndObject();
  }
  json.EndArray();
  json.Key("in_gear");
  json.BeginObject();
  DigitsMember(json, "from", p.inGear.from);
  DigitsMember(json, "to", p.inGear.to);
  json.Key("gear");
  if (p.inGear.gear > 0) {
    json.Integer(p.inGear.gear);
  } else {
    json.Null();
  }
  DigitsMember(json, "seconds", p.inGear.seconds);
  json.EndObject();
  json.Key("ends_early");
  if (p.runEnd.empty()) {
    json.Null();
  } else {
    json.String(p.runEnd);
  }
  json.EndObject();
  json.EndObject();
}

void SolveObject(JsonWriter& json, const SolveTexts& texts) {
  const SolveTexts solved = InMachineUnits(texts);
  const auto row = [&](const SolveRowTexts& r) {
    json.BeginObject();
    if (solved.gearSets) json.Member("gear_set", r.gearSet);
    DigitsMember(json, "final_drive", r.finalDrive);
    DigitsMember(json, "value", r.value);
    json.EndObject();
  };
  json.Key("solve");
  json.BeginObject();
  json.Member("over", solved.gearSets ? "gear-set" : "final-drive");
  json.Member("for", solved.target);
  json.Member("unit", solved.unit);
  json.Key("best");
  row(solved.rows.front());
  json.Key("next");
  json.BeginArray();
  for (std::size_t i = 1; i < solved.rows.size(); ++i) row(solved.rows[i]);
  json.EndArray();
  json.EndObject();
}

void VariantsObject(JsonWriter& json, const VariantTable& table) {
  json.Key("variants");
  json.BeginObject();
  json.Member("of", table.what);
  json.Key("values");
  json.BeginArray();
  for (const std::string& label : table.labels) json.String(label);
  json.EndArray();
  json.Key("figures");
  json.BeginArray();
  for (const VariantRow& row : table.rows) {
    json.BeginObject();
    json.Member("figure", row.name);
    json.Key("values");
    json.BeginArray();
    for (const std::string& value : row.values) Digits(json, value);
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.Key("problems");
  json.BeginArray();
  for (const std::string& problem : table.problems) json.String(problem);
  json.EndArray();
  json.EndObject();
}

void MessageList(JsonWriter& json, const Messages& messages) {
  json.Key("messages");
  json.BeginArray();
  for (const Message& m : messages) {
    json.BeginObject();
    json.Member("kind", MessageKindName(m.kind));
    json.Member("text", m.text);
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

void AppendSessionJson(std::string& out, const Session& session, int line) {
  const MainFormLogic& form = session.Form();
  JsonWriter json(out);
  json.BeginObject();
  json.Member("format", kJsonFormat);
  if (line > 0) json.Member("line", line);
  json.Member("status", session.Status());
  Inputs(json, form);
  json.Member("speed_unit", form.MetricUnits() ? "km/h" : "mph");
  Tables(json, form);
  // The low range's ratio to the road, which the report prints after the tables.
  if (!form.Tables().Empty() && !form.Tables().crawlRatioText.empty())
    DigitsMember(json, "crawl_ratio", form.Tables().crawlRatioText);
  if (const PerformanceTexts* figures = session.PerformanceFigures())
    PerformanceObject(json, *figures);
  if (const auto& solution = session.Solution()) SolveObject(json, *solution);
  if (const auto& variants = session.Variants()) VariantsObject(json, *variants);
  MessageList(json, session.AllMessages());
  json.EndObject();
}

void AppendUnplayableJson(std::string& out, const Message& usage, int line) {
  JsonWriter json(out);
  json.BeginObject();
  json.Member("format", kJsonFormat);
  json.Member("line", line);
  json.Member("status", 2);
  MessageList(json, {usage});
  json.EndObject();
}

}  // namespace ratiokit
