// The custom text colours against light and dark backgrounds: the WCAG contrast formula,
// the designed colours kept on light windows, light counterparts of at least 4.5:1 on dark
// ones, and a widget that follows its palette when it changes.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <cmath>

#include "app/widgets/text_colours.h"

namespace ratiokit {

namespace {

// The windows' custom text colours: navy notice, dark-red title, blue and red link, black title.
const QList<QColor> kDesigned = {QColor(0, 0, 128), QColor(128, 64, 64), QColor(Qt::blue),
                                 QColor(Qt::red), QColor(Qt::black)};

// The sRGB transfer curve as WCAG 2 writes it, with pow() at run time.
double WcagLinear(float channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double WcagLuminance(const QColor& c) {
  return 0.2126 * WcagLinear(c.redF()) + 0.7152 * WcagLinear(c.greenF()) +
         0.0722 * WcagLinear(c.blueF());
}

}  // namespace

class TextColoursTest : public QObject {
  Q_OBJECT

 private slots:
  void contrastFollowsTheWcagFormula_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("a colour on itself") << QColor(0, 0, 128) << QColor(0, 0, 128) << 1.0;
    // Values from the WCAG contrast checker.
    QTest::newRow("navy on white") << QColor(0, 0, 128) << QColor(Qt::white) << 16.0;
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    QTest::newRow("grey 777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
  }

  void contrastFollowsTheWcagFormula() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(ContrastRatio(a, b))));
    QCOMPARE(ContrastRatio(a, b), ContrastRatio(b, a));
  }

  // The luminance is the formula's to the last bit, so every comparison against the 4.5:1
  // minimum, and with it every colour chosen, comes out as the formula makes it: for each
  // 8-bit value in each channel, and for 16-bit channels between them (the lightened colours).
  void luminanceIsTheWcagFormulaToTheBit() {
    for (int v = 0; v < 256; ++v) {
      for (const QColor& c :
           {QColor(v, 0, 0), QColor(0, v, 0), QColor(0, 0, v), QColor(v, 255 - v, v / 2)}) {
        if (RelativeLuminance(c) != WcagLuminance(c)) QFAIL(qPrintable(c.name()));
      }
    }
    for (const int v : {1, 256, 258, 1000, 10000, 32767, 32768, 65534}) {
      const QColor c = QColor::fromRgba64(v, 65535 - v, v / 3 * 2);
      QVERIFY2(RelativeLuminance(c) == WcagLuminance(c), qPrintable(QString::number(v)));
    }
    // Not only RGB colours: the lightened counterparts are made as HSL.
    const QColor hsl = QColor::fromHslF(0.6f, 0.7f, 0.83f);
    QVERIFY(RelativeLuminance(hsl) == WcagLuminance(hsl.toRgb()));
  }

  void lightBackgroundsKeepTheDesignedColours() {
    for (const QColor& background : {QColor(Qt::white), QColor(0xEF, 0xEF, 0xEF),
                                     QColor(0xD4, 0xD0, 0xC8), QColor(0x99, 0x99, 0x99)}) {
      QVERIFY(!IsDark(background));
      for (const QColor& designed : kDesigned)
        QCOMPARE(TextColourOn(designed, background), designed);
    }
  }

  void darkBackgroundsGetReadableLightCounterparts() {
    for (const QColor& background :
         {QColor(Qt::black), QColor(0x1E, 0x1E, 0x1E), QColor(0x35, 0x35, 0x35),
          QColor(0x24, 0x1F, 0x31), QColor(0x55, 0x55, 0x55)}) {
      QVERIFY(IsDark(background));
      for (const QColor& designed : kDesigned) {
        const QColor light = TextColourOn(designed, background);
        const QString what = designed.name() + QStringLiteral(" on ") + background.name() +
                             QStringLiteral(" gives ") + light.name();
        QVERIFY2(ContrastRatio(light, background) >= kMinimumTextContrast, qPrintable(what));
        QVERIFY2(RelativeLuminance(light) >= RelativeLuminance(designed), qPrintable(what));
        // Still recognisably the same colour: the hue stays.
        if (designed.hslSaturation() > 0 && light.hslSaturation() > 0)
          QVERIFY2(std::abs(light.hslHue() - designed.hslHue()) <= 2, qPrintable(what));
      }
    }
  }

  void aKeptColourFollowsThePalette() {
    QWidget window;
    QPalette light = window.palette();
    light.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    light.setColor(QPalette::WindowText, Qt::black);
    window.setPalette(light);
    auto* label = new QLabel(QStringLiteral("notice"), &window);
    KeepTextColour(*label, QColor(0, 0, 128));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    window.setPalette(dark);
    const QColor shown = label->palette().color(QPalette::WindowText);
    QVERIFY(ContrastRatio(shown, label->palette().color(QPalette::Window)) >= 4.5);
    // A new designed colour replaces the old one, on the palette now in force.
    KeepTextColour(*label, QColor(Qt::red));
    QCOMPARE(label->palette().color(QPalette::WindowText),
             TextColourOn(Qt::red, dark.window().color()));
    window.setPalette(light);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(label->findChildren<QObject*>(QStringLiteral("TextColourKeeper")).size(), 1);
  }
};

}  // namespace ratiokit

QTEST_MAIN(ratiokit::TextColoursTest)
#include "text_colours_test.moc"
