// Start-up and close as the window shows them: caption, first focus and unit selection
// from the form logic, a user's unit pick, and the settings written at close.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ratiokit_version.h"
#include "tests/app/form_fixture.h"

using ratiokit::FormFixture;
using ratiokit::QueuedSeams;
using ratiokit::TMainForm;

// The slots share no state: each builds its own form, so they can run in any order or alone. Most
// go through FormFixture, which takes the switches and the settings text. The two tests about
// closing build TMainForm directly, because they need the path of the settings file and must close
// the window themselves.
class MainFormLifecycleTest : public QObject {
  Q_OBJECT

 private slots:
  void captionCarriesTheVersion();
  void firstFocus_data();
  void firstFocus();
  void storedImperialUnitsSelectTheItemAndHints();
  void aUsersUnitPickRunsTheUnitHandlerOnce();
  void unitPickByKeyboard();
  void testDataRoundTripThroughTheSettingsFile();
  void refusedSettingsWriteIsShownAndTheWindowStillCloses();
};

void MainFormLifecycleTest::captionCarriesTheVersion() {
  FormFixture f;
  // The two blanks before the v are part of the expected caption.
  QCOMPARE(f.Form().windowTitle(),
           QStringLiteral("RatioKit  v") + QString::fromLatin1(ratiokit::kVersion));
}

// A row gives a command-line switch, the settings text and the object name of the widget that must
// have the focus. A stored non-zero first gear leads to CalcBtn, the other rows to FinalEdit.
void MainFormLifecycleTest::firstFocus_data() {
  QTest::addColumn<QByteArray>("argument");
  QTest::addColumn<QByteArray>("ini");
  QTest::addColumn<QByteArray>("focus");
  QTest::newRow("no settings file") << QByteArray() << QByteArray() << QByteArray("FinalEdit");
  QTest::newRow("first gear stored")
      << QByteArray() << QByteArray("[Defaults]\nFinal=3.650\nGear1=3.462\n")
      << QByteArray("CalcBtn");
  // Zero counts as no gear here, although the key is present in the settings.
  QTest::newRow("first gear stored as zero")
      << QByteArray() << QByteArray("[Defaults]\nGear1=0.000\n") << QByteArray("FinalEdit");
  // The stored gear is not zero, yet FinalEdit is expected: the switch outweighs the settings.
  QTest::newRow("test switch") << QByteArray("-test1") << QByteArray("[Defaults]\nGear1=3.462\n")
                               << QByteArray("FinalEdit");
}

void MainFormLifecycleTest::firstFocus() {
  QFETCH(QByteArray, argument);
  QFETCH(QByteArray, ini);
  QFETCH(QByteArray, focus);
  std::vector<std::string> args;
  // An empty column means no argument at all, not an empty string passed as one.
  if (!argument.isEmpty()) args.push_back(argument.toStdString());
  FormFixture f(args, ini);
  QVERIFY(f.ShowActive());
  // Focus may arrive through the event loop, so the test polls for it; the next line dereferences
  // the pointer.
  QTRY_VERIFY(QApplication::focusWidget() != nullptr);
  QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(focus));
}

// Nothing is shown or clicked here. The radio buttons, the unit flag in the logic and the hints
// must already agree once the form has been built.
void MainFormLifecycleTest::storedImperialUnitsSelectTheItemAndHints() {
  FormFixture f({"-test2"}, "[Main]\nMetric=0\n");
  QVERIFY(f.Find<QRadioButton>("UnitImperialItem")->isChecked());
  QVERIFY(!f.Find<QRadioButton>("UnitMetricItem")->isChecked());
  QVERIFY(!f.Logic().MetricUnits());
  QCOMPARE(f.Edit("TDiamEdit")->toolTip(), QStringLiteral("Tyre overall diameter (inches)"));
  QCOMPARE(f.Edit("TCircEdit")->toolTip(), QStringLiteral("Tyre overall circumference (inches)"));
}

