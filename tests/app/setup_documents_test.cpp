// The open setup as a document: the change marker in the caption, File > Save Setup in
// place, and the question before opening, dropping, a recent pick or closing the window
// replaces or leaves changed inputs.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "catalogue/gear_set.h"
#include "settings/setup_file.h"
#include "tests/app/form_fixture.h"

using ratiokit::Drop;
using ratiokit::FormFixture;
using ratiokit::ReadAll;
using ratiokit::SaveChoice;
using ratiokit::Write;

namespace {

// The lines end in CRLF, and the save tests look for whole lines including that ending. Final has
// three decimals here, so typing 4.1 must come back as this same value for the marker to go out.
// Gear6 is empty, which leaves closingWithChangesAsks a field to fill.
const QByteArray kTrack =
    "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=4.100\r\nRevMax=7000\r\nMaxPower=\r\n"
    "TyreSize=195/55x15\r\nGear1=3.285\r\nGear2=1.894\r\nGear3=1.275\r\nGear4=1.000\r\n"
    "Gear5=0.783\r\nGear6=\r\n\r\n[Setup]\r\nName=Track day\r\nGearSet=Toyota W58 Standard\r\n";
// Its final drive is 3.900 against 4.100 in kTrack, so the text of FinalEdit alone tells which of
// the two setups is loaded.
const QByteArray kHill =
    "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=3.900\r\nRevMax=6800\r\nTyreDiam=600\r\n"
    "Gear1=3.100\r\nGear2=1.800\r\n\r\n[Setup]\r\nName=Hill climb\r\n";

// The caption while track.ini is open and unchanged. The tests append '*' to it for the changed
// state, so both forms stay in step with this one string.
const QString kCaption = QStringLiteral("RatioKit  v2.0.0.1 - track.ini");

// Types `text` over a field's text and leaves it with Tab, as a user does.
void Retype(FormFixture& f, const char* field, const QString& text) {
  ratiokit::NumericEdit* edit = f.Edit(field);
  ratiokit::ClickInto(edit);
  QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
  // Leaving the field is what makes the typed text count as a changed input, so callers can look
  // at the caption as soon as this returns.
  QTest::keyClick(edit, Qt::Key_Tab);
}

// Fires the action itself without opening its menu. `item` is the object name, not the text the
// user reads, and must belong to an existing action.
void Trigger(FormFixture& f, const char* item) { f.Find<QAction>(item)->trigger(); }

// Each way a user closes the window, from the field last typed into.
void CloseThe(FormFixture& f, const QString& how, QWidget* field) {
  // The names must match the rows of closingWithChangesAsks_data. A name without a branch here
  // ends in the plain close() at the bottom, which is how the row "window" is served. The two key
  // presses go to `field`, so they arrive while it is still being edited.
  if (how == QLatin1String("Esc"))
    QTest::keyClick(field, Qt::Key_Escape);
  else if (how == QLatin1String("Ctrl+Q"))
    QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
  else if (how == QLatin1String("Quit"))
    QTest::mouseClick(f.Find<QPushButton>("QuitBtn"), Qt::LeftButton);
  else if (how == QLatin1String("File > Exit"))
    Trigger(f, "TBExitItem");
  else
    f.Form().close();
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test: it fills the
// table for the slot of the same name, which then runs once per row. The tests build their own
// FormFixture, so no window, file or queued answer passes from one to the next.
class SetupDocumentsTest : public QObject {
  Q_OBJECT

 private slots:
  void markerFollowsTheInputsOfTheOpenSetup();
  void saveSetupWritesTheOpenSetupInPlace();
  void saveSetupWithoutAnOpenSetupAsksForAName();
  void replacingChangedInputsAsks_data();
  void replacingChangedInputsAsks();
  void unchangedInputsAreReplacedWithoutAQuestion();
  void closingWithChangesAsks_data();
  void closingWithChangesAsks();
  void closingAsksOnlyForAnOpenSetupWithChanges();
};

// Follows one window through a chain of changes, with the caption checked after each step. The
// marker stands for a difference between the inputs and the file, not for the fact that something
// was typed, so going back to the old value must clear it.
void SetupDocumentsTest::markerFollowsTheInputsOfTheOpenSetup() {
  FormFixture f;
  QVERIFY(f.ShowActive());
  const QString track = Write(f, QStringLiteral("track.ini"), kTrack);
  QVERIFY(f.Form().Setups().OpenSetupFile(track));
  QCOMPARE(f.Form().windowTitle(), kCaption);

  Retype(f, "FinalEdit", QStringLiteral("4.3"));
  QCOMPARE(f.Form().windowTitle(), kCaption + QLatin1Char('*'));
  // The inputs of the file again: no change left to mark.
  Retype(f, "FinalEdit", QStringLiteral("4.1"));
  QCOMPARE(f.Form().windowTitle(), kCaption);
  // The unit is an input like the others: the file says Metric=1, so Imperial marks the setup.
  // Going back to Metric must restore the converted fields well enough that no difference remains.
  QTest::mouseClick(f.Find<QRadioButton>("UnitImperialItem"), Qt::LeftButton);
  QCOMPARE(f.Form().windowTitle(), kCaption + QLatin1Char('*'));
  QTest::mouseClick(f.Find<QRadioButton>("UnitMetricItem"), Qt::LeftButton);
  QCOMPARE(f.Form().windowTitle(), kCaption);
  // Calculate changes no input; a gear set picked does.
  QTest::mouseClick(f.Find<QPushButton>("CalcBtn"), Qt::LeftButton);
  QCOMPARE(f.Form().windowTitle(), kCaption);
  // The first catalogue set has to differ from the gears in kTrack, or no marker would appear
  // here.
  f.Form().GearSetClick(ratiokit::GearSetCatalogue().front());
  QCOMPARE(f.Form().windowTitle(), kCaption + QLatin1Char('*'));
  const QString track2 = Write(f, QStringLiteral("track.ini"), kTrack);
  // The gear set just picked is an unsaved change, so opening a file raises the question inside
  // OpenSetupFile. The answer therefore has to be queued before the call.
  f.Seams().boxes.saveAnswers = {SaveChoice::Discard};
  QVERIFY(f.Form().Setups().OpenSetupFile(track2));
  QCOMPARE(f.Form().windowTitle(), kCaption);
  // Typing marks the change only once the field is left: until then it is an edit.
  ratiokit::ClickInto(f.Edit("GearEdit2"));
  // One digit is enough, since whatever it makes of 1.894 is another ratio. The caption is checked
  // after the Tab, not between the two keys.
  QTest::keyClick(f.Edit("GearEdit2"), Qt::Key_5);
  QTest::keyClick(f.Edit("GearEdit2"), Qt::Key_Tab);
  QCOMPARE(f.Form().windowTitle(), kCaption + QLatin1Char('*'));
}

// With a setup open, saving goes straight to its file: the inputs are written, no dialog or
// message appears, and the saved state becomes the one later changes are measured against.
void SetupDocumentsTest::saveSetupWritesTheOpenSetupInPlace() {
  FormFixture f;
  QVERIFY(f.ShowActive());
  const QString track = Write(f, QStringLiteral("track.ini"), kTrack);
  QVERIFY(f.Form().Setups().OpenSetupFile(track));
  Retype(f, "RevEdit", QStringLiteral("7200"));
  QCOMPARE(f.Form().windowTitle(), kCaption + QLatin1Char('*'));
  Trigger(f, "TBSaveSetupInPlaceItem");
  // Both lists must be empty: the first would show a file dialog, the second a message box.
  QVERIFY(f.Seams().saveFile.asked.isEmpty());
  QVERIFY(f.Seams().boxes.shown.isEmpty());
  QCOMPARE(f.Form().windowTitle(), kCaption);
  // The whole setup as Save Setup As writes it, under the name it had.
  QCOMPARE(ReadAll(track),
           QByteArray::fromStdString(ratiokit::SetupFileText(f.Logic(), "Track day")));
  // The comparison above takes its expected text from the same writer, so a value missing from
  // both sides would go unnoticed. These two lines pin the new limit, 7200 instead of 7000, and
  // the old name on their own.
  QVERIFY(ReadAll(track).contains("RevMax=7200\r\n"));
  QVERIFY(ReadAll(track).contains("Name=Track day\r\n"));
}

// With no setup open there is no file to write to, so the same menu item turns into Save Setup As.
// The file chosen there becomes the open setup, and the second save goes to it directly.
void SetupDocumentsTest::saveSetupWithoutAnOpenSetupAsksForAName() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  const QString path = QDir(f.Folder()).filePath(QStringLiteral("first.ini"));
  // The dialog is answered from this queue while the trigger below is still running, so the path
  // must be in place first.
  f.Seams().saveFile.answers.push_back(path);
  Trigger(f, "TBSaveSetupInPlaceItem");
  QCOMPARE(f.Seams().saveFile.asked.size(), 1);
  QCOMPARE(f.Seams().saveFile.asked[0].title, QStringLiteral("Save Setup As"));
  // The setup takes its name from the file name without the extension: first.ini gives "first".
  QCOMPARE(ReadAll(path), QByteArray::fromStdString(ratiokit::SetupFileText(f.Logic(), "first")));
  QCOMPARE(f.Form().windowTitle(), QStringLiteral("RatioKit  v2.0.0.1 - first.ini"));
  // Now in place, without a dialog.
  Retype(f, "FinalEdit", QStringLiteral("3.9"));
  Trigger(f, "TBSaveSetupInPlaceItem");
  // Still 1, the count from the first save: the second one asked for no path. The 3.9 typed above
  // reaches the file as 3.900.
  QCOMPARE(f.Seams().saveFile.asked.size(), 1);
  QVERIFY(ReadAll(path).contains("Final=3.900\r\n"));
}

// Three ways of replacing the setup times three answers give nine rows. The answer travels as an
// int, a type Qt's test tables already know, and is cast back to SaveChoice in the test.
void SetupDocumentsTest::replacingChangedInputsAsks_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("answer");
  for (const char* how : {"dialog", "drop", "recent"}) {
    QTest::newRow(qPrintable(QStringLiteral("%1, Save").arg(QLatin1String(how))))
        << how << static_cast<int>(SaveChoice::Save);
    QTest::newRow(qPrintable(QStringLiteral("%1, Discard").arg(QLatin1String(how))))
        << how << static_cast<int>(SaveChoice::Discard);
    QTest::newRow(qPrintable(QStringLiteral("%1, Cancel").arg(QLatin1String(how))))
        << how << static_cast<int>(SaveChoice::Cancel);
  }
}

