// The main window as assistive technology finds it: the accessibility tree of the real form,
// walked from the window down, names every input after its label and describes the charts
// and the results.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/gear_chart_window.h"
#include "app/message_boxes.h"
#include "tests/app/form_fixture.h"

using ratiokit::FormFixture;
using ratiokit::SaveChoice;

namespace {

// Every interface below `root`, depth first.
QList<QAccessibleInterface*> Walk(QAccessibleInterface* root) {
  QList<QAccessibleInterface*> all;
  const std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
    all << node;
    for (int i = 0; i < node->childCount(); ++i)
      if (QAccessibleInterface* child = node->child(i)) visit(child);
  };
  visit(root);
  return all;
}

QAccessibleInterface* ByObjectName(const QList<QAccessibleInterface*>& tree, const QString& name) {
  for (QAccessibleInterface* node : tree)
    if (node->object() != nullptr && node->object()->objectName() == name) return node;
  return nullptr;
}

// Every item of `menu` and of its submenus, the separators left out, has an access letter,
// and no two items of one menu the same.
void ExpectAccessLetters(QMenu& menu, const QString& path, int& items) {
  emit menu.aboutToShow();  // the menus that fill themselves when opened
  QSet<QChar> letters;
  for (QAction* item : menu.actions()) {
    if (item->isSeparator()) continue;
    ++items;
    const QString text = item->text().section(QLatin1Char('\t'), 0, 0);
    const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
    QVERIFY2(at >= 0, qPrintable(path + QStringLiteral(" > ") + text));
    const QChar letter = text[at + 1].toLower();
    QVERIFY2(!letters.contains(letter), qPrintable(path + QStringLiteral(": ") + text));
    letters.insert(letter);
    if (item->menu() != nullptr) {
      ExpectAccessLetters(*item->menu(), path + QStringLiteral(" > ") + text, items);
      if (QTest::currentTestFailed()) return;
    }
  }
}

// The context menu `widget` opens from the keyboard, found by its name.
QMenu* ContextMenuOf(QWidget* widget, const char* name) {
  QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(2, 2),
                         widget->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(widget, &open);
  return widget->window()->findChild<QMenu*>(QLatin1String(name));
}

}  // namespace

class MainFormAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void everyInputIsNamedAfterItsLabel_data();
  void everyInputIsNamedAfterItsLabel();
  void chartAndResultsHaveNamesAndDescriptions();
  void gearChartHasANameAndADescription();
  void everyMenuItemHasAnAccessLetterOfItsOwn();
  void theSaveQuestionAnswersToItsAccessLetters_data();
  void theSaveQuestionAnswersToItsAccessLetters();
};

void MainFormAccessibilityTest::everyInputIsNamedAfterItsLabel_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("name");
  // The label that names it, where the field has one of its own.
  QTest::addColumn<QString>("label");
  QTest::newRow("FinalEdit") << "FinalEdit"
                             << "Final Gear Ratio"
                             << "Label8";
  QTest::newRow("RevEdit") << "RevEdit"
                           << "RPM Limit"
                           << "Label9";
  QTest::newRow("MaxEdit") << "MaxEdit"
                           << "Max. Power"
                           << "Label19";
  QTest::newRow("TSWidthEdit") << "TSWidthEdit"
                               << "Tyre width"
                               << "Label10";
  QTest::newRow("TSAspectEdit") << "TSAspectEdit"
                                << "Tyre aspect ratio"
                                << "";
  QTest::newRow("TSDiamEdit") << "TSDiamEdit"
                              << "Rim diameter"
                              << "";
  QTest::newRow("TDiamEdit") << "TDiamEdit"
                             << "Diameter"
                             << "Label12";
  QTest::newRow("TCircEdit") << "TCircEdit"
                             << "Circumference"
                             << "Label13";
  const char* const ordinals[6] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};
  for (int n = 1; n <= 6; ++n) {
    const QString ordinal = QString::fromLatin1(ordinals[n - 1]);
    const QString gear = QStringLiteral("GearEdit%1").arg(n);
    const QString ratio = QStringLiteral("CRatio%1").arg(n);
    QTest::newRow(qPrintable(gear))
        << gear << ordinal + QStringLiteral(" gear") << QStringLiteral("Label%1").arg(n + 1);
    QTest::newRow(qPrintable(ratio))
        << ratio << ordinal + QStringLiteral(" overall ratio") << QString();
  }
}

