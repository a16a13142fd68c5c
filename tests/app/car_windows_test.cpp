// The car's windows as a user meets them: Car and Engine (the curve pasted and imported,
// values checked as they are left, the units followed, the car kept in RatioKit.ini and in
// setups), Performance (its charts and its table, whose texts are the command's own), the
// best final drive searched, followed, cancelled and used, and the variants side by side.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <sstream>

#include "app/best_final_drive_window.h"
#include "app/car_chart_views.h"
#include "app/car_engine_window.h"
#include "app/car_windows.h"
#include "app/curve_table.h"
#include "app/gear_chart_window.h"
#include "app/leaving_line_edit.h"
#include "app/performance_window.h"
#include "app/variants_window.h"
#include "app/widgets/comparison_table.h"
#include "cli/report_command.h"
#include "tests/app/form_fixture.h"

using ratiokit::CarField;
using ratiokit::FormFixture;

namespace {

const char* const kCurve = "RPM\tTorque\n1000\t110\n2500\t150\n4500\t165\n6500\t140\n";

void Calculate(FormFixture& f) {
  QTest::mouseClick(f.Find<QPushButton>("CalcBtn"), Qt::LeftButton);
}

// The Car and Engine window from the Tools menu, shown.
ratiokit::CarEngineWindow* OpenCarEngine(FormFixture& f) {
  f.Form().Menu().carEngineItem->trigger();
  ratiokit::CarEngineWindow* window = f.Form().Cars().CarEngine();
  if (window && !QTest::qWaitForWindowExposed(window)) return nullptr;
  return window;
}

// Types `text` into the field and leaves it for the next one, as a user would.
void TypeAndLeave(ratiokit::LeavingLineEdit* edit, const QString& text) {
  edit->window()->activateWindow();
  if (!QTest::qWaitForWindowActive(edit->window())) qWarning("the window is not active");
  edit->setFocus(Qt::MouseFocusReason);
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
}

// The car of the command's --torque-curve ... --mass 1100 --cda 0.62, typed in the window.
ratiokit::CarEngineWindow* EnterCar(FormFixture& f) {
  ratiokit::CarEngineWindow* window = OpenCarEngine(f);
  if (!window) return nullptr;
  window->Table()->setCurrentCell(0, 0);
  window->Table()->PasteText(QString::fromLatin1(kCurve));
  TypeAndLeave(window->Field(CarField::Mass), QStringLiteral("1100"));
  TypeAndLeave(window->Field(CarField::CdA), QStringLiteral("0.62"));
  return window;
}

const std::vector<std::string> kCarOptions = {
    "--torque-curve", "1000:110,2500:150,4500:165,6500:140", "--mass", "1100", "--cda", "0.62"};

std::vector<std::string> CommandLines(std::vector<std::string> args) {
  std::ostringstream out, err;
  std::istringstream in;
  ratiokit::RunReportCommand(args, out, err, in);
  std::vector<std::string> lines;
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

QStringList Words(const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

bool WaitUntilDone(const ratiokit::BestFinalDriveWindow& window) {
  return QTest::qWaitFor([&] { return !window.Searching(); }, 60000);
}

}  // namespace

class CarWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void carWindowsAreBuiltOnFirstUse();
  void aPastedCurveIsTheCarsCurveAndIsDrawn();
  void eachValueIsCheckedAsItIsLeft();
  void unitsFollowTheMainWindow();
  void importCurveReadsACsvFileAndTellsAFault();
  void theCarIsKeptInTheSettingsAndInSetups();
  void aCarValueOfBTheModelCannotTakeIsTold();
  void whatKeepsTheModelFromRunningIsToldWhereTheValuesAreTyped();
  void performanceTableTextsAreTheCommandsOwn();
  void performanceFollowsTheCarAndTheComparison();
  void performanceIsThatOfTheReportShown();
  void aRunThatEndsEarlySaysWhy();
  void performanceSavesCopiesPrintsAndTellsUnderThePointer();
  void bestFinalDriveIsFoundAndUsed();
  void aSearchCanBeCancelledWhileTheWindowResponds();
  void aBestAtAnEndOfTheRangeIsToldSo();
  void useIsRefusedForInputsChangedSinceTheSearch();
  void theCruiseSpeedKeepsItsMeaningInTheOtherUnit();
  void aRangeRefusedSaysWhatItTakes();
  void variantsAreTheCommandsTable();
  void everyItemHasAnAccessLetter();
  void tabOrderFollowsTheReadingOrder();
  void tabLeavesEveryTable();
};

void CarWindowsTest::carWindowsAreBuiltOnFirstUse() {
  FormFixture f({"-test1"});
  QVERIFY(!f.Form().Cars().CarEngine());
  QVERIFY(!f.Form().Cars().Performance());
  QVERIFY(!f.Form().Cars().BestFinalDrive());
  QVERIFY(!f.Form().Cars().Variants());
  QVERIFY(f.ShowActive());
  QTest::keyClick(&f.Form(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
  ratiokit::PerformanceWindow* performance = f.Form().Cars().Performance();
  QVERIFY(performance);
  QVERIFY(QTest::qWaitForWindowExposed(performance));
  QCOMPARE(performance->windowTitle(), QStringLiteral("RatioKit Performance"));
  // Non-modal: the main window takes input while it is open.
  QVERIFY(!performance->isModal());
  QCOMPARE(performance->Problem(),
           QStringLiteral("Press Calculate in the main window for the car's performance."));
  f.Form().Menu().carEngineItem->trigger();
  QCOMPARE(f.Form().Cars().CarEngine()->windowTitle(), QStringLiteral("RatioKit Car and Engine"));
  f.Form().Menu().bestFinalDriveItem->trigger();
  QCOMPARE(f.Form().Cars().BestFinalDrive()->windowTitle(),
           QStringLiteral("RatioKit Best Final Drive"));
  f.Form().Menu().variantsItem->trigger();
  QCOMPARE(f.Form().Cars().Variants()->windowTitle(), QStringLiteral("RatioKit Variants"));
}

void CarWindowsTest::aPastedCurveIsTheCarsCurveAndIsDrawn() {
  FormFixture f({"-test1"});
  ratiokit::CarEngineWindow* window = OpenCarEngine(f);
  QVERIFY(window);
  QCOMPARE(window->CurveView()->Chart().message, std::string(ratiokit::kNoCurveChart));
  window->Table()->setCurrentCell(0, 0);
  QApplication::clipboard()->setText(QString::fromLatin1(kCurve));
  window->Table()->setFocus();
  QTest::keyClick(window->Table(), Qt::Key_V, Qt::ControlModifier);
  QVERIFY(f.Form().Car().curve);
  QCOMPARE(f.Form().Car().curve->points.size(), std::size_t{4});
  QCOMPARE(window->Table()->item(3, 1)->text(), QStringLiteral("140"));
  // An empty row waits under the points for the next one.
  QCOMPARE(window->Table()->rowCount(), 5);
  QCOMPARE(window->CurveView()->Chart().message, std::string());
  QCOMPARE(window->CurveRefusal()->text(), QString());

  // The chart follows a cell as it is typed, before the edit is left.
  const double top = window->CurveView()->Chart().frame.y.end;
  window->Table()->setCurrentCell(3, 1);
  window->Table()->editItem(window->Table()->item(3, 1));
  auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(typing);
  typing->selectAll();
  QTest::keyClicks(typing, QStringLiteral("250"));
  QVERIFY(window->CurveView()->Chart().frame.y.end > top);
  QCOMPARE(f.Form().Car().curve->points[3].value, 140.0);
  QTest::keyClick(typing, Qt::Key_Escape);
  QCOMPARE(window->CurveView()->Chart().frame.y.end, top);
  window->Table()->setFocus();

  // Typed into the empty row, a point out of order is told and the curve stays.
  window->Table()->item(4, 0)->setText(QStringLiteral("6000"));
  window->Table()->item(4, 1)->setText(QStringLiteral("130"));
  QCOMPARE(window->CurveRefusal()->text(),
           QStringLiteral("the RPMs must increase, but 6000 follows 6500"));
  QCOMPARE(f.Form().Car().curve->points.size(), std::size_t{4});
  // The spreadsheet's keys: a row added above and rows removed.
  window->Table()->setCurrentCell(4, 0);
  QTest::keyClick(window->Table(), Qt::Key_Minus, Qt::ControlModifier);

  QCOMPARE(window->CurveRefusal()->text(), QString());
  window->Table()->setCurrentCell(0, 0);
  QTest::keyClick(window->Table(), Qt::Key_Insert);
  QCOMPARE(window->Table()->item(0, 0)->text(), QString());
  QCOMPARE(window->Table()->item(1, 0)->text(), QStringLiteral("1000"));
  QCOMPARE(f.Form().Car().curve->points.size(), std::size_t{4});
}

void CarWindowsTest::eachValueIsCheckedAsItIsLeft() {
  FormFixture f({"-test1"});
  ratiokit::CarEngineWindow* window = OpenCarEngine(f);
  QVERIFY(window);
  QSignalSpy changed(window, &ratiokit::CarEngineWindow::carChanged);
  ratiokit::LeavingLineEdit* mass = window->Field(CarField::Mass);
  QCOMPARE(mass->placeholderText(), QStringLiteral("needed"));
  QCOMPARE(window->Field(CarField::Crr)->placeholderText(), QStringLiteral("0.015"));
  TypeAndLeave(mass, QStringLiteral("0"));
  QCOMPARE(window->RefusalOf(CarField::Mass)->text(), QStringLiteral("the mass must be above 0"));
  QVERIFY(!f.Form().Car().mass);
  QCOMPARE(mass->text(), QStringLiteral("0"));
  TypeAndLeave(mass, QStringLiteral("1100"));
  QCOMPARE(window->RefusalOf(CarField::Mass)->text(), QString());
  QCOMPARE(f.Form().Car().mass, std::optional<double>(1100));
  QVERIFY(changed.count() >= 1);
  // Leaving the window for another one is no leaving of the field.
  mass->setFocus(Qt::MouseFocusReason);
  mass->setText(QStringLiteral("-5"));
  f.Form().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&f.Form()));
  QCOMPARE(f.Form().Car().mass, std::optional<double>(1100));
  QCOMPARE(window->RefusalOf(CarField::Mass)->text(), QString());
}

void CarWindowsTest::unitsFollowTheMainWindow() {
  FormFixture f({"-test1"});
  ratiokit::CarEngineWindow* window = EnterCar(f);
  QVERIFY(window);
  QCOMPARE(window->Table()->horizontalHeaderItem(1)->text(), QStringLiteral("Torque (Nm)"));
  QTest::mouseClick(f.Find<QRadioButton>("UnitImperialItem"), Qt::LeftButton);
  QCOMPARE(window->Field(CarField::Mass)->text(), QStringLiteral("2425.08"));
  QCOMPARE(window->Table()->horizontalHeaderItem(1)->text(), QStringLiteral("Torque (lb ft)"));
  QCOMPARE(window->Table()->item(0, 1)->text(), QStringLiteral("81.13"));
  // Shown converted, the values are kept as they were typed.
  QCOMPARE(f.Form().Car().mass, std::optional<double>(1100));
  QCOMPARE(f.Form().Car().curve->points[0].value, 110.0);
  // The heading follows the choice of what the numbers are, in the units chosen.
  const struct {
    const char* item;
    const char* heading;
    ratiokit::CurveKind kind;
  } kinds[] = {{"PowerItem", "Power (hp)", ratiokit::CurveKind::Power},
               {"TorqueItem", "Torque (lb ft)", ratiokit::CurveKind::Torque}};
  for (const auto& k : kinds) {
    QTest::mouseClick(window->findChild<QRadioButton*>(QLatin1String(k.item)), Qt::LeftButton);
    QCOMPARE(f.Form().Car().curve->kind, k.kind);
    QCOMPARE(window->Table()->horizontalHeaderItem(1)->text(), QLatin1String(k.heading));
  }
}

void CarWindowsTest::importCurveReadsACsvFileAndTellsAFault() {
  FormFixture f({"-test1"});
  ratiokit::CarEngineWindow* window = OpenCarEngine(f);
  QVERIFY(window);
  const QString good = f.Folder() + QStringLiteral("/dyno.csv");
  const QString bad = f.Folder() + QStringLiteral("/bad.csv");
  {
    QFile file(good);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("rpm,torque\r\n1500,120\r\n3000,160\r\n6000,150\r\n");
  }
  {
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("rpm,torque\r\n1500,120\r\n1400,160\r\n");
  }
  f.Seams().openFile.answers = {good, bad};
  window->ImportCurveClick();
  QCOMPARE(f.Form().Car().curve->points.size(), std::size_t{3});
  QCOMPARE(window->Table()->item(2, 0)->text(), QStringLiteral("6000"));
  window->ImportCurveClick();
  QCOMPARE(f.Seams().boxes.shown.size(), 1);
  QCOMPARE(f.Seams().boxes.shown.front().text,
           QStringLiteral("Unable to import %1: the RPMs must increase, but 1400 follows 1500.")
               .arg(bad));
  QCOMPARE(f.Form().Car().curve->points.size(), std::size_t{3});
}

void CarWindowsTest::theCarIsKeptInTheSettingsAndInSetups() {
  const QString setup =
      QDir::tempPath() +
      QStringLiteral("/ratiokit-car-setup-%1.ini").arg(QCoreApplication::applicationPid());
  {
    FormFixture f({"-test1"});
    QVERIFY(EnterCar(f));
    f.Seams().saveFile.answers = {setup};
    f.Form().Setups().SaveSetupAsClick();
    f.Form().close();
    const QByteArray ini = ratiokit::ReadAll(f.IniPath());
    // As the command writes them: metric values, written only when given.
    QVERIFY(ini.contains("[Engine]\r\nTorque=1000:110,2500:150,4500:165,6500:140\r\n"));
    QVERIFY(ini.contains("[Car]\r\nMass=1100\r\nCdA=0.62\r\n"));
    QVERIFY(ratiokit::ReadAll(setup).contains("[Car]\r\nMass=1100\r\nCdA=0.62\r\n"));
  }
  // The car of RatioKit.ini at start-up, that of a setup once it is opened.
  FormFixture f({}, "[Main]\r\nMetric=1\r\n\r\n[Car]\r\nMass=950\r\n");
  QCOMPARE(f.Form().Car().mass, std::optional<double>(950));
  QVERIFY(f.Form().Setups().OpenSetupFile(setup));
  QCOMPARE(f.Form().Car().mass, std::optional<double>(1100));
  QVERIFY(f.Form().Car().curve);
  QFile::remove(setup);
}

void CarWindowsTest::aCarValueOfBTheModelCannotTakeIsTold() {
  const QByteArray inputs =
      "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=4.100\r\nRevMax=6500\r\n"
      "TyreSize=175/65x14\r\nGear1=3.462\r\nGear2=1.950\r\nGear3=1.393\r\nGear4=1.061\r\n"
      "Gear5=0.878\r\n\r\n[Engine]\r\nTorque=1000:110,2500:150,4500:165,6500:140\r\n\r\n";
  const struct {
    const char* car;
    bool told;
  } cases[] = {
      {"[Car]\r\nMass=-5\r\nCdA=0.62\r\n", true},
      {"[Car]\r\nMass=0\r\nCdA=-1\r\n", true},
      {"[Car]\r\nMass=1100\r\nCdA=0.62\r\n", false},
  };
  for (const auto& c : cases) {
    FormFixture f({"-test1"});
    QVERIFY(EnterCar(f));
    Calculate(f);
    const QString setup =
        Write(f, QStringLiteral("b.ini"), inputs + "[Setup]\r\nName=B\r\n\r\n" + c.car);
    QVERIFY(f.Form().Setups().CompareWithSetupFile(setup));
    // The comparison is taken, with the values that could be read.
    QVERIFY(f.Form().Setups().B());
    // The command's message, without its name in front.
    std::vector<std::string> args = {"--test1"};
    args.insert(args.end(), kCarOptions.begin(), kCarOptions.end());
    args.insert(args.end(), {"--performance", "--compare", setup.toStdString()});
    std::ostringstream out, err;
    std::istringstream in;
    ratiokit::RunReportCommand(args, out, err, in);
    std::string said = err.str();
    said = said.substr(0, said.find('\n'));
    const std::string prefix = "ratiokit-report: ";
    if (said.rfind(prefix, 0) == 0) said = said.substr(prefix.size());
    if (!c.told) {
      QCOMPARE(f.Seams().boxes.shown.size(), 0);
      QCOMPARE(QString::fromStdString(said), QString());
      continue;
    }
    QVERIFY2(said.rfind("Unable to load ", 0) == 0, said.c_str());
    QCOMPARE(f.Seams().boxes.shown.size(), 1);
    QCOMPARE(f.Seams().boxes.shown[0].icon, ratiokit::BoxIcon::Critical);
    QCOMPARE(f.Seams().boxes.shown[0].text, QString::fromStdString(said));
  }
}

void CarWindowsTest::whatKeepsTheModelFromRunningIsToldWhereTheValuesAreTyped() {
  FormFixture f({"-test1"});
  ratiokit::CarEngineWindow* car = EnterCar(f);
  QVERIFY(car);
  // No report yet: nothing to run the car on, nothing said.
  QCOMPARE(car->ModelProblem()->text(), QString());
  Calculate(f);
  QCOMPARE(car->ModelProblem()->text(), QString());
  f.Form().Menu().performanceItem->trigger();
  ratiokit::PerformanceWindow* performance = f.Form().Cars().Performance();
  QVERIFY(OpenCarEngine(f));
  // Each value taken alone, a pair refused together: the Performance window's words.
  const struct {
    CarField field;
    const char* text;
    const char* told;  // how the problem starts; none when empty
  } values[] = {{CarField::LaunchRpm, "500", "Launch RPM: "},
                {CarField::LaunchRpm, "3000", ""},
                {CarField::Cd, "0.32", "Frontal area: "},
                {CarField::FrontalArea, "2", ""}};
  for (const auto& v : values) {
    TypeAndLeave(car->Field(v.field), QLatin1String(v.text));
    const QString told = car->ModelProblem()->text();
    QCOMPARE(told, performance->Problem());
    QVERIFY2(*v.told ? told.startsWith(QLatin1String(v.told)) : told.isEmpty(), qPrintable(told));
  }
}

void CarWindowsTest::performanceTableTextsAreTheCommandsOwn() {
  for (const bool imperial : {false, true}) {
    FormFixture f({"-test1"});
    if (imperial) QTest::mouseClick(f.Find<QRadioButton>("UnitImperialItem"), Qt::LeftButton);
    QVERIFY(EnterCar(f));
    Calculate(f);
    f.Form().Menu().performanceItem->trigger();
    ratiokit::PerformanceWindow* window = f.Form().Cars().Performance();
    QVERIFY(window);
    QCOMPARE(window->Problem(), QString());
    // The values typed in the window are in the units chosen, as the command's are.
    std::vector<std::string> args = {"--test1"};
    if (imperial) args.push_back("--imperial");
    args.insert(args.end(), kCarOptions.begin(), kCarOptions.end());
    args.push_back("--performance");
    const std::vector<std::string> command = CommandLines(args);
    const auto lineOf = [&](const QString& figure) {
      for (const std::string& line : command)
        if (QString::fromStdString(line).startsWith(QStringLiteral("  ") + figure +
                                                    QLatin1Char(' ')))
          return QString::fromStdString(line);
      return QString();
    };
    QTableWidget* table = window->Table();
    QVERIFY(table->rowCount() >= 7);
    for (int row = 0; row < table->rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < table->columnCount(); ++column)
        if (table->item(row, column)) cells << table->item(row, column)->text();
      const QString line = lineOf(cells.front());
      QVERIFY2(!line.isEmpty(), qPrintable(cells.front()));
      QCOMPARE(Words(cells.join(QLatin1Char(' '))), Words(line));
    }
    bool top = false;
    for (const std::string& line : command)
      top |= QString::fromStdString(line) == window->TopSpeedLine();
    QVERIFY2(top, qPrintable(window->TopSpeedLine()));
    QCOMPARE(window->RunEndLine(), QString());
    // Both charts are drawn, with the section's shift RPMs.
    QCOMPARE(window->ForceView()->Chart().message, std::string());
    QCOMPARE(window->Run()->Chart().message, std::string());
  }
}

