#include <QTest>
#include <cmath>
#include <limits>
#include <vector>

#include "app/widgets/chart_axis.h"

namespace ratiokit {

namespace {

// The scale worked out with log10 and pow, as the chart did before it had its own powers
// of ten: the one to agree with.
AxisScale LibmAxisScale(double low, double high, int max_intervals) {
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  if (high - low <= 0) high = 1;
  max_intervals = std::max(max_intervals, 1);
  const double raw = (high - low) / max_intervals;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = 10 * magnitude;
  for (const double m : {1.0, 2.0, 5.0}) {
    if (m * magnitude * (1 + 1e-9) >= raw) {
      step = m * magnitude;
      break;
    }
  }
  AxisScale scale;
  scale.step = step;
  scale.minimum = std::floor(low / step * (1 - 1e-9)) * step;
  scale.maximum = std::ceil(high / step * (1 - 1e-9)) * step;
  if (scale.minimum == 0) scale.minimum = 0;
  scale.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
  return scale;
}

bool Same(const AxisScale& a, const AxisScale& b) {
  return a.minimum == b.minimum && a.maximum == b.maximum && a.step == b.step &&
         a.decimals == b.decimals;
}

}  // namespace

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

  // Where a step of 1, 2 or 5 times a power of ten begins, log10 can round either way over
  // the last few bits, and ten times a power of ten is not always the next one in doubles:
  // the scale must still be the one log10 and pow give, bit for bit.
  void agreesWithLog10AndPowAtEveryStepBoundary() {
    for (int k = -8; k <= 17; ++k) {
      for (const double m : {1.0, 2.0, 5.0}) {
        const double edge = m * std::pow(10.0, k);
        for (const double edge_side : {edge, edge * (1 + 1e-9)}) {
          double raw = edge_side;
          for (int i = 0; i < 64; ++i) raw = std::nextafter(raw, 0.0);
          for (int i = 0; i <= 128; ++i, raw = std::nextafter(raw, 1e300)) {
            for (const double low : {0.0, -raw / 3}) {
              const AxisScale mine = ChooseAxisScale(low, low + raw, 1);
              const AxisScale libm = LibmAxisScale(low, low + raw, 1);
              if (!Same(mine, libm)) QFAIL(qPrintable(QString::number(raw, 'g', 17)));
            }
          }
        }
      }
    }
  }

  // The chart's own cases: bars from 0.01 to 1000 (gear ratios, final drives, overall
  // ratios), with and without a negative one, on room for 1 to 40 intervals.
  void agreesWithLog10AndPowOnChartRanges() {
    std::vector<double> tops;
    for (double top = 0.01; top < 1000; top *= 1.0137) tops.push_back(top);
    for (int thousandths = 1; thousandths <= 10000; ++thousandths)
      tops.push_back(thousandths / 1000.0);
    for (const double top : tops) {
      for (int intervals = 1; intervals <= 40; ++intervals) {
        for (const double low : {0.0, 0.5, -0.37, -top}) {
          const AxisScale mine = ChooseAxisScale(low, top, intervals);
          const AxisScale libm = LibmAxisScale(low, top, intervals);
          if (!Same(mine, libm))
            QFAIL(qPrintable(QStringLiteral("%1 to %2 in %3").arg(low).arg(top).arg(intervals)));
        }
      }
    }
  }
};

}  // namespace ratiokit

QTEST_APPLESS_MAIN(ratiokit::ChartAxisTest)
#include "chart_axis_test.moc"