void MainFormAccessibilityTest::everyInputIsNamedAfterItsLabel() {
  QFETCH(QString, field);
  QFETCH(QString, name);
  QFETCH(QString, label);
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  const QList<QAccessibleInterface*> tree = Walk(QAccessible::queryAccessibleInterface(&f.Form()));
  QAccessibleInterface* node = ByObjectName(tree, field);
  QVERIFY2(node != nullptr, "not in the accessibility tree");
  QCOMPARE(node->role(), QAccessible::EditableText);
  QCOMPARE(node->text(QAccessible::Name), name);
  // The hint is the description, and the value is the text shown.
  QCOMPARE(node->text(QAccessible::Description), f.Edit(field.toLatin1().constData())->toolTip());
  QCOMPARE(node->text(QAccessible::Value), f.Edit(field.toLatin1().constData())->text());
  // Read-only to assistive technology exactly where the user cannot type.
  const bool readOnly = field.startsWith(QLatin1String("CRatio"));
  QCOMPARE(node->state().readOnly, readOnly);
  QCOMPARE(node->state().editable, !readOnly);
  QCOMPARE(node->editableTextInterface() != nullptr, !readOnly);
  QAccessibleTextInterface* text = node->textInterface();
  QVERIFY(text != nullptr);
  QCOMPARE(text->text(0, text->characterCount()), f.Edit(field.toLatin1().constData())->text());
  // No two controls share the name.
  int named = 0;
  for (QAccessibleInterface* other : tree) named += other->text(QAccessible::Name) == name;
  QCOMPARE(named, 1);
  if (label.isEmpty()) return;
  QStringList labelledBy;
  for (const auto& relation : node->relations(QAccessible::Label))
    labelledBy << relation.first->object()->objectName();
  // Inside the tyre group the group's caption labels it too.
  QVERIFY2(labelledBy.contains(label), qPrintable(labelledBy.join(QLatin1Char(','))));
}

void MainFormAccessibilityTest::chartAndResultsHaveNamesAndDescriptions() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  const QList<QAccessibleInterface*> before =
      Walk(QAccessible::queryAccessibleInterface(&f.Form()));
  QAccessibleInterface* chart = ByObjectName(before, QStringLiteral("Chart1"));
  QAccessibleInterface* results = ByObjectName(before, QStringLiteral("Results"));
  QVERIFY(chart != nullptr && results != nullptr);
  QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("Graphical Comparison of Ratios"));
  QCOMPARE(results->text(QAccessible::Name), QStringLiteral("Results"));
  QVERIFY(!results->text(QAccessible::Description).isEmpty());
  QVERIFY(chart->text(QAccessible::Description).contains(QStringLiteral("no bars")));
  QTest::mouseClick(f.Find<QWidget>("CalcBtn"), Qt::LeftButton);
  // The description says what the bars show, the ratios as the fields write them.
  QCOMPARE(chart->text(QAccessible::Description),
           QStringLiteral("Bar chart of the gear ratios: 1st 3.462, 2nd 1.950, 3rd 1.393, "
                          "4th 1.061, 5th 0.878"));
  QVERIFY(results->text(QAccessible::Value).startsWith(QStringLiteral("Gear")));
}

void MainFormAccessibilityTest::gearChartHasANameAndADescription() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  f.Find<QAction>("TBGearChartItem")->trigger();
  QWidget* window = f.Form().GearChart();
  QVERIFY(window != nullptr);
  QAccessibleInterface* chart = ByObjectName(Walk(QAccessible::queryAccessibleInterface(window)),
                                             QStringLiteral("GearChartView"));
  QVERIFY(chart != nullptr);
  QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("Gear chart"));
  QCOMPARE(chart->text(QAccessible::Description),
           QStringLiteral("Press Calculate to draw the gear chart."));
  QTest::mouseClick(f.Find<QWidget>("CalcBtn"), Qt::LeftButton);
  // The gears' top speeds as the report prints them.
  const QString described = chart->text(QAccessible::Description);
  QVERIFY2(described.startsWith(QStringLiteral(
               "Engine speed against road speed, a line per gear, to 6500 RPM: 1st up to 57 km/h, "
               "2nd up to ")),
           qPrintable(described));
  QVERIFY2(described.contains(QStringLiteral(", 5th up to ")) && described.endsWith(u"km/h"),
           qPrintable(described));
}