void CarWindowsTest::performanceFollowsTheCarAndTheComparison() {
  FormFixture f({"-test1"});
  ratiokit::CarEngineWindow* car = EnterCar(f);
  QVERIFY(car);
  Calculate(f);
  f.Form().Menu().performanceItem->trigger();
  ratiokit::PerformanceWindow* window = f.Form().Cars().Performance();
  const QString before = window->TopSpeedLine();
  // A heavier, draggier car is slower at once, without a Calculate.
  TypeAndLeave(car->Field(CarField::CdA), QStringLiteral("0.9"));
  QVERIFY(window->TopSpeedLine() != before);
  // Hold A as B, shorten the gearing: B dashed, and the run's figures in the comparison.
  f.Form().Setups().HoldForComparisonClick();
  f.Logic().EnterField(ratiokit::FieldId::FinalEdit, "4.100");
  Calculate(f);
  const auto dashed = [&] {
    for (const ratiokit::Shape& shape : window->ForceView()->Chart().scene.shapes) {
      const auto* line = std::get_if<ratiokit::PolylineShape>(&shape);
      if (line && line->tag == "b gear 1") return line->stroke.dash > 0;
    }
    return false;
  };
  QVERIFY(dashed());
  QVERIFY(!window->Run()->Chart().lines.empty() && window->Run()->Chart().lines.back().b);
  f.Form().Menu().gearChartItem->trigger();
  const QStringList table = f.Form().GearChart()->Table()->Text().split(QLatin1Char('\n'));
  QVERIFY2(table.contains(QStringLiteral("Performance compared with ") +
                          QString::fromStdString(f.Form().Setups().B()->Name())),
           qPrintable(table.join(QLatin1Char('\n'))));
}

