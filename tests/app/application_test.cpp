// The event boundary: an error that no handler checks for ends that handler, is shown in
// the standard error box, and the program goes on handling events.
#include <QPushButton>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "calc/arithmetic_fault.h"
#include "tests/app/form_fixture.h"

using ratiokit::Application;
using ratiokit::BoxIcon;
using ratiokit::QueuedMessageBoxes;

namespace {

// Throws from its event handler, as a handler of the form logic does on a fault.
class Thrower : public QObject {
 public:
  // Run for each User event; while it is empty the event is just counted and accepted.
  std::function<void()> onEvent;
  // Counts the events that arrived, including those whose handler threw.
  int events = 0;

 protected:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    // Counted before the callback runs, since a throw leaves this function here and would skip
    // anything after it.
    ++events;
    if (onEvent) onEvent();
    return true;
  }
};

// Needs the main of RATIOKIT_APP_TEST_MAIN: under a plain QApplication the cast gives null.
Application& App() { return *qobject_cast<Application*>(qApp); }

}  // namespace

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this after each test function and data row. The boxes are a local of the test
  // that has just ended, so the application must drop its pointer to them.
  void cleanup() { App().SetMessageBoxes(nullptr); }
  void errorsAtTheEventBoundaryReachTheErrorBox_data();
  void errorsAtTheEventBoundaryReachTheErrorBox();
  void aSlotsErrorEndsOnlyThatClick();
  void postedEventsAreCaughtToo();
};

void ApplicationTest::errorsAtTheEventBoundaryReachTheErrorBox_data() {
  // The kind picks what is thrown: 0 an UncheckedError, 1 a std::runtime_error. The second row
  // also pins the full stop the box adds, "boom" being shown as "boom.".
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("shown");
  QTest::newRow("unchecked error") << 0 << "Floating point division by zero.";
  QTest::newRow("any standard exception") << 1 << "boom.";
}

void ApplicationTest::errorsAtTheEventBoundaryReachTheErrorBox() {
  QFETCH(int, kind);
  QFETCH(QString, shown);
  QueuedMessageBoxes boxes;
  App().SetMessageBoxes(&boxes);
  Thrower thrower;
  thrower.onEvent = [kind] {
    if (kind == 0) throw ratiokit::UncheckedError(ratiokit::kDivisionByZero);
    throw std::runtime_error("boom");
  };
  QEvent event(QEvent::User);
  // The handler throws before it can return true, so sendEvent has to report the event as not
  // handled.
  QVERIFY(!QCoreApplication::sendEvent(&thrower, &event));
  QCOMPARE(boxes.shown.size(), 1);
  QCOMPARE(boxes.shown.constFirst().icon, BoxIcon::Critical);
  QCOMPARE(boxes.shown.constFirst().title, QStringLiteral("RatioKit"));
  QCOMPARE(boxes.shown.constFirst().text, shown);
  // With the callback gone the same object takes the same event normally: two events counted,
  // still one box.
  thrower.onEvent = nullptr;
  QVERIFY(QCoreApplication::sendEvent(&thrower, &event));
  QCOMPARE(thrower.events, 2);
  QCOMPARE(boxes.shown.size(), 1);
}

void ApplicationTest::aSlotsErrorEndsOnlyThatClick() {
  QueuedMessageBoxes boxes;
  App().SetMessageBoxes(&boxes);
  QPushButton button(QStringLiteral("Calculate"));
  int reached = 0;
  int after = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    ++reached;
    // Only the first click throws, so the second shows that the connection outlived the error.
    if (reached == 1) throw ratiokit::UncheckedError(ratiokit::kOverflow);
    ++after;
  });
  button.show();
  QVERIFY(QTest::qWaitForWindowExposed(&button));
  QTest::mouseClick(&button, Qt::LeftButton);
  QCOMPARE(boxes.shown.size(), 1);
  QCOMPARE(boxes.shown.constFirst().text, QStringLiteral("Floating point overflow."));
  QCOMPARE(after, 0);
  // The error must not leave the button held down, or the next click would not start from a
  // released button.
  QVERIFY(!button.isDown());
  QTest::mouseClick(&button, Qt::LeftButton);
  QCOMPARE(reached, 2);
  QCOMPARE(after, 1);
  QCOMPARE(boxes.shown.size(), 1);
}

void ApplicationTest::postedEventsAreCaughtToo() {
  QueuedMessageBoxes boxes;
  App().SetMessageBoxes(&boxes);
  Thrower thrower;
  thrower.onEvent = [] { throw ratiokit::UncheckedError(ratiokit::kInvalidOperation); };
  // Posted events belong to Qt, which deletes them, so they are made with new, unlike the stack
  // event passed to sendEvent. Nothing is delivered until QTRY_COMPARE runs the event loop, and
  // each of the two must bring its own box.
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  QTRY_COMPARE(thrower.events, 2);
  QCOMPARE(boxes.shown.size(), 2);
  QCOMPARE(boxes.shown.constLast().text, QStringLiteral("Invalid floating point operation."));
}

RATIOKIT_APP_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
