// The fonts every window asks for: each resolves to a family this machine has, so the
// font matching never has to search for a missing one, and the fixed pitch prefers
// Liberation Mono.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include "app/widgets/fonts.h"

namespace ratiokit {

class FontsTest : public QObject {
  Q_OBJECT

 private slots:
  void eachFontNamesAnInstalledFamily_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("dialog") << DialogFont(11) << 11 << false;
    QTest::newRow("Arial") << ArialFont(11) << 11 << false;
    QTest::newRow("title") << TitleFont(27) << 27 << true;
    QTest::newRow("fixed pitch") << FixedPitchFont(12) << 12 << false;
  }

  void eachFontNamesAnInstalledFamily() {
    QFETCH(QFont, font);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QVERIFY2(QFontDatabase::families().contains(font.family()), qPrintable(font.family()));
    // What is drawn is the family asked for: nothing was substituted.
    QCOMPARE(QFontInfo(font).family(), font.family());
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
  }

  void dialogFontPrefersArialsMetricTwin() {
    if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
      QSKIP("Liberation Sans is not installed");
    if (QFontDatabase::families().contains(QStringLiteral("MS Sans Serif")))
      QSKIP("this machine has MS Sans Serif itself");
    QCOMPARE(DialogFont(11).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(DialogFont(8).family(), QStringLiteral("Liberation Sans"));
  }

  void fixedPitchPrefersLiberationMono() {
    if (!QFontDatabase::families().contains(QStringLiteral("Liberation Mono")))
      QSKIP("Liberation Mono is not installed");
    QCOMPARE(FixedPitchFont(12).family(), QStringLiteral("Liberation Mono"));
    QVERIFY(QFontInfo(FixedPitchFont(12)).fixedPitch());
    const QFont print = PrintFont();
    QCOMPARE(print.family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(print.pointSizeF(), 10.0);
    QVERIFY(print.fixedPitch());
  }
};

}  // namespace ratiokit

QTEST_MAIN(ratiokit::FontsTest)
#include "fonts_test.moc"
