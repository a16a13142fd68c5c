// The window's commands through real clicks and menu items: Calculate and its report and
// chart, the boxes, Save, Print, About and the three ways to close.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

#include "app/widgets/ratio_chart.h"
#include "calc/main_form_logic.h"
#include "export/report_writer.h"
#include "settings/start_up.h"
#include "tests/app/form_fixture.h"

using ratiokit::BoxIcon;
using ratiokit::ClickInto;
using ratiokit::FormFixture;
using ratiokit::MainFormLogic;
using ratiokit::NullFormView;
using ratiokit::RatioChart;

namespace {

// The form logic driven directly, as the window's start-up leaves it for these arguments.
struct DirectLogic {
  explicit DirectLogic(const std::vector<std::string>& args) : logic(view) {
    QTemporaryDir dir;
    ratiokit::FormCreate(logic, args, dir.filePath(QStringLiteral("RatioKit.ini")).toStdString());
  }
  NullFormView view;
  MainFormLogic logic;
};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Click(FormFixture& f, const char* button) {
  QTest::mouseClick(f.Find<QPushButton>(button), Qt::LeftButton);
}

// The enabled state of the Save and Print buttons and menu items, which always move together.
QVector<bool> SaveAndPrint(FormFixture& f) {
  return {f.Find<QPushButton>("SaveBtn")->isEnabled(), f.Find<QPushButton>("PrnBtn")->isEnabled(),
          f.Find<QAction>("TBSaveItem")->isEnabled(), f.Find<QAction>("TBPrintItem")->isEnabled()};
}

const QVector<bool> kEnabled(4, true);
const QVector<bool> kDisabled(4, false);

}  // namespace

class MainFormCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void calculateFillsResultsAndChart();
  void fileCalculateCommitsTheFocusedField();
  void refusedFirstCalculateKeepsSaveAndPrintDisabled();
  void failedFirstCalculateKeepsSaveAndPrintDisabled();
  void refusalAfterACompleteCalculateKeepsThemEnabled();
  void closingCommands_data();
  void closingCommands();
  void saveWritesTheReportThroughTheDialog();
  void failedSaveShowsTheErrorBox();
  void printWritesTheReportToThePrinter();
  void failedPrintShowsTheErrorBox();
  void aboutShowsTheAboutFormModally();
};

void MainFormCommandsTest::calculateFillsResultsAndChart() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  Click(f, "CalcBtn");
  DirectLogic direct({"-test1"});
  direct.logic.CalcBtnClick();
  QVERIFY(direct.logic.ResultLines().size() > 20);
  QCOMPARE(ratiokit::ResultsLines(f.Form()), direct.logic.ResultLines());
  QCOMPARE(f.Logic().ResultLines(), direct.logic.ResultLines());
  auto* chart = f.Find<RatioChart>("Chart1");
  QCOMPARE(chart->BarCount(), 5);
  const char* const labels[5] = {"1st", "2nd", "3rd", "4th", "5th"};
  for (int i = 0; i < 5; ++i) {
    QCOMPARE(chart->BarLabel(i), QString::fromLatin1(labels[i]));
    QCOMPARE(chart->BarValue(i), static_cast<double>(direct.logic.GearEdit(i + 1).AsFloat()));
  }
  auto* results = f.Find<QPlainTextEdit>("Results");
  QCOMPARE(results->textCursor().position(), 0);
  QCOMPARE(results->verticalScrollBar()->value(), 0);
  QCOMPARE(SaveAndPrint(f), kEnabled);
  QVERIFY(f.Seams().boxes.shown.isEmpty());
  // A second run replaces the report instead of adding to it.
  Click(f, "CalcBtn");
  QCOMPARE(ratiokit::ResultsLines(f.Form()), direct.logic.ResultLines());
  QCOMPARE(chart->BarCount(), 5);
}

void MainFormCommandsTest::fileCalculateCommitsTheFocusedField() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  ratiokit::NumericEdit* final = f.Edit("FinalEdit");
  ClickInto(final);
  QTest::keyClick(final, Qt::Key_N, Qt::ControlModifier);
  QTest::keyClicks(final, QStringLiteral("4.1"));
  f.Find<QAction>("TBCalcItem")->trigger();
  QVERIFY(final->hasFocus());
  QCOMPARE(final->text(), QStringLiteral("4.100"));
  DirectLogic direct({"-test1"});
  direct.logic.EnterField(ratiokit::FieldId::FinalEdit, "4.1");
  direct.logic.CalcBtnClick();
  QCOMPARE(ratiokit::ResultsLines(f.Form()), direct.logic.ResultLines());
  DirectLogic unchanged({"-test1"});
  unchanged.logic.CalcBtnClick();
  QVERIFY(direct.logic.ResultLines() != unchanged.logic.ResultLines());
}