// Whatever the way in, the same question must come exactly once, and the answer decides two things
// separately: whether track.ini is written, and whether hill.ini takes its place.
void SetupDocumentsTest::replacingChangedInputsAsks() {
  QFETCH(QString, how);
  QFETCH(int, answer);
  const auto choice = static_cast<SaveChoice>(answer);
  FormFixture f;
  QVERIFY(f.ShowActive());
  const QString track = Write(f, QStringLiteral("track.ini"), kTrack);
  const QString hill = Write(f, QStringLiteral("hill.ini"), kHill);
  // Hill climb is in Recent Setups, track.ini open with a change.
  QVERIFY(f.Form().Setups().OpenSetupFile(hill));
  // The order of the two opens matters: track.ini has to come last to be the open setup, and that
  // puts hill.ini second in the recent list. Neither open asks anything, as no input has changed
  // yet.
  QVERIFY(f.Form().Setups().OpenSetupFile(track));
  Retype(f, "FinalEdit", QStringLiteral("4.3"));

  f.Seams().boxes.saveAnswers = {choice};
  if (how == QLatin1String("dialog")) {
    // Queued for Cancel too, where the dialog must not open and the answer stays unused.
    f.Seams().openFile.answers.push_back(hill);
    Trigger(f, "TBOpenSetupItem");
  } else if (how == QLatin1String("drop")) {
    Drop(&f.Form(), hill);
  } else {
    // The menu lists the latest setup first, so track.ini is entry 0 and hill.ini entry 1. The
    // check of the text below guards against a changed order.
    QAction* item = f.Find<QMenu>("TBRecentMenu")->actions().value(1);
    QVERIFY(item->text().endsWith(QStringLiteral("hill.ini")));
    item->trigger();
  }
  QCOMPARE(f.Seams().boxes.asked,
           QStringList{QStringLiteral("The setup track.ini has changed. Save the changes first?")});
  // The dialog is asked for only once the changes are dealt with.
  if (how == QLatin1String("dialog"))
    QCOMPARE(f.Seams().openFile.asked.size(), choice == SaveChoice::Cancel ? 0 : 1);
  // The file started with Final=4.100, so 4.300 in it proves a save. Comparing this with the
  // choice tests both directions: Save must write, while Discard and Cancel must leave the old
  // value.
  const bool saved = ReadAll(track).contains("Final=4.300\r\n");
  QCOMPARE(saved, choice == SaveChoice::Save);
  if (choice == SaveChoice::Cancel) {
    // After Cancel the typed value and the marker must both survive, as if nothing had been tried.
    QCOMPARE(f.Edit("FinalEdit")->text(), QStringLiteral("4.300"));
    QCOMPARE(f.Form().windowTitle(), kCaption + QLatin1Char('*'));
  } else {
    // Save and Discard end alike in the window: hill.ini is loaded with its 3.900 and there is no
    // marker.
    QCOMPARE(f.Edit("FinalEdit")->text(), QStringLiteral("3.900"));
    QCOMPARE(f.Form().windowTitle(), QStringLiteral("RatioKit  v2.0.0.1 - hill.ini"));
  }
}