void CarWindowsTest::performanceIsThatOfTheReportShown() {
  // The command's top speed line for the -test1 report with the final drive given.
  const auto commandTopSpeed = [](const char* finalDrive, const char* cda) {
    std::vector<std::string> args = {"--test1", "--final", finalDrive};
    args.insert(args.end(), kCarOptions.begin(), kCarOptions.end());
    args.insert(args.end(), {"--cda", cda, "--performance"});
    for (const std::string& line : CommandLines(args))
      if (line.rfind("Top speed", 0) == 0) return QString::fromStdString(line);
    return QString();
  };
  FormFixture f({"-test1"});
  ratiokit::CarEngineWindow* car = EnterCar(f);
  QVERIFY(car);
  Calculate(f);
  // A final drive given without a Calculate, as Best Final Drive's Use gives it: the window
  // opened now, or refreshed by the car, shows the figures of the report in the main window.
  f.Logic().EnterField(ratiokit::FieldId::FinalEdit, "5.125");
  f.Form().Menu().performanceItem->trigger();
  ratiokit::PerformanceWindow* window = f.Form().Cars().Performance();
  QCOMPARE(window->TopSpeedLine(), commandTopSpeed("3.650", "0.62"));
  TypeAndLeave(car->Field(CarField::CdA), QStringLiteral("0.9"));
  QCOMPARE(window->TopSpeedLine(), commandTopSpeed("3.650", "0.9"));
  // A comparison taken meanwhile as well.
  f.Form().Setups().HoldForComparisonClick();
  QCOMPARE(window->TopSpeedLine(), commandTopSpeed("3.650", "0.9"));
  Calculate(f);
  QCOMPARE(window->TopSpeedLine(), commandTopSpeed("5.125", "0.9"));
}