void MainFormLifecycleTest::aUsersUnitPickRunsTheUnitHandlerOnce() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  QTest::mouseClick(f.Find<QPushButton>("CalcBtn"), Qt::LeftButton);
  const std::vector<std::string> report = ratiokit::ResultsLines(f.Form());
  auto* imperial = f.Find<QRadioButton>("UnitImperialItem");
  QTest::mouseClick(imperial, Qt::LeftButton);
  QVERIFY(imperial->isChecked());
  QVERIFY(!f.Logic().MetricUnits());
  // 583.10 mm / 25.4 = 22.957, shown as 22.96. The circumference matches this rounded figure:
  // 22.96 x pi = 72.13, while 1831.86 / 25.4 would give 72.12.
  QCOMPARE(f.Edit("TDiamEdit")->text(), QStringLiteral("22.96"));
  QCOMPARE(f.Edit("TCircEdit")->text(), QStringLiteral("72.13"));
  QCOMPARE(f.Edit("TDiamEdit")->toolTip(), QStringLiteral("Tyre overall diameter (inches)"));
  QCOMPARE(f.Edit("TCircEdit")->toolTip(), QStringLiteral("Tyre overall circumference (inches)"));
  // The report waits for the next Calculate.
  QCOMPARE(ratiokit::ResultsLines(f.Form()), report);
  // Picking the item already selected runs nothing: the handler would derive the diameter
  // from the tyre size again.
  f.Logic().EditField(ratiokit::FieldId::TDiamEdit, "1.00");
  // The planted 1.00 is the witness: a second run of the handler would replace it with 22.96.
  QTest::mouseClick(imperial, Qt::LeftButton);
  QCOMPARE(f.Edit("TDiamEdit")->text(), QStringLiteral("1.00"));
  QTest::mouseClick(f.Find<QRadioButton>("UnitMetricItem"), Qt::LeftButton);
  QVERIFY(f.Logic().MetricUnits());
  QCOMPARE(f.Edit("TDiamEdit")->text(), QStringLiteral("583.10"));
  // The stored circumference must be in millimetres again, near 1831.86; a value left in inches
  // would be about 72.
  QVERIFY(f.Logic().TyreCircMM() > 1831.0);
  QCOMPARE(f.Edit("TDiamEdit")->toolTip(), QStringLiteral("Tyre overall diameter (millimetres)"));
}

void MainFormLifecycleTest::unitPickByKeyboard() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  // The key goes to the form, not to the radio button, so the shortcut has to find the item by
  // itself.
  QTest::keyClick(&f.Form(), Qt::Key_I, Qt::AltModifier);
  QTRY_VERIFY(!f.Logic().MetricUnits());
  QCOMPARE(f.Edit("TDiamEdit")->text(), QStringLiteral("22.96"));
  // Arrow keys move the selection within the group, as a user's pick.
  QTest::keyClick(f.Find<QRadioButton>("UnitImperialItem"), Qt::Key_Left);
  QTRY_VERIFY(f.Logic().MetricUnits());
  QCOMPARE(f.Edit("TDiamEdit")->text(), QStringLiteral("583.10"));
}

void MainFormLifecycleTest::testDataRoundTripThroughTheSettingsFile() {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("RatioKit.ini"));
  {
    // Declared before the form, so it is destroyed after it and its seams outlast the window that
    // uses them.
    QueuedSeams seams;
    TMainForm form(seams.Seams(), ini);
    form.FormCreate({"-test1"});
    form.show();
    QVERIFY(form.close());
    // An empty list means that closing reported no failed write.
    QVERIFY(seams.boxes.shown.isEmpty());
  }
  QueuedSeams seams;
  TMainForm form(seams.Seams(), ini);
  // Without a switch the values below can come from the settings file, not from the test data.
  form.FormCreate({});
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // The empty fields count too: they must come back empty, not as 0. CRatio1 follows from the
  // others: 3.462 x 3.650 = 12.636.
  const char* const expected[][2] = {
      {"FinalEdit", "3.650"},  {"RevEdit", "6500"},      {"MaxEdit", ""},
      {"TSWidthEdit", "175"},  {"TSAspectEdit", "65"},   {"TSDiamEdit", "14"},
      {"TDiamEdit", "583.10"}, {"TCircEdit", "1831.86"}, {"GearEdit1", "3.462"},
      {"GearEdit5", "0.878"},  {"GearEdit6", ""},        {"CRatio1", "12.636"}};
  for (const auto& [name, text] : expected)
    QCOMPARE(form.findChild<QLineEdit*>(QLatin1String(name))->text(), QString::fromLatin1(text));
  QTRY_VERIFY(QApplication::focusWidget() != nullptr);
  QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CalcBtn"));
}

void MainFormLifecycleTest::refusedSettingsWriteIsShownAndTheWindowStillCloses() {
  QTemporaryDir dir;
  // A plain file where the settings folder should be: refused even for root.
  const QString plain = dir.filePath(QStringLiteral("plain"));
  QFile file(plain);
  // Opening for writing creates the file, so the path is taken before the form tries to save
  // beneath it.
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  const QString ini = plain + QStringLiteral("/RatioKit.ini");
  QueuedSeams seams;
  TMainForm form(seams.Seams(), ini);
  form.FormCreate({"-test1"});
  form.show();
  // A failed write must not veto the close, so close() still returns true.
  QVERIFY(form.close());
  QVERIFY(!form.isVisible());
  // Exactly one message; the size is checked first because constFirst() needs a non-empty list.
  QCOMPARE(seams.boxes.shown.size(), 1);
  QCOMPARE(seams.boxes.shown.constFirst().icon, ratiokit::BoxIcon::Critical);
  QCOMPARE(seams.boxes.shown.constFirst().title, QStringLiteral("RatioKit"));
  QCOMPARE(seams.boxes.shown.constFirst().text,
           QStringLiteral("Unable to write to ") + ini + QLatin1Char('.'));
}

RATIOKIT_APP_TEST_MAIN(MainFormLifecycleTest)
#include "main_form_lifecycle_test.moc"