void SetupDocumentsTest::unchangedInputsAreReplacedWithoutAQuestion() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  const QString track = Write(f, QStringLiteral("track.ini"), kTrack);
  // Calculate and a report changed no input.
  QTest::mouseClick(f.Find<QPushButton>("CalcBtn"), Qt::LeftButton);
  // No setup was open and no input typed, so there is nothing to lose and the file replaces the
  // inputs at once.
  QVERIFY(f.Form().Setups().OpenSetupFile(track));
  QVERIFY(f.Seams().boxes.asked.isEmpty());
  // Inputs typed before any setup was opened are changes too.
  FormFixture typed({"-test1"});
  QVERIFY(typed.ShowActive());
  Retype(typed, "FinalEdit", QStringLiteral("4.3"));
  typed.Seams().boxes.saveAnswers = {SaveChoice::Cancel};
  // OpenSetupFile returns false when the user cancels, which tells the caller that the inputs are
  // still the old ones. The wording checked below differs from the other question because there is
  // no file to name.
  QVERIFY(!typed.Form().Setups().OpenSetupFile(track));
  QCOMPARE(typed.Seams().boxes.asked,
           QStringList{QStringLiteral("The inputs have changed. Save them as a setup first?")});
}

// Cancel is tried for all five ways of closing, since each must be able to keep the window open.
// Save and Discard get one row each, which makes seven.
void SetupDocumentsTest::closingWithChangesAsks_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("answer");
  for (const char* how : {"Esc", "Ctrl+Q", "Quit", "File > Exit", "window"})
    QTest::newRow(qPrintable(QStringLiteral("%1, Cancel").arg(QLatin1String(how))))
        << how << static_cast<int>(SaveChoice::Cancel);
  QTest::newRow("Quit, Save") << "Quit" << static_cast<int>(SaveChoice::Save);
  QTest::newRow("Esc, Discard") << "Esc" << static_cast<int>(SaveChoice::Discard);
}

