#include <QTest>
#include <limits>

#include "app/widgets/chart_axis.h"

namespace ratiokit {

class ChartAxisTest : public QObject {
  Q_OBJECT

 private slots:
  void Scale_data() {
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("intervals");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");
    QTest::newRow("gear ratios, room for 7") << 0.8 << 3.46 << 7 << 0.0 << 3.5 << 0.5 << 1;
    QTest::newRow("top exactly on a step") << 0.0 << 3.5 << 7 << 0.0 << 3.5 << 0.5 << 1;
    QTest::newRow("less room, coarser step") << 0.0 << 3.5 << 4 << 0.0 << 4.0 << 1.0 << 0;
    QTest::newRow("range of exactly n steps") << 0.0 << 20.0 << 4 << 0.0 << 20.0 << 5.0 << 0;
    QTest::newRow("positive data still starts at zero")
        << 5.0 << 6.0 << 3 << 0.0 << 6.0 << 2.0 << 0;
    QTest::newRow("small values") << 0.0 << 0.0123 << 5 << 0.0 << 0.015 << 0.005 << 3;
    QTest::newRow("negative and positive") << -1.2 << 2.9 << 5 << -2.0 << 3.0 << 1.0 << 0;
    QTest::newRow("all negative ends at zero") << -3.0 << -1.0 << 6 << -3.0 << 0.0 << 0.5 << 1;
    QTest::newRow("no data") << 0.0 << 0.0 << 5 << 0.0 << 1.0 << 0.2 << 1;
    QTest::newRow("no room still one step") << 0.0 << 3.5 << 0 << 0.0 << 5.0 << 5.0 << 0;
    QTest::newRow("not a number ignored")
        << 0.0 << std::numeric_limits<double>::quiet_NaN() << 5 << 0.0 << 1.0 << 0.2 << 1;
  }

  void Scale() {
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, intervals);
    const AxisScale s = ChooseAxisScale(low, high, intervals);
    QTEST(s.minimum, "minimum");
    QTEST(s.maximum, "maximum");
    QTEST(s.step, "step");
    QTEST(s.decimals, "decimals");
    QVERIFY(!std::signbit(s.minimum) || s.minimum < 0);
  }
};

}  // namespace ratiokit

QTEST_APPLESS_MAIN(ratiokit::ChartAxisTest)
#include "chart_axis_test.moc"
