// The window's icon is the installed icon: at each size it holds, its pixels are those of
// the PNG installed into the icon theme, both rendered from the one SVG.
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include "app/widgets/program_icon.h"

class ProgramIconTest : public QObject {
  Q_OBJECT

 private slots:
  void windowIconIsTheInstalledIcon_data() {
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48}) QTest::addRow("%d", size) << size;
  }

  void windowIconIsTheInstalledIcon() {
    QFETCH(int, size);
    const QIcon icon = ratiokit::RatioKitIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage window = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage installed = QImage(QStringLiteral(RATIOKIT_INSTALLED_ICONS "/%1.png").arg(size))
                                 .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(installed.size(), QSize(size, size));
    QCOMPARE(window.size(), installed.size());
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QRgb a = window.pixel(x, y), b = installed.pixel(x, y);
        // Premultiplying and back may move a faint pixel's colour by a step or two.
        const int tolerance = qAlpha(b) < 64 ? 8 : 2;
        if (qAbs(qRed(a) - qRed(b)) > tolerance || qAbs(qGreen(a) - qGreen(b)) > tolerance ||
            qAbs(qBlue(a) - qBlue(b)) > tolerance || qAlpha(a) != qAlpha(b))
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 against %4")
                               .arg(x)
                               .arg(y)
                               .arg(a, 8, 16, QLatin1Char('0'))
                               .arg(b, 8, 16, QLatin1Char('0'))));
        if (qAlpha(b) >= 128) ++opaque;
      }
    }
    // Both gears are there, not an empty square.
    QVERIFY(opaque > size * size / 4);
  }
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
