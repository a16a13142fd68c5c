#include <limits>
#include <optional>
#include <string>

#include "calc/arithmetic_fault.h"
#include "calc/input_check.h"
#include "calc/main_form_logic.h"
#include "calc/report_tables.h"

namespace ratiokit {
namespace {

bool Fits32(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() &&
         v <= std::numeric_limits<std::int32_t>::max();
}

// Computes the gear speed table without writing it: true when it would fault.
bool GearSpeedTableFaults(const ReportInputs& in) {
  try {
    CheckGearSpeedTable(in);
    return false;
  } catch (const UncheckedError&) {
    return true;
  }
}

// The tyre as the user gave it: the size when all three parts are there, else the
// diameter with its unit.
std::string TyreText(const MainFormLogic& form) {
  if (!form.TSWidthEdit().Empty() && !form.TSAspectEdit().Empty() && !form.TSDiamEdit().Empty())
    return form.TSWidthEdit().Text() + "/" + form.TSAspectEdit().Text() + " x " +
           form.TSDiamEdit().Text();
  return form.TDiamEdit().Text() + (form.MetricUnits() ? " mm" : " in");
}

}  // namespace

void MainFormLogic::CalcBtnClick() {
  // A refused Calculate leaves the report, the chart and the gear count as they were.
  if (const std::optional<InputProblem> problem = FindInputProblem(*this)) {
    view_.ShowWarning(std::string(kMissingDataWarning) + "\n" + problem->reason);
    view_.FocusField(problem->field);
    return;
  }
  // The RPM figures are read through their low 32 bits: refuse what would be cut.
  const bool limitFits = Fits32(RevEdit().AsInt64());
  if (!limitFits || (!MaxEdit().Empty() && !Fits32(MaxEdit().AsInt64()))) {
    view_.ShowWarning(kRpmRangeWarning);
    view_.FocusField(limitFits ? FieldId::MaxEdit : FieldId::RevEdit);
    return;
  }

  const int count = CountedGears();

  ReportInputs in;
  in.limit = RevEdit().AsInteger();
  in.hasPeak = !MaxEdit().Empty();
  in.peak = in.hasPeak ? MaxEdit().AsInteger() : 0;
  in.limitText = RevEdit().Text();
  in.peakText = MaxEdit().Text();
  in.finalText = FinalEdit().Text();
  // Kept for comparisons only: a final drive beyond the 8-byte range is no fault here, it
  // is an infinity.
  in.finalDrive = FinalEdit().AsFloat().ToDouble();
  for (int n = 1; n <= count; ++n)
    in.gearTexts[static_cast<std::size_t>(n - 1)] = GearEdit(n).Text();
  in.gearRatios = gearRatios_;
  in.tyreText = TyreText(*this);
  in.overallRatios = overallRatios_;
  in.gearCount = count;
  if (LowRangeActive()) in.lowRangeText = LowRangeEdit().Text();
  in.metric = metricUnits_;
  in.circumferenceKm = ToReal8(Extended(tyreCircMM_) / 1000 / 1000);
  in.tyreCircMM = tyreCircMM_;

  // A ladder that never ends must be refused before anything is shown; the gear
  // speed table's own faults still happen where they belong.
  if (!GearSpeedTableFaults(in) && !RoadSpeedLadderEnds(in, kLadderMaxSpeeds)) {
    view_.ShowWarning(kLadderWarning);
    return;
  }

  ClearReport();
  gearCount_ = count;
  int bar = 0;
  for (int n = 1; n <= gearFieldCount_; ++n) {
    if (GearEdit(n).Empty()) continue;
    view_.ChartAdd(ToReal8(GearEdit(n).AsFloat()), GearOrdinal(n));
    tables_.barPosition[static_cast<std::size_t>(n - 1)] = bar++;
  }
  // The crawl ratio is the drive line's own, in either range; its fault is the report's.
  if (!LowRangeEdit().Empty()) {
    in.hasCrawlRatio = true;
    in.crawlRatio =
        ToReal8(GearEdit(1).AsFloat() * FinalEdit().AsFloat() * LowRangeEdit().AsFloat());
  }

  LineSink add;
  if (keepReportLines_) add = [this](const std::string& line) { AddResultLine(line); };
  try {
    WriteGearSpeedTable(in, add, &tables_);
    WriteRoadSpeedTable(in, add, &tables_);
    WriteRpmDropTable(in, add, &tables_);
  } catch (...) {
    // The lines written so far stay in the view; the rows stand only for a complete report.
    tables_.Clear();
    throw;
  }
  tables_.inputs = std::move(in);

  view_.ResultsCaretToStart();
  saveEnabled_ = true;
  view_.EnableSaveAndPrint();
}

}  // namespace ratiokit