void MainFormCommandsTest::refusedFirstCalculateKeepsSaveAndPrintDisabled() {
  FormFixture f;
  QVERIFY(f.ShowActive());
  Click(f, "CalcBtn");
  QCOMPARE(f.Seams().boxes.shown.size(), 1);
  const ratiokit::ShownBox& box = f.Seams().boxes.shown.constFirst();
  QCOMPARE(box.icon, BoxIcon::Warning);
  QCOMPARE(box.title, QStringLiteral("Warning"));
  QCOMPARE(box.text, QString::fromLatin1(ratiokit::kMissingDataWarning));
  QCOMPARE(SaveAndPrint(f), kDisabled);
  QCOMPARE(f.Find<RatioChart>("Chart1")->BarCount(), 0);
  QCOMPARE(f.Find<QPlainTextEdit>("Results")->toPlainText(), QString());
}

void MainFormCommandsTest::failedFirstCalculateKeepsSaveAndPrintDisabled() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  ClickInto(f.Edit("RevEdit"));
  QTest::keyClick(f.Edit("RevEdit"), Qt::Key_N, Qt::ControlModifier);
  Click(f, "CalcBtn");
  // The fault left the handler at the event boundary and reached the standard error box.
  QCOMPARE(f.Seams().boxes.shown.size(), 1);
  const ratiokit::ShownBox& box = f.Seams().boxes.shown.constFirst();
  QCOMPARE(box.icon, BoxIcon::Critical);
  QCOMPARE(box.title, QStringLiteral("RatioKit"));
  QCOMPARE(box.text, QStringLiteral("Invalid floating point operation."));
  QCOMPARE(SaveAndPrint(f), kDisabled);
  // What was written before the fault stays, as do the bars.
  QCOMPARE(ratiokit::ResultsLines(f.Form()), f.Logic().ResultLines());
  QCOMPARE(f.Logic().ResultLineCount(), 2);
  QCOMPARE(f.Find<RatioChart>("Chart1")->BarCount(), 5);
  // The program carries on.
  QTest::keyClicks(f.Edit("RevEdit"), QStringLiteral("6500"));
  Click(f, "CalcBtn");
  QCOMPARE(f.Seams().boxes.shown.size(), 1);
  QCOMPARE(SaveAndPrint(f), kEnabled);
}

void MainFormCommandsTest::refusalAfterACompleteCalculateKeepsThemEnabled() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  Click(f, "CalcBtn");
  QCOMPARE(SaveAndPrint(f), kEnabled);
  ClickInto(f.Edit("GearEdit1"));
  QTest::keyClick(f.Edit("GearEdit1"), Qt::Key_N, Qt::ControlModifier);
  Click(f, "CalcBtn");
  QCOMPARE(f.Seams().boxes.shown.size(), 1);
  QCOMPARE(f.Seams().boxes.shown.constFirst().title, QStringLiteral("Warning"));
  QCOMPARE(SaveAndPrint(f), kEnabled);
  QCOMPARE(f.Find<RatioChart>("Chart1")->BarCount(), 0);
  QCOMPARE(f.Find<QPlainTextEdit>("Results")->toPlainText(), QString());
}

void MainFormCommandsTest::closingCommands_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Esc in a field") << "esc";
  QTest::newRow("Quit button") << "quit";
  QTest::newRow("File > Exit") << "exit";
}

void MainFormCommandsTest::closingCommands() {
  QFETCH(QString, how);
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  ClickInto(f.Edit("GearEdit6"));
  QTest::keyClicks(f.Edit("GearEdit6"), QStringLiteral("0.75"));
  if (how == QLatin1String("esc"))
    QTest::keyClick(f.Edit("GearEdit6"), Qt::Key_Escape);
  else if (how == QLatin1String("quit"))
    Click(f, "QuitBtn");
  else
    f.Find<QAction>("TBExitItem")->trigger();
  QVERIFY(!f.Form().isVisible());
  // FormClose stored the inputs on the way out.
  const QByteArray ini = ReadAll(f.IniPath());
  QVERIFY2(ini.contains("TyreSize=175/65x14"), ini.constData());
  QVERIFY2(ini.contains("Gear6=0.75"), ini.constData());
  QVERIFY(f.Seams().boxes.shown.isEmpty());
}