void CarWindowsTest::aRunThatEndsEarlySaysWhy() {
  FormFixture f({"-test1"});
  ratiokit::CarEngineWindow* car = EnterCar(f);
  QVERIFY(car);
  // An engine that pulls from 4000 RPM only, and a 2nd too long for it.
  car->Table()->setCurrentCell(0, 0);
  car->Table()->PasteText(QStringLiteral("4000\t150\n5000\t150\n6000\t145\n6500\t140\n"));
  const char* const gears[] = {"1.5", "1.2", "1.0", "0.8"};
  for (int n = 2; n <= 5; ++n) f.Logic().EnterField(ratiokit::GearEditId(n), gears[n - 2]);
  Calculate(f);
  f.Form().Menu().performanceItem->trigger();
  ratiokit::PerformanceWindow* window = f.Form().Cars().Performance();
  QCOMPARE(window->Problem(), QString());
  std::vector<std::string> args = {"--test1", "--gears=3.462,1.5,1.2,1.0,0.8"};
  args.insert(args.end(), kCarOptions.begin(), kCarOptions.end());
  args.insert(args.end(),
              {"--torque-curve", "4000:150,5000:150,6000:145,6500:140", "--performance"});
  const std::vector<std::string> command = CommandLines(args);
  QVERIFY(!command.empty());
  const QString last = QString::fromStdString(command.back()).trimmed();
  QVERIFY2(last.startsWith(QStringLiteral("The run ends early: ")), qPrintable(last));
  QCOMPARE(window->RunEndLine(), last);
  QVERIFY(window->findChild<QLabel*>(QStringLiteral("RunEndLine"))->isVisibleTo(window));
}