// Two changes are pending at the moment of closing: the final drive, already left, and the 6th
// gear, still being typed. Both must be saved with Save, and neither with the other answers.
void SetupDocumentsTest::closingWithChangesAsks() {
  QFETCH(QString, how);
  QFETCH(int, answer);
  const auto choice = static_cast<SaveChoice>(answer);
  FormFixture f;
  QVERIFY(f.ShowActive());
  const QString track = Write(f, QStringLiteral("track.ini"), kTrack);
  QVERIFY(f.Form().Setups().OpenSetupFile(track));
  Retype(f, "FinalEdit", QStringLiteral("4.3"));
  // The last change is still being typed: closing counts it too.
  ratiokit::NumericEdit* gear = f.Edit("GearEdit6");
  // There is no Tab after this text, unlike in Retype, so closing itself has to take over the 0.7.
  // The field is empty in track.ini, so Gear6=0.700 can come from nowhere else.
  ratiokit::ClickInto(gear);
  QTest::keyClicks(gear, QStringLiteral("0.7"));

  f.Seams().boxes.saveAnswers = {choice};
  CloseThe(f, how, gear);
  QCOMPARE(f.Seams().boxes.asked,
           QStringList{QStringLiteral("The setup track.ini has changed. Save the changes first?")});
  // This concerns the setup file alone. With Discard it keeps 4.100, while the settings file
  // checked at the end still receives 4.300.
  QCOMPARE(ReadAll(track).contains("Final=4.300\r\n"), choice == SaveChoice::Save);
  QCOMPARE(ReadAll(track).contains("Gear6=0.700\r\n"), choice == SaveChoice::Save);
  if (choice == SaveChoice::Cancel) {
    QVERIFY(f.Form().isVisible());
    QCOMPARE(f.Form().windowTitle(), kCaption + QLatin1Char('*'));
    QCOMPARE(f.Edit("FinalEdit")->text(), QStringLiteral("4.300"));
    // The settings file is written when the window really closes. A cancelled close must not have
    // created it.
    QVERIFY(!QFile::exists(f.IniPath()));
    return;
  }
  QVERIFY(!f.Form().isVisible());
  // The inputs are kept for the next start whichever the answer.
  QVERIFY2(ReadAll(f.IniPath()).contains("Final=4.300"), ReadAll(f.IniPath()).constData());
}