void MainFormCommandsTest::saveWritesTheReportThroughTheDialog() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  Click(f, "CalcBtn");
  const QString first = QDir(f.Folder()).filePath(QStringLiteral("first.txt"));
  f.Seams().saveFile.answers = {first, std::nullopt, first};
  Click(f, "SaveBtn");
  DirectLogic direct({"-test1"});
  direct.logic.CalcBtnClick();
  QCOMPARE(ReadAll(first), QByteArray::fromStdString(ratiokit::ReportFileBytes(direct.logic)));
  QCOMPARE(f.Seams().saveFile.asked.size(), 1);
  const ratiokit::SaveDialogOptions& asked = f.Seams().saveFile.asked.constFirst();
  QCOMPARE(asked.title, QStringLiteral("Save data as..."));
  QCOMPARE(asked.initialName, QStringLiteral("RatioKit"));
  QCOMPARE(asked.defaultSuffix, QStringLiteral("txt"));
  QCOMPARE(asked.filter, QStringLiteral("*.txt"));
  QCOMPARE(asked.folder, QStringLiteral("."));
  // Cancelled: nothing written, even after the gear set changed.
  ClickInto(f.Edit("GearEdit1"));
  QTest::keyClick(f.Edit("GearEdit1"), Qt::Key_N, Qt::ControlModifier);
  QTest::keyClicks(f.Edit("GearEdit1"), QStringLiteral("3"));
  f.Find<QAction>("TBSaveItem")->trigger();
  QCOMPARE(f.Seams().saveFile.asked.size(), 2);
  QCOMPARE(f.Seams().saveFile.asked.at(1).initialName, first);
  QCOMPARE(ReadAll(first), QByteArray::fromStdString(ratiokit::ReportFileBytes(direct.logic)));
  f.Find<QAction>("TBSaveItem")->trigger();
  QCOMPARE(ReadAll(first), QByteArray::fromStdString(ratiokit::ReportFileBytes(f.Logic())));
  QVERIFY(f.Seams().boxes.shown.isEmpty());
}

void MainFormCommandsTest::failedSaveShowsTheErrorBox() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  Click(f, "CalcBtn");
  // A plain file where the folder should be: refused even for root.
  const QString plain = QDir(f.Folder()).filePath(QStringLiteral("plain"));
  QFile file(plain);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("kept");
  file.close();
  const QString target = plain + QStringLiteral("/report.txt");
  f.Seams().saveFile.answers = {target};
  Click(f, "SaveBtn");
  QCOMPARE(f.Seams().boxes.shown.size(), 1);
  const ratiokit::ShownBox& box = f.Seams().boxes.shown.constFirst();
  QCOMPARE(box.icon, BoxIcon::Critical);
  QCOMPARE(box.title, QStringLiteral("RatioKit"));
  QVERIFY2(
      box.text.startsWith(QStringLiteral("Unable to write to ") + target + QStringLiteral(": ")),
      qPrintable(box.text));
  QVERIFY(box.text.size() > QStringLiteral("Unable to write to : .").size() + target.size());
  QVERIFY(box.text.endsWith(QLatin1Char('.')));
  QCOMPARE(ReadAll(plain), QByteArray("kept"));
}

void MainFormCommandsTest::printWritesTheReportToThePrinter() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  Click(f, "CalcBtn");
  const QString pdf = QDir(f.Folder()).filePath(QStringLiteral("report.pdf"));
  f.Seams().print.answers = {std::nullopt};
  Click(f, "PrnBtn");
  QCOMPARE(f.Seams().print.asked, 1);
  QVERIFY(!QFile::exists(pdf));
  f.Seams().print.answers = {pdf};
  f.Find<QAction>("TBPrintItem")->trigger();
  QCOMPARE(f.Seams().print.asked, 2);
  QVERIFY(ReadAll(pdf).startsWith("%PDF"));
  QVERIFY(f.Seams().boxes.shown.isEmpty());
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
  QProcess reader;
  reader.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  QVERIFY(reader.waitForFinished(30000));
  // The export layer checks the exact columns; here it is enough that this report was printed.
  const QString text = QString::fromUtf8(reader.readAllStandardOutput()).simplified();
  for (const std::string& line : {f.Logic().ResultLines().at(0), f.Logic().ResultLines().at(2)})
    QVERIFY2(text.contains(QString::fromStdString(line).simplified()), qPrintable(text));
  QVERIFY(text.contains(QStringLiteral("Gear Ratio, Speed and RPM Calculator")));
}

void MainFormCommandsTest::failedPrintShowsTheErrorBox() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  Click(f, "CalcBtn");
  const QString pdf = QDir(f.Folder()).filePath(QStringLiteral("missing/folder/report.pdf"));
  f.Seams().print.answers = {pdf};
  Click(f, "PrnBtn");
  QCOMPARE(f.Seams().boxes.shown.size(), 1);
  QCOMPARE(f.Seams().boxes.shown.constFirst().icon, BoxIcon::Critical);
  QCOMPARE(f.Seams().boxes.shown.constFirst().title, QStringLiteral("RatioKit"));
  QVERIFY(f.Seams().boxes.shown.constFirst().text.endsWith(QLatin1Char('.')));
  QVERIFY(!QFile::exists(pdf));
  QVERIFY(f.Form().isVisible());
}

void MainFormCommandsTest::aboutShowsTheAboutFormModally() {
  FormFixture f;
  QDialog about;
  f.Form().SetAboutForm(&about);
  f.Find<QAction>("TBAboutItem")->trigger();
  f.Find<QAction>("TBAboutItem")->trigger();
  QCOMPARE(f.Seams().modal.shown, QVector<QDialog*>({&about, &about}));
}

RATIOKIT_APP_TEST_MAIN(MainFormCommandsTest)
#include "main_form_commands_test.moc"