void CarWindowsTest::performanceSavesCopiesPrintsAndTellsUnderThePointer() {
  FormFixture f({"-test1"});
  QVERIFY(EnterCar(f));
  Calculate(f);
  f.Form().Menu().performanceItem->trigger();
  ratiokit::PerformanceWindow* window = f.Form().Cars().Performance();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  const QString png = f.Folder() + QStringLiteral("/run.png");
  const QString svg = f.Folder() + QStringLiteral("/run.svg");
  const QString gif = f.Folder() + QStringLiteral("/run.gif");
  f.Seams().imageSize.answers = {QSize(900, 800)};
  f.Seams().saveFile.answers = {png, svg, gif};
  QAction* save = window->findChild<QAction*>(QStringLiteral("SaveImageItem"));
  save->trigger();
  save->trigger();
  save->trigger();
  // The size asked for, the charts' own on the screen one of those offered, kept for the next.
  QImage image;
  QVERIFY(image.loadFromData(ratiokit::ReadAll(png), "PNG"));
  QCOMPARE(image.size(), QSize(900, 800));
  const auto& asked = f.Seams().imageSize.asked;
  QCOMPARE(asked.size(), 3);
  QCOMPARE(asked.front().window.width(), window->ForceView()->width());
  QCOMPARE(asked.back().proposed, QSize(900, 800));
  QVERIFY(!QFile::exists(gif));
  QCOMPARE(f.Seams().boxes.shown.size(), 1);
  QVERIFY(f.Seams().boxes.shown.front().text.contains(QStringLiteral("must end in .png")));
  // The run's 0-100 as the table gives it, labelled on the run chart.
  const QString time = window->Table()->item(1, 1)->text();
  QCOMPARE(window->Table()->item(1, 0)->text(), QStringLiteral("0-100 Km/h"));
  const QString svgText = QString::fromUtf8(ratiokit::ReadAll(svg));
  for (const QString& text :
       {QStringLiteral(">Wheel force (N)</text>"), QStringLiteral(">Time from rest (s)</text>"),
        QStringLiteral(">0-100 km/h %1</text>").arg(time)})
    QVERIFY2(svgText.contains(text), qPrintable(text));

  QApplication::clipboard()->clear();
  window->findChild<QAction*>(QStringLiteral("CopyItem"))->trigger();
  QVERIFY(!QApplication::clipboard()->image().isNull());
  window->findChild<QAction*>(QStringLiteral("CopyTableItem"))->trigger();
  QVERIFY(QApplication::clipboard()->text().contains(
      QStringLiteral("0-100 Km/h\t%1\t%2").arg(time, window->Table()->item(1, 2)->text())));

  const QString pdf = f.Folder() + QStringLiteral("/run.pdf");
  f.Seams().print.answers = {pdf};
  window->findChild<QAction*>(QStringLiteral("PrintItem"))->trigger();
  QVERIFY(ratiokit::ReadAll(pdf).startsWith("%PDF"));
  const QString text =
      ratiokit::RunTool("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!text.isEmpty()) {
    for (const char* part : {"Final: 3.650", "Car and Engine", "Mass                   1100 kg",
                             "Run from Rest", "0-100 Km/h", "Wheel force (N)"})
      QVERIFY2(text.contains(QLatin1String(part)), part);
  }

  // The tooltip names the line under the pointer: 2nd gear's force at 60 km/h.
  const ratiokit::WheelForceChart& chart = window->ForceView()->Chart();
  const double v = 60 / 3.6;
  const QPoint on(static_cast<int>(chart.frame.X(60)),
                  static_cast<int>(chart.frame.Y(chart.a->WheelForce(1, v))));
  QVERIFY2(window->ForceView()->ToolTipAt(on).startsWith(QStringLiteral("2nd: ")),
           qPrintable(window->ForceView()->ToolTipAt(on)));
  QCOMPARE(window->ForceView()->ToolTipAt(QPoint(2, 2)), QString());
}

