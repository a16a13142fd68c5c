// The Car and Engine window's rules without the window: fields checked as they are left,
// texts in the units chosen, the curve's table typed, pasted and imported.
#include "car/car_editor.h"

#include <gtest/gtest.h>

namespace ratiokit {
namespace {

std::optional<std::string> Stored(const CarInputs& car, CarInput input) {
  return StoredCarInput(car, input);
}

TEST(CarEditorFields, TakeAValueAsTheCommandDoesInTheUnitsChosen) {
  const struct {
    CarField field;
    bool metric;
    const char* text;
    CarInput input;
    const char* stored;  // as the settings file keeps it, in metric units
  } cases[] = {
      {CarField::Mass, true, "1100", CarInput::Mass, "1100"},
      {CarField::Mass, false, "2425", CarInput::Mass, "1099.96149725"},
      {CarField::CdA, true, " 0.62 ", CarInput::CdA, "0.62"},
      {CarField::Altitude, false, "1000", CarInput::Altitude, "304.8"},
      {CarField::Temperature, false, "50", CarInput::Temperature, "10"},
      {CarField::Grade, true, "-2.5", CarInput::Grade, "-2.5"},
      {CarField::LaunchRpm, false, "3000", CarInput::LaunchRpm, "3000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CarInputs car;
    CarEditor editor(car, c.metric);
    EXPECT_EQ(editor.Leave(c.field, c.text), "");
    EXPECT_EQ(Stored(car, c.input), c.stored);
    EXPECT_EQ(editor.Text(c.field), c.text);
  }
}

TEST(CarEditorFields, ARefusedTextStaysShownWithItsReasonAndTheValueStaysAsItWas) {
  const struct {
    CarField field;
    const char* text;
    const char* refusal;
  } cases[] = {
      {CarField::Mass, "0", "the mass must be above 0"},
      {CarField::Mass, "1,100", "'1,100' is not a number"},
      {CarField::Efficiency, "1.5", "the driveline efficiency must be above 0 and at most 1"},
      {CarField::Crr, "-0.01", "the rolling resistance coefficient must not be negative"},
      {CarField::MassFactor, "0.9", "the mass factor must be at least 1"},
      {CarField::Altitude, "12000", "the altitude must lie between -500 m and 11000 m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CarInputs car;
    ASSERT_EQ(SetCarInput(car, CarInput::Mass, "1100", true), "");
    ASSERT_EQ(SetCarInput(car, CarInput::Efficiency, "0.85", true), "");
    const CarInputs before = car;
    CarEditor editor(car, true);
    EXPECT_EQ(editor.Leave(c.field, c.text), c.refusal);
    EXPECT_EQ(editor.Refusal(c.field), c.refusal);
    EXPECT_EQ(editor.Text(c.field), c.text);
    for (const CarInputName& name : CarInputNames())
      EXPECT_EQ(Stored(car, name.input), Stored(before, name.input)) << name.key;
    // Emptied, the field leaves the value to its default and the reason goes.
    EXPECT_EQ(editor.Leave(c.field, ""), "");
    EXPECT_EQ(editor.Refusal(c.field), "");
  }
}

TEST(CarEditorFields, AValueShownInOtherUnitsIsTakenAgainOnlyWhenItsTextChanges) {
  CarInputs car;
  CarEditor editor(car, true);
  ASSERT_EQ(editor.Leave(CarField::Mass, "1100"), "");
  EXPECT_EQ(editor.Unit(CarField::Mass), "kg");
  editor.SetMetric(false);
  EXPECT_EQ(editor.Unit(CarField::Mass), "lb");
  EXPECT_EQ(editor.Text(CarField::Mass), "2425.08");
  EXPECT_EQ(editor.Leave(CarField::Mass, "2425.08"), "");
  EXPECT_EQ(Stored(car, CarInput::Mass), "1100");
  editor.SetMetric(true);
  EXPECT_EQ(editor.Text(CarField::Mass), "1100");
  // A refused text goes with the change of units.
  EXPECT_NE(editor.Leave(CarField::Mass, "-1"), "");
  editor.SetMetric(false);
  EXPECT_EQ(editor.Text(CarField::Mass), "2425.08");
  EXPECT_EQ(editor.Refusal(CarField::Mass), "");
}

TEST(CarEditorFields, TheDragAreaAndItsCoefficientAndAreaReplaceEachOther) {
  CarInputs car;
  CarEditor editor(car, true);
  ASSERT_EQ(editor.Leave(CarField::CdA, "0.62"), "");
  ASSERT_EQ(editor.Leave(CarField::Cd, "0.31"), "");
  EXPECT_EQ(editor.Text(CarField::CdA), "");
  EXPECT_FALSE(car.cdA);
  ASSERT_EQ(editor.Leave(CarField::FrontalArea, "2.0"), "");
  EXPECT_EQ(editor.Text(CarField::Cd), "0.31");
  EXPECT_EQ(Stored(car, CarInput::FrontalArea), "2");
  ASSERT_EQ(editor.Leave(CarField::CdA, "0.6"), "");
  EXPECT_EQ(editor.Text(CarField::Cd), "");
  EXPECT_EQ(editor.Text(CarField::FrontalArea), "");
  EXPECT_FALSE(car.cd);
  EXPECT_FALSE(car.frontalArea);
}

TEST(CarEditorFields, TheTractionLimitNeedsBothItsFields) {
  CarInputs car;
  CarEditor editor(car, true);
  EXPECT_EQ(editor.Leave(CarField::TractionShare, "0.6"),
            "the tyre friction is needed with the share");
  EXPECT_FALSE(car.traction);
  EXPECT_EQ(editor.Leave(CarField::TractionFriction, "1.1"), "");
  EXPECT_EQ(editor.Refusal(CarField::TractionShare), "");
  EXPECT_EQ(Stored(car, CarInput::Traction), "0.6:1.1");
  EXPECT_EQ(editor.Leave(CarField::TractionShare, "1.2"),
            "the driven axle's share of the weight must be above 0 and at most 1");
  EXPECT_EQ(Stored(car, CarInput::Traction), "0.6:1.1");
  EXPECT_NE(editor.Leave(CarField::TractionShare, ""), "");
  EXPECT_EQ(editor.Leave(CarField::TractionFriction, ""), "");
  EXPECT_FALSE(car.traction);
}

TEST(CarEditorFields, ShowWhatAppliesWhileEmpty) {
  CarInputs car;
  const CarEditor editor(car, false);
  EXPECT_EQ(editor.Default(CarField::Crr), "0.015");
  EXPECT_EQ(editor.Default(CarField::Efficiency), "0.9");
  EXPECT_EQ(editor.Default(CarField::ShiftTime), "0.25");
  EXPECT_EQ(editor.Default(CarField::Mass), "needed");
  EXPECT_EQ(editor.Unit(CarField::Temperature), "F");
  EXPECT_EQ(editor.Unit(CarField::Grade), "%");
}

TEST(CarEditorCurve, RowsTypedOneByOneBecomeTheCarsCurveOnceTheyReadAsOne) {
  CarInputs car;
  CarEditor editor(car, true);
  editor.SetCell(0, 0, "1000");
  editor.SetCell(0, 1, "110");
  EXPECT_EQ(editor.CurveRefusal(), "a curve needs at least two points, this one has 1");
  EXPECT_FALSE(car.curve);
  editor.SetCell(1, 0, "2500");
  editor.SetCell(1, 1, "150");
  EXPECT_EQ(editor.CurveRefusal(), "");
  EXPECT_EQ(Stored(car, CarInput::TorqueCurve), "1000:110,2500:150");
  // A row that breaks the curve is told; the car keeps the last curve, the preview the
  // rows before the fault.
  editor.SetCell(2, 0, "2000");
  editor.SetCell(2, 1, "160");
  EXPECT_EQ(editor.CurveRefusal(), "the RPMs must increase, but 2000 follows 2500");
  EXPECT_EQ(Stored(car, CarInput::TorqueCurve), "1000:110,2500:150");
  ASSERT_TRUE(editor.Preview());
  EXPECT_EQ(editor.Preview()->points.size(), 2u);
  editor.InsertRows(2, 1);
  editor.SetCell(2, 0, "4500");
  editor.SetCell(2, 1, "165");
  editor.RemoveRows(3, 1);
  EXPECT_EQ(editor.CurveRefusal(), "");
  EXPECT_EQ(Stored(car, CarInput::TorqueCurve), "1000:110,2500:150,4500:165");
  // Emptied rows leave the car without a curve.
  editor.RemoveRows(0, editor.RowCount());
  EXPECT_FALSE(car.curve);
  EXPECT_EQ(editor.CurveRefusal(), "");
}

TEST(CarEditorCurve, ACellThatIsNoNumberIsNamedByItsRowAsTyped) {
  const struct {
    const char* block;
    const char* refusal;
  } cases[] = {
      {"1000\t110,5\n2500\t150,25\n",
       "row 1: '110,5' is not a torque: the decimal mark is a full stop"},
      {"1000 110\nabc 150\n", "row 2: 'abc' is not an RPM"},
      {"1000 110\n2500 150\n4500\n", "row 3 has no torque"},
      {"1000 110\n2500 1e3\n", "row 2: '1e3' is not a torque"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.block);
    CarInputs car;
    CarEditor editor(car, true);
    editor.Paste(0, 0, c.block);
    EXPECT_EQ(editor.CurveRefusal(), c.refusal);
    EXPECT_FALSE(car.curve);
  }
}

TEST(CarEditorCurve, ThePreviewTakesACellAsItIsBeingTyped) {
  CarInputs car;
  CarEditor editor(car, true);
  editor.Paste(0, 0, "1000 110\n2500 150\n");
  ASSERT_TRUE(editor.Preview(2, 0, "45"));
  // "45" alone is no point yet; "4500" with a value is.
  EXPECT_EQ(editor.Preview(2, 0, "45")->points.size(), 2u);
  editor.SetCell(2, 0, "4500");
  EXPECT_EQ(editor.Preview(2, 1, "16")->points.size(), 3u);
  EXPECT_EQ(editor.Preview(2, 1, "16")->points.back().value, 16);
  // The car and the rows are as they were.
  EXPECT_EQ(StoredCarInput(car, CarInput::TorqueCurve), "1000:110,2500:150");
  EXPECT_EQ(editor.Cell(2, 1), "");
}

TEST(CarEditorCurve, APastedBlockFillsTheTable) {
  const struct {
    const char* name;
    const char* block;
  } blocks[] = {
      {"spreadsheet", "RPM\tTorque\r\n1000\t110\r\n2500\t150\r\n4500\t165\r\n"},
      {"text file", "  1000   110\n  2500   150\n\n  4500   165\n"},
      {"csv", "rpm;torque\n1000;110\n2500;150\n4500;165"},
  };
  for (const auto& b : blocks) {
    SCOPED_TRACE(b.name);
    CarInputs car;
    CarEditor editor(car, true);
    editor.Paste(0, 0, b.block);
    EXPECT_EQ(editor.RowCount(), 3);
    EXPECT_EQ(editor.CurveRefusal(), "");
    EXPECT_EQ(Stored(car, CarInput::TorqueCurve), "1000:110,2500:150,4500:165");
  }
  // One column pasted into the values keeps the RPMs.
  CarInputs car;
  CarEditor editor(car, true);
  editor.Paste(0, 0, "1000\n2500\n");
  editor.Paste(0, 1, "120\n140\n");
  EXPECT_EQ(Stored(car, CarInput::TorqueCurve), "1000:120,2500:140");
  // Cells past the value column are left out.
  editor.Paste(1, 0, "3000 150 99\n");
  EXPECT_EQ(Stored(car, CarInput::TorqueCurve), "1000:120,3000:150");
}

TEST(CarEditorCurve, ImportTakesAFileThatReadsAsACurveAndOnlyThen) {
  CarInputs car;
  CarEditor editor(car, false);
  EXPECT_EQ(editor.Import("rpm,lbft\n1000,81\n2500,111\n"), "");
  EXPECT_EQ(editor.Cell(1, 1), "111");
  EXPECT_EQ(editor.ValueUnit(), "lb ft");
  // In N m, as the file of settings keeps it.
  CarInputs expected;
  ASSERT_EQ(SetCarInput(expected, CarInput::TorqueCurve, "1000:81,2500:111", false), "");
  EXPECT_EQ(Stored(car, CarInput::TorqueCurve), Stored(expected, CarInput::TorqueCurve));
  EXPECT_EQ(editor.Import("rpm,lbft\n1000,81\n900,111\n"),
            "the RPMs must increase, but 900 follows 1000");
  EXPECT_EQ(editor.RowCount(), 2);
  EXPECT_EQ(editor.Cell(1, 0), "2500");
}

TEST(CarEditorCurve, TheTableKeepsItsRowsThroughAChangeOfUnits) {
  CarInputs car;
  CarEditor editor(car, true);
  editor.Paste(0, 0, "1000 110\n2500 150\n2000 abc\n");
  ASSERT_NE(editor.CurveRefusal(), "");
  editor.SetMetric(false);
  EXPECT_EQ(editor.RowCount(), 3);
  EXPECT_EQ(editor.Cell(0, 1), "81.13");
  EXPECT_EQ(editor.Cell(2, 1), "abc");
  // Mended in the new units, the rows left as they were keep their exact values.
  editor.SetCell(2, 0, "4500");
  editor.SetCell(2, 1, "121.7");
  EXPECT_EQ(editor.CurveRefusal(), "");
  ASSERT_TRUE(car.curve);
  EXPECT_EQ(car.curve->points[0].value, 110);
  EXPECT_EQ(car.curve->points[1].value, 150);
  editor.SetMetric(true);
  EXPECT_EQ(editor.Cell(1, 1), "150");
}

TEST(CarEditorCurve, PowerInsteadOfTorqueReadsTheSameRowsAsPower) {
  CarInputs car;
  CarEditor editor(car, true);
  editor.Paste(0, 0, "1000 20\n6000 90\n");
  EXPECT_EQ(Stored(car, CarInput::TorqueCurve), "1000:20,6000:90");
  editor.SetKind(CurveKind::Power);
  EXPECT_EQ(editor.ValueUnit(), "kW");
  EXPECT_FALSE(Stored(car, CarInput::TorqueCurve));
  EXPECT_EQ(Stored(car, CarInput::PowerCurve), "1000:20,6000:90");
}

TEST(CarEditor, ReloadShowsACarReplacedFromOutside) {
  CarInputs car;
  CarEditor editor(car, true);
  editor.SetCell(0, 0, "1000");
  ASSERT_EQ(editor.Leave(CarField::Mass, "x"), "'x' is not a number");
  car = CarInputs();
  ASSERT_EQ(SetCarInput(car, CarInput::PowerCurve, "1000:20,6000:90", true), "");
  ASSERT_EQ(SetCarInput(car, CarInput::Mass, "950", true), "");
  editor.Reload(false);
  EXPECT_EQ(editor.Kind(), CurveKind::Power);
  EXPECT_EQ(editor.RowCount(), 2);
  EXPECT_EQ(editor.Cell(1, 1), "120.69");
  EXPECT_EQ(editor.Text(CarField::Mass), "2094.39");
  EXPECT_EQ(editor.Refusal(CarField::Mass), "");
}

TEST(CarEditor, ProblemsOfTheModelNameTheirFieldWithoutTheCommandsOptions) {
  const struct {
    CarProblem problem;
    const char* text;
  } cases[] = {
      {{CarInput::Mass, "no mass given"}, "Mass: no mass given."},
      {{CarInput::PowerCurve, "no engine curve", "; give --torque-curve or --power-curve"},
       "Engine curve: no engine curve."},
      {{CarInput::CdA, "no drag given", "; give --cd and --frontal-area, or --cda"},
       "Drag area (CdA): no drag given."},
      {{std::nullopt, "the RPM limit must be above 0"}, "The RPM limit must be above 0."},
  };
  for (const auto& c : cases) EXPECT_EQ(CarProblemText(c.problem), c.text);
}

}  // namespace
}  // namespace ratiokit
