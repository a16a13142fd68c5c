// RoundHalfAway against std::round, bit for bit (the sign of a zero included): halves and
// the doubles next to them, the whole-number limit of 2^52, the values without a fraction,
// and a sweep over the 1/64 steps font metrics come in.
#include <QTest>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "app/widgets/round_half_away.h"

namespace ratiokit {

namespace {

bool SameAsStdRound(double v) {
  const double mine = RoundHalfAway(v);
  const double libm = std::round(v);
  if (std::isnan(libm)) return std::isnan(mine);
  return std::bit_cast<std::uint64_t>(mine) == std::bit_cast<std::uint64_t>(libm);
}

}  // namespace

class RoundHalfAwayTest : public QObject {
  Q_OBJECT

 private slots:
  void matchesStdRound_data() {
    QTest::addColumn<double>("v");
    const double below_half = std::nextafter(0.5, 0.0);
    QTest::newRow("a half goes up") << 0.5;
    QTest::newRow("just below a half goes down") << below_half;
    QTest::newRow("2.5 goes up, not to even") << 2.5;
    QTest::newRow("-2.5 goes down") << -2.5;
    QTest::newRow("just above -0.5") << -below_half;
    QTest::newRow("small negative gives -0") << -0.3;
    QTest::newRow("-0 stays -0") << -0.0;
    QTest::newRow("zero") << 0.0;
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("a half below 2^52") << 0x1p52 - 0.5;
    QTest::newRow("2^52 and above are whole") << 0x1p52 + 1;
    QTest::newRow("negative beyond 2^52") << -0x1p53;
    QTest::newRow("largest double") << std::numeric_limits<double>::max();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("beyond the 32-bit range") << 5e9 + 0.5;
  }

  void matchesStdRound() {
    QFETCH(double, v);
    QVERIFY2(SameAsStdRound(v), qPrintable(QString::number(v, 'g', 17)));
  }

  void matchesStdRoundOverLayoutValues() {
    for (int i = -64 * 4000; i <= 64 * 4000; ++i) {
      const double v = i / 64.0;
      for (const double near : {v, std::nextafter(v, 1e9), std::nextafter(v, -1e9)})
        if (!SameAsStdRound(near)) QFAIL(qPrintable(QString::number(near, 'g', 17)));
    }
    // Any bits at all, over every exponent.
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 200000; ++i) {
      const double v = std::bit_cast<double>(random());
      if (!SameAsStdRound(v)) QFAIL(qPrintable(QString::number(v, 'g', 17)));
    }
  }
};

}  // namespace ratiokit

QTEST_APPLESS_MAIN(ratiokit::RoundHalfAwayTest)
#include "round_half_away_test.moc"