void CarWindowsTest::bestFinalDriveIsFoundAndUsed() {
  FormFixture f({"-test1"});
  QVERIFY(EnterCar(f));
  Calculate(f);
  f.Form().Menu().bestFinalDriveItem->trigger();
  ratiokit::BestFinalDriveWindow* window = f.Form().Cars().BestFinalDrive();
  QVERIFY(window);
  window->RangeLow()->setText(QStringLiteral("3.500"));
  window->RangeHigh()->setText(QStringLiteral("4.500"));
  window->SearchClick();
  QVERIFY(window->Searching());
  QVERIFY(WaitUntilDone(*window));
  QCOMPARE(window->Progress()->value(), window->Progress()->maximum());
  QTableWidget* results = window->Results();
  QCOMPARE(results->rowCount(), 5);
  // The command's answer for the same inputs.
  std::vector<std::string> args = {"--test1"};
  args.insert(args.end(), kCarOptions.begin(), kCarOptions.end());
  args.insert(args.end(), {"--solve", "final-drive", "--for", "100", "--solve-range", "3.5:4.5"});
  const std::vector<std::string> command = CommandLines(args);
  const QString best = results->item(0, 0)->text();
  bool found = false;
  for (const std::string& line : command)
    found |= Words(QString::fromStdString(line)).contains(best) &&
             Words(QString::fromStdString(line)).contains(results->item(0, 1)->text());
  QVERIFY2(found, qPrintable(best));
  // Use puts the row chosen into the form, the other windows open, B held.
  f.Form().Menu().performanceItem->trigger();
  f.Form().Setups().HoldForComparisonClick();
  f.Form().Menu().gearChartItem->trigger();
  results->selectRow(2);
  const QString third = results->item(2, 0)->text();
  window->UseClick();
  QCOMPARE(QString::fromStdString(f.Logic().FinalEdit().Text()), third);
  QCOMPARE(f.Edit("FinalEdit")->text(), third);
  // One step to undo, as a final drive typed and left.
  QVERIFY(f.Logic().UndoLeftEdit());
  QCOMPARE(QString::fromStdString(f.Logic().FinalEdit().Text()), QStringLiteral("3.650"));
  QVERIFY(!f.Logic().CanUndoLeftEdit());
  QVERIFY(f.Logic().RedoLeftEdit());
  QCOMPARE(QString::fromStdString(f.Logic().FinalEdit().Text()), third);

  // Over the gear sets, the user's own among them, Use applies the set and its final drive.
  {
    QFile sets(f.Folder() + QStringLiteral("/GearSets.ini"));
    QVERIFY(sets.open(QIODevice::WriteOnly));
    sets.write(
        "[GearSet1]\r\nName=Close Ratio Box\r\nGear1=2.900\r\nGear2=1.900\r\n"
        "Gear3=1.400\r\nGear4=1.100\r\nGear5=0.900\r\n");
  }
  window->GearSets()->setChecked(true);
  window->RangeLow()->setText(QStringLiteral("3.600"));
  window->RangeHigh()->setText(QStringLiteral("3.700"));
  window->SearchClick();
  QVERIFY(WaitUntilDone(*window));
  QCOMPARE(results->columnCount(), 3);
  // The figures show whole at the window's opening size, and narrower; a long gear set's
  // name gives way.
  QVERIFY(QTest::qWaitForWindowExposed(window));
  QCOMPARE(window->size(), QSize(560, 520));
  for (const int width : {560, 420}) {
    window->resize(width, 520);
    QTRY_COMPARE(window->width(), width);
    QCoreApplication::processEvents();
    for (int column = 1; column < 3; ++column) {
      const int right = results->columnViewportPosition(column) + results->columnWidth(column);
      QVERIFY2(right <= results->viewport()->width(), qPrintable(QString::number(right)));
      for (int row = 0; row < results->rowCount(); ++row) {
        const QString text = results->item(row, column)->text();
        QVERIFY2(results->fontMetrics().horizontalAdvance(text) < results->columnWidth(column),
                 qPrintable(text));
      }
    }
  }
  window->resize(560, 520);
  int own = -1;
  for (int row = 0; row < results->rowCount(); ++row)
    if (results->item(row, 0)->text() == QStringLiteral("Close Ratio Box")) own = row;
  QVERIFY(own >= 0);
  QVERIFY(results->rowCount() > 80);
  results->selectRow(own);
  const QString drive = results->item(own, 1)->text();
  const std::string setBefore = f.Logic().GearSetName();
  window->UseClick();
  QCOMPARE(QString::fromStdString(f.Logic().FinalEdit().Text()), drive);
  QCOMPARE(QString::fromStdString(f.Logic().GearSetName()), QStringLiteral("Close Ratio Box"));
  QCOMPARE(QString::fromStdString(f.Logic().GearEdit(1).Text()), QStringLiteral("2.900"));
  QCOMPARE(f.Edit("GearEdit1")->text(), QStringLiteral("2.900"));
  // The set and its final drive are one step to undo, as Ctrl+Z in the main window takes it.
  QVERIFY(f.ShowActive());
  QTest::keyClick(f.Edit("RevEdit"), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(QString::fromStdString(f.Logic().FinalEdit().Text()), third);
  QCOMPARE(f.Edit("GearEdit1")->text(), QStringLiteral("3.462"));
  QCOMPARE(f.Edit("GearEdit5")->text(), QStringLiteral("0.878"));
  QCOMPARE(f.Logic().GearSetName(), setBefore);
}

void CarWindowsTest::aSearchCanBeCancelledWhileTheWindowResponds() {
  FormFixture f({"-test1"});
  QVERIFY(EnterCar(f));
  Calculate(f);
  f.Form().Menu().bestFinalDriveItem->trigger();
  ratiokit::BestFinalDriveWindow* window = f.Form().Cars().BestFinalDrive();
  window->GearSets()->setChecked(true);
  window->Goal()->setCurrentIndex(static_cast<int>(ratiokit::FinalDriveGoal::OverDistance));
  window->SearchClick();
  QVERIFY(window->Searching());
  QVERIFY(window->CancelButton()->isEnabled());
  // Events are handled while it runs: the form takes typing.
  f.Logic().EnterField(ratiokit::FieldId::RevEdit, "6600");
  QTest::qWait(60);
  QCOMPARE(QString::fromStdString(f.Logic().RevEdit().Text()), QStringLiteral("6600"));
  QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
  QVERIFY(WaitUntilDone(*window));
  QCOMPARE(window->Status()->text(), QStringLiteral("Cancelled."));
  QCOMPARE(window->Results()->rowCount(), 0);
  QVERIFY(!window->UseButton()->isEnabled());
}

void CarWindowsTest::aBestAtAnEndOfTheRangeIsToldSo() {
  FormFixture f({"-test1"});
  QVERIFY(EnterCar(f));
  Calculate(f);
  f.Form().Menu().bestFinalDriveItem->trigger();
  ratiokit::BestFinalDriveWindow* window = f.Form().Cars().BestFinalDrive();
  const struct {
    ratiokit::FinalDriveGoal goal;
    const char* low;
    const char* high;
    bool sets;
    const char* end;  // the end of the range told, none when empty
  } cases[] = {
      {ratiokit::FinalDriveGoal::ToSpeed, "5.000", "5.100", false, "upper"},
      {ratiokit::FinalDriveGoal::ToSpeed, "2.000", "6.500", false, ""},
      {ratiokit::FinalDriveGoal::Cruise, "2.000", "6.500", false, "lower"},
      {ratiokit::FinalDriveGoal::ToSpeed, "5.000", "5.050", true, "upper"},
  };
  for (const auto& c : cases) {
    window->Goal()->setCurrentIndex(static_cast<int>(c.goal));
    window->CruiseSpeed()->setText(QStringLiteral("200"));
    window->RangeLow()->setText(QLatin1String(c.low));
    window->RangeHigh()->setText(QLatin1String(c.high));
    window->GearSets()->setChecked(c.sets);
    window->SearchClick();
    QVERIFY(WaitUntilDone(*window));
    const QString status = window->Status()->text();
    QVERIFY2(status.startsWith(QStringLiteral("Best: ")), qPrintable(status));
    const QString told =
        QStringLiteral(", at the %1 end of the range: one beyond it may do better.")
            .arg(QLatin1String(c.end));
    QVERIFY2(*c.end ? status.endsWith(told) : !status.contains(QStringLiteral("end of the range")),
             qPrintable(status));
  }
}

void CarWindowsTest::useIsRefusedForInputsChangedSinceTheSearch() {
  FormFixture f({"-test1"});
  ratiokit::CarEngineWindow* car = EnterCar(f);
  QVERIFY(car);
  Calculate(f);
  f.Form().Menu().bestFinalDriveItem->trigger();
  ratiokit::BestFinalDriveWindow* window = f.Form().Cars().BestFinalDrive();
  QTableWidget* results = window->Results();
  const QString outOfDate = QStringLiteral(
      "The gears, the tyre, the RPM limit or the car changed since this search: search again "
      "for them.");
  const auto search = [&](bool sets) {
    window->GearSets()->setChecked(sets);
    window->RangeLow()->setText(QStringLiteral("3.600"));
    window->RangeHigh()->setText(QStringLiteral("3.700"));
    window->SearchClick();
    return WaitUntilDone(*window) && results->rowCount() > 0;
  };
  // A gear typed since the search, with no Calculate: Use puts nothing in and says why.
  QVERIFY(search(false));
  f.Logic().EnterField(ratiokit::GearEditId(1), "3.2");
  results->selectRow(1);
  window->UseClick();
  QCOMPARE(QString::fromStdString(f.Logic().FinalEdit().Text()), QStringLiteral("3.650"));
  QCOMPARE(window->Status()->text(), outOfDate);
  // Searched again, it is the answer for the gears as they are.
  QVERIFY(search(false));
  results->selectRow(1);
  const QString second = results->item(1, 0)->text();
  window->UseClick();
  QCOMPARE(QString::fromStdString(f.Logic().FinalEdit().Text()), second);

  // Over the gear sets a set's row brings its own gears, the gears entered do not.
  QVERIFY(search(true));
  f.Logic().EnterField(ratiokit::GearEditId(2), "1.8");
  int entered = -1;
  int other = -1;
  for (int row = 0; row < results->rowCount(); ++row) {
    const bool isEntered =
        results->item(row, 0)->text() == QString::fromStdString(f.Logic().GearSetName());
    (isEntered ? entered : other) = row;
  }
  QVERIFY(entered >= 0 && other >= 0);
  results->selectRow(entered);
  window->UseClick();
  QCOMPARE(window->Status()->text(), outOfDate);
  QCOMPARE(QString::fromStdString(f.Logic().GearEdit(2).Text()), QStringLiteral("1.800"));
  results->selectRow(other);
  window->UseClick();
  QCOMPARE(QString::fromStdString(f.Logic().FinalEdit().Text()), results->item(other, 1)->text());
  // The car edited: no row answers for it, and the window says so at once.
  QVERIFY(search(true));
  // (Closed meanwhile: offscreen, the car's window is not activated over it.)
  window->close();
  QVERIFY(OpenCarEngine(f));
  TypeAndLeave(car->Field(CarField::Mass), QStringLiteral("1300"));
  QCOMPARE(f.Form().Car().mass, std::optional<double>(1300));
  QCOMPARE(window->Status()->text(), outOfDate);
  const QString before = QString::fromStdString(f.Logic().FinalEdit().Text());
  results->selectRow(other);
  window->UseClick();
  QCOMPARE(QString::fromStdString(f.Logic().FinalEdit().Text()), before);
}

void CarWindowsTest::aRangeRefusedSaysWhatItTakes() {
  FormFixture f({"-test1"});
  QVERIFY(EnterCar(f));
  Calculate(f);
  f.Form().Menu().bestFinalDriveItem->trigger();
  ratiokit::BestFinalDriveWindow* window = f.Form().Cars().BestFinalDrive();
  const QString refused = QStringLiteral(
      "The range needs two final drives above 0 and below 1001, of at most three decimals, the "
      "lower first.");
  const struct {
    const char* low;
    const char* high;
    bool taken;
  } ranges[] = {{"0", "4", false},     {"0.001", "1000.999", true}, {"3", "1001", false},
                {"4.5", "3.5", false}, {"3.5", "3.5", true},        {"3.1234", "4", false}};
  for (const auto& r : ranges) {
    window->RangeLow()->setText(QLatin1String(r.low));
    window->RangeHigh()->setText(QLatin1String(r.high));
    window->SearchClick();
    QCOMPARE(window->Status()->text() == refused, !r.taken);
    QVERIFY(WaitUntilDone(*window));
  }
}

void CarWindowsTest::theCruiseSpeedKeepsItsMeaningInTheOtherUnit() {
  FormFixture f({"-test1"});
  f.Form().Menu().bestFinalDriveItem->trigger();
  ratiokit::BestFinalDriveWindow* window = f.Form().Cars().BestFinalDrive();
  QLineEdit* speed = window->CruiseSpeed();
  const auto pick = [&](const char* item) {
    QTest::mouseClick(f.Find<QRadioButton>(item), Qt::LeftButton);
  };
  speed->setText(QStringLiteral("110"));
  pick("UnitImperialItem");
  // 110 / 1.609344 = 68.3508...
  QCOMPARE(speed->text(), QStringLiteral("68.35"));
  pick("UnitMetricItem");
  QCOMPARE(speed->text(), QStringLiteral("110"));
  // A speed typed in the other unit is taken as typed: 70 x 1.609344 = 112.654...
  pick("UnitImperialItem");
  speed->setText(QStringLiteral("70"));
  pick("UnitMetricItem");
  QCOMPARE(speed->text(), QStringLiteral("112.65"));
}

void CarWindowsTest::variantsAreTheCommandsTable() {
  FormFixture f({"-test1"});
  QVERIFY(EnterCar(f));
  f.Form().Menu().variantsItem->trigger();
  ratiokit::VariantsWindow* window = f.Form().Cars().Variants();
  QVERIFY(window);
  window->Value(0)->setText(QStringLiteral("3.9"));
  window->Value(2)->setText(QStringLiteral("4.3"));
  window->ShowClick();
  QCOMPARE(window->Table()->columnCount(), 2);
  QCOMPARE(window->Table()->horizontalHeaderItem(1)->text(), QStringLiteral("4.3"));
  std::vector<std::string> args = {"--test1"};
  args.insert(args.end(), kCarOptions.begin(), kCarOptions.end());
  args.insert(args.end(), {"--vary", "final=3.9,4.3"});
  const std::vector<std::string> command = CommandLines(args);
  QStringList tail;
  bool in = false;
  for (const std::string& line : command) {
    in |= QString::fromStdString(line).startsWith(QStringLiteral("Variants of the"));
    if (in) tail << QString::fromStdString(line);
  }
  QCOMPARE(window->Text(), tail.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  window->CopyCsvClick();
  QVERIFY(QApplication::clipboard()->text().startsWith(
      QStringLiteral("Variants of the final drive,3.9,4.3\r\n")));
  window->CopyTextClick();
  QCOMPARE(QApplication::clipboard()->text(), window->Text());
}

void CarWindowsTest::everyItemHasAnAccessLetter() {
  FormFixture f({"-test1"});
  for (QAction* item : {f.Form().Menu().carEngineItem, f.Form().Menu().performanceItem,
                        f.Form().Menu().bestFinalDriveItem, f.Form().Menu().variantsItem})
    QVERIFY2(item->text().contains(QLatin1Char('&')), qPrintable(item->text()));
  f.Form().Menu().carEngineItem->trigger();
  f.Form().Menu().performanceItem->trigger();
  f.Form().Menu().bestFinalDriveItem->trigger();
  f.Form().Menu().variantsItem->trigger();
  const QList<QWidget*> windows = {f.Form().Cars().CarEngine(), f.Form().Cars().Performance(),
                                   f.Form().Cars().BestFinalDrive(), f.Form().Cars().Variants()};
  for (QWidget* window : windows) {
    // Taken for a window by assistive technology, with its title for a name.
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(window);
    QVERIFY(seen);
    QCOMPARE(seen->role(), QAccessible::Window);
    QCOMPARE(seen->text(QAccessible::Name), window->windowTitle());
    for (QAction* item : window->findChildren<QAction*>()) {
      if (item->isSeparator() || item->text().isEmpty() || item->menu()) continue;
      QVERIFY2(item->text().contains(QLatin1Char('&')), qPrintable(item->text()));
    }
    // (A table's corner button has no text to carry one.)
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
      QVERIFY2(button->text().isEmpty() || button->text().contains(QLatin1Char('&')),
               qPrintable(button->text()));
    // No label is read as its group's title for want of a text of its own.
    for (QLabel* label : window->findChildren<QLabel*>()) {
      const QGroupBox* group = qobject_cast<QGroupBox*>(label->parentWidget());
      if (!group || !label->isVisibleTo(window)) continue;
      QAccessibleInterface* seenLabel = QAccessible::queryAccessibleInterface(label);
      QVERIFY2(seenLabel->text(QAccessible::Name) != group->title(),
               qPrintable(label->objectName() + QLatin1Char(' ') + label->text()));
    }
    // Every field is named for assistive technology, itself or by its label.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
      if (edit->parent() && qobject_cast<QAbstractSpinBox*>(edit->parent())) continue;
      if (qobject_cast<QComboBox*>(edit->parentWidget())) continue;
      QVERIFY2(!edit->accessibleName().isEmpty(), qPrintable(edit->objectName()));
    }
  }
}

void CarWindowsTest::tabOrderFollowsTheReadingOrder() {
  FormFixture f({"-test1"});
  f.Form().Menu().bestFinalDriveItem->trigger();
  f.Form().Menu().variantsItem->trigger();
  f.Form().Menu().carEngineItem->trigger();
  const auto chain = [](QWidget* window) {
    QStringList names;
    QWidget* w = window;
    do {
      w = w->nextInFocusChain();
      if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
          !w->objectName().startsWith(QLatin1String("qt_")))
        names << w->objectName();
    } while (w != window);
    return names;
  };
  QCOMPARE(chain(f.Form().Cars().BestFinalDrive()),
           (QStringList{QStringLiteral("GoalBox"), QStringLiteral("CruiseSpeedEdit"),
                        QStringLiteral("CruiseRpmEdit"), QStringLiteral("RangeLowEdit"),
                        QStringLiteral("RangeHighEdit"), QStringLiteral("GearSetsBox"),
                        QStringLiteral("SearchButton"), QStringLiteral("CancelButton"),
                        QStringLiteral("SearchResults"), QStringLiteral("UseButton")}));
  QStringList variants = {QStringLiteral("VariedBox")};
  for (int i = 1; i <= ratiokit::kMaxVariants; ++i)
    variants << QStringLiteral("VariantValue%1").arg(i);
  variants << QStringLiteral("ShowButton") << QStringLiteral("VariantsTable")
           << QStringLiteral("CopyTextButton") << QStringLiteral("CopyCsvButton");
  QCOMPARE(chain(f.Form().Cars().Variants()), variants);
  // The curve first, then the car's values down the first column and the second.
  QStringList car = {QStringLiteral("TorqueItem"), QStringLiteral("PowerItem"),
                     QStringLiteral("CurveTable")};
  for (const ratiokit::CarFieldName& name : ratiokit::CarFieldNames())
    car << QStringLiteral("CarField%1").arg(static_cast<int>(name.field));
  car << QStringLiteral("ShiftAtLimitBox");
  QCOMPARE(chain(f.Form().Cars().CarEngine()), car);
}