// Closing is milder than opening: unchangedInputsAreReplacedWithoutAQuestion shows that inputs
// typed with no setup open raise a question before a file replaces them, while here the window
// closes without one because the settings file keeps them.
void SetupDocumentsTest::closingAsksOnlyForAnOpenSetupWithChanges() {
  // Inputs typed with no setup open go to the settings file, as they always have.
  FormFixture typed({"-test1"});
  QVERIFY(typed.ShowActive());
  Retype(typed, "FinalEdit", QStringLiteral("4.3"));
  QVERIFY(typed.Form().close());
  QVERIFY(typed.Seams().boxes.asked.isEmpty());
  QVERIFY(ReadAll(typed.IniPath()).contains("Final=4.300"));
  // A setup whose inputs are those of its file: nothing to ask.
  FormFixture opened;
  QVERIFY(opened.ShowActive());
  const QString track = Write(opened, QStringLiteral("track.ini"), kTrack);
  QVERIFY(opened.Form().Setups().OpenSetupFile(track));
  Retype(opened, "FinalEdit", QStringLiteral("4.3"));
  // Back to the 4.1 of the file, so the earlier change no longer counts when the window closes.
  Retype(opened, "FinalEdit", QStringLiteral("4.1"));
  QVERIFY(opened.Form().close());
  QVERIFY(opened.Seams().boxes.asked.isEmpty());
  // Compared byte by byte: a close without a question must not rewrite the setup, not even in
  // another layout.
  QCOMPARE(ReadAll(track), kTrack);
}

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp and not in a
// header.
RATIOKIT_APP_TEST_MAIN(SetupDocumentsTest)
#include "setup_documents_test.moc"
