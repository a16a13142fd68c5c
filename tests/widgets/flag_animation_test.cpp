/*
 * Checks the drawn flag frames by themselves, then the widget that steps through them on a timer
 * and paints the current one, polling with generous limits because a timer may fire late.
 */
#include <QApplication>
#include <QTest>

#include "app/widgets/flag_animation.h"

namespace ratiokit {

class FlagAnimationTest : public QObject {
  Q_OBJECT

 private slots:
  void EightDistinctFramesOnATransparentGround() {
    for (int i = 0; i < kFlagFrameCount; ++i) {
      const QImage frame = DrawFlagFrame(i);
      QCOMPARE(frame.size(), QSize(38, 27));
      QCOMPARE(frame.pixelColor(37, 26).alpha(), 0);
      // The modulo compares the last frame with the first, so the wrap-around is a visible change
      // too.
      QVERIFY2(frame != DrawFlagFrame((i + 1) % kFlagFrameCount), qPrintable(QString::number(i)));
    }
  }

  void CyclesThroughTheFramesEvery150Ms() {
    FlagAnimation flag;
    QCOMPARE(flag.CurrentFrame(), 0);
    QVERIFY(!flag.IsRunning());
    flag.Start();
    QCOMPARE(flag.Interval(), 150);
    QTRY_COMPARE_WITH_TIMEOUT(flag.CurrentFrame(), 1, 1000);
    QTRY_COMPARE_WITH_TIMEOUT(flag.CurrentFrame(), 7, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(flag.CurrentFrame(), 0, 1000);
    flag.Stop();
    const int stopped_at = flag.CurrentFrame();
    // 400 ms spans two intervals of 150 ms, so a timer still running would have moved on.
    QTest::qWait(400);
    QCOMPARE(flag.CurrentFrame(), stopped_at);
  }

  void PaintsTheCurrentFrame() {
    FlagAnimation flag;
    flag.Start();
    QTRY_COMPARE_WITH_TIMEOUT(flag.CurrentFrame(), 3, 2000);
    flag.Stop();
    QImage shown(flag.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which would otherwise fill the frame's
    // transparent pixels and break the comparison.
    flag.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(shown, DrawFlagFrame(3));
  }
};

}  // namespace ratiokit

QTEST_MAIN(ratiokit::FlagAnimationTest)
#include "flag_animation_test.moc"