void CarWindowsTest::tabLeavesEveryTable() {
  FormFixture f({"-test1"});
  ratiokit::CarEngineWindow* car = EnterCar(f);
  QVERIFY(car);
  car->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(car));
  ratiokit::CurveTable* curve = car->Table();
  QWidget* mass = car->Field(CarField::Mass);
  // Tab goes across every cell, the empty row's too, then on to the car's first value.
  curve->setFocus(Qt::TabFocusReason);
  curve->setCurrentCell(0, 0);
  const int cells = curve->rowCount() * curve->columnCount();
  for (int i = 1; i < cells; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), curve);
  QCOMPARE(curve->currentRow(), curve->rowCount() - 1);
  QCOMPARE(curve->currentColumn(), 1);
  QTest::keyClick(curve, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), mass);
  // Shift+Tab before the first cell goes back to what is chosen above the table.
  curve->setFocus(Qt::BacktabFocusReason);
  curve->setCurrentCell(0, 0);
  QTest::keyClick(curve, Qt::Key_Backtab, Qt::ShiftModifier);
  QVERIFY(qobject_cast<QRadioButton*>(QApplication::focusWidget()));
  // Ctrl+Tab from any cell.
  curve->setFocus(Qt::TabFocusReason);
  curve->setCurrentCell(1, 0);
  QTest::keyClick(curve, Qt::Key_Tab, Qt::ControlModifier);
  QCOMPARE(QApplication::focusWidget(), mass);

  // The tables that take no typing let Tab go on at once.
  Calculate(f);
  f.Form().Menu().performanceItem->trigger();
  f.Form().Menu().bestFinalDriveItem->trigger();
  f.Form().Menu().variantsItem->trigger();
  for (QTableWidget* table :
       {f.Form().Cars().Performance()->Table(), f.Form().Cars().BestFinalDrive()->Results(),
        f.Form().Cars().Variants()->findChild<QTableWidget*>(QStringLiteral("VariantsTable"))}) {
    QVERIFY(table);
    table->window()->show();
    table->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table->window()));
    table->setFocus(Qt::TabFocusReason);
    if (table->rowCount() > 0) table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_Tab);
    QVERIFY2(QApplication::focusWidget() != table, qPrintable(table->objectName()));
  }
}

RATIOKIT_APP_TEST_MAIN(CarWindowsTest)
#include "car_windows_test.moc"
