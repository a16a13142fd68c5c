#include <QApplication>
#include <QImage>
#include <QTest>

#include "app/widgets/raised_label.h"

namespace ratiokit {

namespace {

const QColor kShadow(0, 0, 255);
const QColor kHighlight(0, 255, 0);
const QColor kText(255, 0, 0);
const QColor kDisabledText(255, 160, 0);
const QColor kBehind(255, 0, 255);

// The pixels one pass left visible.
struct Pass {
  int count = 0;
  QRect bounds;
};

Pass Find(const QImage& image, const QColor& colour) {
  Pass pass;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == colour) {
        ++pass.count;
        pass.bounds |= QRect(x, y, 1, 1);
      }
    }
  }
  return pass;
}

// The label over a parent that paints magenta, so a painted background would show.
struct Scene {
  QWidget parent;
  RaisedLabel* label;

  Scene() : label(new RaisedLabel(QStringLiteral("RatioKit"), &parent)) {
    parent.resize(140, 40);
    parent.setAutoFillBackground(true);
    QPalette back = parent.palette();
    back.setColor(QPalette::Window, kBehind);
    parent.setPalette(back);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Dark, kShadow);
    pal.setColor(QPalette::Light, kHighlight);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledText);
    label->setPalette(pal);
    label->setTextColor(kText);
    label->setPixelSize(27);
    // Unblended edges, so every pixel belongs to exactly one pass.
    QFont f = label->font();
    f.setStyleStrategy(QFont::NoAntialias);
    label->setFont(f);
    label->setGeometry(2, 2, 136, 36);
  }

  QImage Render() {
    QImage image(parent.size(), QImage::Format_RGB32);
    parent.render(&image);
    return image;
  }
};

}  // namespace

class RaisedLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void DrawsShadowHighlightAndTextInThreePasses() {
    Scene scene;
    const QImage image = scene.Render();
    const Pass shadow = Find(image, kShadow);
    const Pass highlight = Find(image, kHighlight);
    const Pass text = Find(image, kText);
    QVERIFY2(shadow.count > 20, qPrintable(QString::number(shadow.count)));
    QVERIFY2(highlight.count > 20, qPrintable(QString::number(highlight.count)));
    QVERIFY2(text.count > 50, qPrintable(QString::number(text.count)));
    // The text pass is last and whole; the shadow peeks out one pixel right and below it,
    // the highlight one pixel left and above it.
    QCOMPARE(shadow.bounds.bottomRight(), text.bounds.bottomRight() + QPoint(1, 1));
    QCOMPARE(highlight.bounds.topLeft(), text.bounds.topLeft() - QPoint(1, 1));
    QVERIFY(text.count > shadow.count && text.count > highlight.count);
    QVERIFY(scene.label->geometry().contains(shadow.bounds | highlight.bounds));
  }

  void LeavesTheBackgroundAlone() {
    Scene scene;
    const QImage image = scene.Render();
    const QRect inside = scene.label->geometry();
    QCOMPARE(image.pixelColor(inside.right() - 1, inside.bottom() - 1), kBehind);
    QCOMPARE(image.pixelColor(inside.left() + 1, inside.bottom() - 1), kBehind);
  }

  void DisabledTextIsGrey() {
    Scene scene;
    scene.label->setEnabled(false);
    const QImage image = scene.Render();
    QCOMPARE(Find(image, kText).count, 0);
    QVERIFY(Find(image, kDisabledText).count > 50);
    QVERIFY(Find(image, kShadow).count > 20);
  }

  void SizeFollowsPixelSize() {
    RaisedLabel label(QStringLiteral("RatioKit"));
    label.setPixelSize(21);
    const QSize small = label.sizeHint();
    label.setPixelSize(27);
    QVERIFY(label.sizeHint().height() > small.height());
    QVERIFY(label.sizeHint().width() > small.width());
    QVERIFY(label.font().bold());
  }
};

}  // namespace ratiokit

QTEST_MAIN(ratiokit::RaisedLabelTest)
#include "raised_label_test.moc"
