// Help > RatioKit Help: the user guide the build writes, shown offline in its own window.
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "app/help_window.h"
#include "tests/app/form_fixture.h"

using ratiokit::FormFixture;

class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  void f1OpensTheGuideWithTheGearChartsPicture();
};

void HelpTest::f1OpensTheGuideWithTheGearChartsPicture() {
  FormFixture f;
  QVERIFY(f.ShowActive());
  QAction* item = f.Find<QAction>("TBHelpItem");
  QVERIFY(item != nullptr);
  QCOMPARE(item->text(), QStringLiteral("RatioKit &Help"));
  QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F1));
  QVERIFY(f.Form().Help() == nullptr);
  QTest::keyClick(&f.Form(), Qt::Key_F1);
  ratiokit::HelpWindow* help = f.Form().Help();
  QVERIFY(help != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(help));
  QVERIFY(f.Seams().boxes.shown.isEmpty());
  QTextBrowser* browser = help->Browser();
  // A file beside the program, read without a network.
  QVERIFY(browser->source().isLocalFile());
  QCOMPARE(browser->documentTitle(), QStringLiteral("RatioKit Help"));
  const QString text = browser->toPlainText();
  for (const char* part :
       {"Final Gear Ratio", "RPM Limit", "Max. Power", "Circumference", "Save Setup",
        "Compare With Setup", "B against A", "(changed)", "Save Image", "RatioKit.ini", "Ctrl+Z"})
    QVERIFY2(text.contains(QLatin1String(part)), part);
  // The picture is the gear chart the build drew.
  const QVariant picture =
      browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("gear-chart.png")));
  const QImage image = picture.value<QImage>().isNull() ? QImage::fromData(picture.toByteArray())
                                                        : picture.value<QImage>();
  QCOMPARE(image.size(), QSize(720, 450));
  // The page, picture and all, fits the window's width as it opens.
  QCoreApplication::processEvents();
  QCOMPARE(browser->horizontalScrollBar()->maximum(), 0);
  // Asked again, the same window comes to the front.
  f.Find<QAction>("TBHelpItem")->trigger();
  QCOMPARE(f.Form().Help(), help);
}

RATIOKIT_APP_TEST_MAIN(HelpTest)
#include "help_test.moc"