void MainFormAccessibilityTest::everyMenuItemHasAnAccessLetterOfItsOwn() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  QTest::mouseClick(f.Find<QPushButton>("CalcBtn"), Qt::LeftButton);
  f.Form().Setups().HoldForComparisonClick();
  f.Find<QAction>("TBGearChartItem")->trigger();
  int items = 0;
  for (QAction* menu : f.Form().menuBar()->actions()) {
    ExpectAccessLetters(*menu->menu(), menu->text(), items);
    if (QTest::currentTestFailed()) return;
  }
  ExpectAccessLetters(*f.Form().GearSetPopUp(), QStringLiteral("gear sets"), items);
  ExpectAccessLetters(*f.Form().ChartPopUp(), QStringLiteral("ratio chart"), items);
  for (QAction* menu : f.Form().GearChart()->menuBar()->actions())
    ExpectAccessLetters(*menu->menu(), QStringLiteral("Gear Chart ") + menu->text(), items);
  // The context menus of the fields, the report and the comparison.
  QMenu* edit = ContextMenuOf(f.Edit("FinalEdit"), "EditMenu");
  QVERIFY(edit != nullptr);
  ExpectAccessLetters(*edit, QStringLiteral("field"), items);
  QMenu* results = ContextMenuOf(f.Find<QPlainTextEdit>("Results")->viewport(), "ResultsMenu");
  QVERIFY(results != nullptr);
  ExpectAccessLetters(*results, QStringLiteral("report"), items);
  QMenu* comparison = ContextMenuOf(f.Find<QWidget>("ComparisonTable"), "ComparisonMenu");
  QVERIFY(comparison != nullptr);
  ExpectAccessLetters(*comparison, QStringLiteral("comparison"), items);
  // The gear sets alone are 101 items in each of their two menus: the walk went through them.
  QVERIFY2(items > 2 * 101, qPrintable(QString::number(items)));
}

void MainFormAccessibilityTest::theSaveQuestionAnswersToItsAccessLetters_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("answer");
  QTest::newRow("Alt+S") << static_cast<int>(Qt::Key_S) << static_cast<int>(SaveChoice::Save);
  QTest::newRow("Alt+D") << static_cast<int>(Qt::Key_D) << static_cast<int>(SaveChoice::Discard);
  QTest::newRow("Alt+C") << static_cast<int>(Qt::Key_C) << static_cast<int>(SaveChoice::Cancel);
}

void MainFormAccessibilityTest::theSaveQuestionAnswersToItsAccessLetters() {
  QFETCH(int, key);
  QFETCH(int, answer);
  // The real box, answered by the button its access letter stands for once it is up.
  QStringList buttons;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    QAbstractButton* lettered = nullptr;
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
      buttons << button->text();
      if (button->shortcut() == QKeySequence(Qt::ALT | static_cast<Qt::Key>(key)))
        lettered = button;
    }
    // No button for the letter: the box is closed as Escape closes it, and the answer shows it.
    if (lettered != nullptr)
      lettered->click();
    else
      QTest::keyClick(box, Qt::Key_Escape);
  });
  ratiokit::QtMessageBoxes boxes;
  const SaveChoice chosen = boxes.AskToSave(nullptr, QStringLiteral("Save the changes first?"));
  buttons.sort();
  QCOMPARE(buttons, (QStringList{QStringLiteral("&Cancel"), QStringLiteral("&Discard"),
                                 QStringLiteral("&Save")}));
  QCOMPARE(static_cast<int>(chosen), answer);
}

RATIOKIT_APP_TEST_MAIN(MainFormAccessibilityTest)
#include "main_form_accessibility_test.moc"
