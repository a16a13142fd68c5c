// The gear chart window: how it opens, that it follows Calculate and the report, its
// tooltip, and Save Image, Copy and Print through the queued seams.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/gear_chart_view.h"
#include "app/gear_chart_window.h"
#include "app/widgets/ratio_chart.h"
#include "calc/main_form_logic.h"
#include "export/inputs_summary.h"
#include "tests/app/form_fixture.h"

using ratiokit::FormFixture;
using ratiokit::GearChartView;
using ratiokit::GearChartWindow;
using ratiokit::ReadAll;
using ratiokit::RunTool;

namespace {

void Calculate(FormFixture& f) {
  QTest::mouseClick(f.Find<QPushButton>("CalcBtn"), Qt::LeftButton);
}

// Opens the chart with Ctrl+G, as a user would, and waits until it is shown.
GearChartWindow* OpenChart(FormFixture& f) {
  f.Form().activateWindow();
  if (!QTest::qWaitForWindowActive(&f.Form())) return nullptr;
  QTest::keyClick(&f.Form(), Qt::Key_G, Qt::ControlModifier);
  GearChartWindow* chart = f.Form().GearChart();
  if (chart && !QTest::qWaitForWindowExposed(chart)) return nullptr;
  return chart;
}

QStringList SceneTexts(const GearChartView& view) {
  QStringList texts;
  for (const ratiokit::TextShape* t : ratiokit::SceneTexts(view.Chart().scene))
    texts << QString::fromStdString(t->text);
  return texts;
}

// Pixels of the 1st gear's red, the colour of its bar; a JPEG's need `slack`.
int RedPixels(const QImage& image, int slack = 0) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += c.red() > 220 - slack && c.green() < 40 + slack && c.blue() < 40 + slack;
    }
  }
  return count;
}

// What a right click leads to: the window system's context menu request.
void RightClick(QWidget* widget, QPoint pos) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
  QApplication::sendEvent(widget, &event);
}

}  // namespace

class GearChartWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensFromTheToolsMenuAndTheRatioChart();
  void followsCalculateAndClearsWithTheReport();
  void tooltipNamesTheGearInUse();
  void savesTheImageAtTheSizeAskedInTheFormatOfItsName_data();
  void savesTheImageAtTheSizeAskedInTheFormatOfItsName();
  void cancellingTheSizeOrTheNameWritesNothing();
  void failedSaveShowsTheErrorBox();
  void copyPutsTheImageOnTheClipboard();
  void printsOneLandscapePageWithTheSummary();
};

void GearChartWindowTest::opensFromTheToolsMenuAndTheRatioChart() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  QAction* item = f.Find<QAction>("TBGearChartItem");
  QVERIFY(item);
  QCOMPARE(item->text(), QStringLiteral("Gear Ch&art"));
  QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
  QCOMPARE(f.Form().GearChart(), nullptr);

  GearChartWindow* chart = OpenChart(f);
  QVERIFY(chart);
  QCOMPARE(chart->windowTitle(), QStringLiteral("RatioKit Gear Chart"));
  QVERIFY(chart->isWindow());
  QCOMPARE(chart->windowModality(), Qt::NonModal);
  QCOMPARE(chart->minimumSize(), QSize(400, 300));
  QCOMPARE(chart->size(), QSize(720, 450));
  QVERIFY(!chart->geometry().intersects(f.Form().geometry()) ||
          chart->screen()->availableGeometry().width() < f.Form().width() + chart->width() + 8);
  // The main window stays usable while the chart is open.
  QVERIFY(f.Form().isEnabled());

  // Closed and opened again: the same window, where it was.
  chart->close();
  const QPoint where = chart->pos();
  QVERIFY(OpenChart(f) == chart);
  QCOMPARE(chart->pos(), where);
  chart->close();

  // A right click on the ratio chart offers the same item.
  auto* ratios = f.Find<ratiokit::RatioChart>("Chart1");
  QWidget* client = f.Find<QWidget>("ClientArea");
  RightClick(client, ratios->geometry().center());
  QMenu* popUp = f.Form().ChartPopUp();
  QTRY_VERIFY(popUp->isVisible());
  QVERIFY(popUp->actions().contains(item));
  popUp->hide();
  // Anywhere else the client area shows no menu.
  RightClick(client, QPoint(5, client->height() - 5));
  QTest::qWait(50);
  QVERIFY(!popUp->isVisible());
  item->trigger();
  QVERIFY(chart->isVisible());
}

void GearChartWindowTest::followsCalculateAndClearsWithTheReport() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  GearChartWindow* chart = OpenChart(f);
  QVERIFY(chart);
  GearChartView* view = chart->View();
  QCOMPARE(SceneTexts(*view),
           QStringList{QStringLiteral("Press Calculate to draw the gear chart.")});
  QCOMPARE(RedPixels(view->grab().toImage()), 0);
  for (const char* name : {"SaveImageItem", "CopyItem", "PrintItem"})
    QVERIFY2(!chart->findChild<QAction*>(QLatin1String(name))->isEnabled(), name);

  Calculate(f);
  QStringList texts = SceneTexts(*view);
  QVERIFY2(texts.contains(QStringLiteral("Road speed (km/h)")), qPrintable(texts.join(u'|')));
  for (const char* label : {"57", "223", "-2839 (to 3661)", "1st", "5th", "Engine speed (RPM)"})
    QVERIFY2(texts.contains(QLatin1String(label)), label);
  QVERIFY(RedPixels(view->grab().toImage()) > 100);
  for (const char* name : {"SaveImageItem", "CopyItem", "PrintItem"})
    QVERIFY2(chart->findChild<QAction*>(QLatin1String(name))->isEnabled(), name);

  // The unit switch shows on the next Calculate, not before.
  QTest::mouseClick(f.Find<QRadioButton>("UnitImperialItem"), Qt::LeftButton);
  QVERIFY(SceneTexts(*view).contains(QStringLiteral("Road speed (km/h)")));
  Calculate(f);
  QVERIFY(SceneTexts(*view).contains(QStringLiteral("Road speed (mph)")));
  QVERIFY(SceneTexts(*view).contains(QStringLiteral("35")));

  // Resized, it lays the same chart out anew.
  chart->resize(400, 300);
  QTRY_COMPARE(view->Chart().scene.width, static_cast<double>(view->width()));
  QVERIFY(SceneTexts(*view).contains(QStringLiteral("Road speed (mph)")));

  // A Calculate that stops at the check leaves the report, and the chart with it.
  const QStringList drawn = SceneTexts(*view);
  f.Logic().EnterField(ratiokit::FieldId::GearEdit1, "");
  Calculate(f);
  QCOMPARE(f.Seams().boxes.shown.size(), 1);
  QCOMPARE(SceneTexts(*view), drawn);
  QVERIFY(chart->findChild<QAction*>(QStringLiteral("SaveImageItem"))->isEnabled());
  // One that fails part-way leaves no complete report to draw.
  f.Logic().EnterField(ratiokit::FieldId::GearEdit1, "3.462");
  f.Logic().EnterField(ratiokit::FieldId::TSWidthEdit, "");
  f.Logic().EnterField(ratiokit::FieldId::TDiamEdit, "100000000000000000000");
  Calculate(f);
  QCOMPARE(f.Seams().boxes.shown.size(), 2);
  QCOMPARE(SceneTexts(*view),
           QStringList{QStringLiteral("Press Calculate to draw the gear chart.")});
  QVERIFY(!chart->findChild<QAction*>(QStringLiteral("SaveImageItem"))->isEnabled());
}

void GearChartWindowTest::tooltipNamesTheGearInUse() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  Calculate(f);
  GearChartView* view = OpenChart(f)->View();
  const ratiokit::GearChart& c = view->Chart();
  const auto x = [&](double speed) {
    return static_cast<int>(c.plot.left + speed / c.speedTicks.end * (c.plot.right - c.plot.left));
  };
  const auto y = [&](double rpm) {
    return static_cast<int>(c.plot.bottom - rpm / c.rpmTicks.end * (c.plot.bottom - c.plot.top));
  };
  // On the 3rd gear's line at 120 km/h; far below it, where no line runs, nothing.
  const double rpm = static_cast<double>(ratiokit::LadderRpm(c.inputs, 3, 120));
  const QString tip = view->ToolTipAt(QPoint(x(120), y(rpm)));
  QVERIFY2(tip.startsWith(QStringLiteral("3rd: 12")) && tip.endsWith(QStringLiteral(" RPM")),
           qPrintable(tip));
  QVERIFY(tip.contains(QStringLiteral(" km/h at ")));
  QVERIFY(view->ToolTipAt(QPoint(x(120), y(1000))).isEmpty());
  QVERIFY(view->ToolTipAt(QPoint(x(240), y(6500))).isEmpty());
  QVERIFY(view->ToolTipAt(QPoint(2, 2)).isEmpty());
  QVERIFY(view->hasMouseTracking());
}

void GearChartWindowTest::savesTheImageAtTheSizeAskedInTheFormatOfItsName_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("format");  // empty: refused
  QTest::addColumn<QSize>("size");
  QTest::newRow("PNG at the proposed size") << "chart.png" << QByteArray("PNG") << QSize();
  QTest::newRow("PNG at a size of one's own")
      << "chart.png" << QByteArray("PNG") << QSize(900, 600);
  QTest::newRow("SVG, the suffix in capitals") << "chart.SVG" << QByteArray("SVG") << QSize();
  QTest::newRow("JPEG as .jpg") << "chart.jpg" << QByteArray("JPG") << QSize(1200, 800);
  QTest::newRow("JPEG as .jpeg") << "chart.jpeg" << QByteArray("JPG") << QSize();
  QTest::newRow("another suffix") << "chart.gif" << QByteArray() << QSize();
  QTest::newRow("no suffix the dialog would add") << "chart." << QByteArray() << QSize();
}

void GearChartWindowTest::savesTheImageAtTheSizeAskedInTheFormatOfItsName() {
  QFETCH(QString, name);
  QFETCH(QByteArray, format);
  QFETCH(QSize, size);
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  Calculate(f);
  GearChartWindow* chart = OpenChart(f);
  const QString path = QDir(f.Folder()).filePath(name);
  if (size.isValid()) f.Seams().imageSize.answers = {size};
  f.Seams().saveFile.answers = {path};
  chart->findChild<QAction*>(QStringLiteral("SaveImageItem"))->trigger();

  // The size first: 1600 by 1000 proposed, the chart's own size offered.
  QCOMPARE(f.Seams().imageSize.asked.size(), 1);
  QCOMPARE(f.Seams().imageSize.asked[0].proposed, QSize(1600, 1000));
  QCOMPARE(f.Seams().imageSize.asked[0].window, chart->View()->size());
  const QSize expected = size.isValid() ? size : QSize(1600, 1000);
  const ratiokit::SaveDialogOptions& options = f.Seams().saveFile.asked.front();
  QCOMPARE(options.title, QStringLiteral("Save Image"));
  QCOMPARE(options.filter,
           QStringLiteral("PNG image (*.png);;SVG image (*.svg);;JPEG image (*.jpg *.jpeg)"));
  const QByteArray bytes = ReadAll(path);
  if (format.isEmpty()) {
    QCOMPARE(f.Seams().boxes.shown.size(), 1);
    QVERIFY(f.Seams().boxes.shown[0].text.contains(QStringLiteral(".png, .svg, .jpg or .jpeg")));
    QVERIFY(!QFileInfo::exists(path));
    return;
  }
  QVERIFY(f.Seams().boxes.shown.isEmpty());
  const std::string summary = ratiokit::InputsSummary(f.Logic());
  if (format == "SVG") {
    QVERIFY(bytes.startsWith("<?xml"));
    QVERIFY(bytes.contains(QStringLiteral("width=\"%1\" height=\"%2\"")
                               .arg(expected.width())
                               .arg(expected.height())
                               .toUtf8()));
    QVERIFY(bytes.contains(">-2839 (to 3661)</text>"));
    // The caption line says what the picture was drawn from.
    QVERIFY(bytes.contains(QByteArray::fromStdString(">" + summary + "</text>")));
    return;
  }
  // PNG and JPEG say what they are in their first bytes, whatever the name.
  QVERIFY(bytes.startsWith(format == "PNG" ? QByteArray("\x89PNG") : QByteArray("\xff\xd8\xff")));
  QImage image;
  QVERIFY(image.loadFromData(bytes, format.constData()));
  QCOMPARE(image.size(), expected);
  QVERIFY(RedPixels(image, format == "JPG" ? 60 : 0) > 100);
  // A chart is mostly flat colour: compressed, it takes far less than a byte a pixel.
  if (format == "PNG")
    QVERIFY2(bytes.size() < expected.width() * expected.height() / 4,
             qPrintable(QString::number(bytes.size())));
}

void GearChartWindowTest::cancellingTheSizeOrTheNameWritesNothing() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  Calculate(f);
  GearChartWindow* chart = OpenChart(f);
  QAction* save = chart->findChild<QAction*>(QStringLiteral("SaveImageItem"));
  f.Seams().imageSize.answers = {std::nullopt};
  save->trigger();
  QVERIFY(f.Seams().saveFile.asked.isEmpty());
  f.Seams().imageSize.answers = {QSize(800, 500)};
  f.Seams().saveFile.answers = {std::nullopt};
  save->trigger();
  QCOMPARE(f.Seams().saveFile.asked.size(), 1);
  QVERIFY(QDir(f.Folder()).entryList(QDir::Files).filter(QStringLiteral("chart")).isEmpty());
  // The next time proposes the size chosen last.
  save->trigger();
  QCOMPARE(f.Seams().imageSize.asked.back().proposed, QSize(800, 500));
}

void GearChartWindowTest::failedSaveShowsTheErrorBox() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  Calculate(f);
  GearChartWindow* chart = OpenChart(f);
  // A folder that is a plain file: refused for root too.
  const QString blocker = QDir(f.Folder()).filePath(QStringLiteral("file"));
  QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
  const QString target = blocker + QStringLiteral("/chart.png");
  f.Seams().saveFile.answers = {target};
  chart->findChild<QAction*>(QStringLiteral("SaveImageItem"))->trigger();
  QCOMPARE(f.Seams().boxes.shown.size(), 1);
  QCOMPARE(f.Seams().boxes.shown[0].icon, ratiokit::BoxIcon::Critical);
  QVERIFY2(f.Seams().boxes.shown[0].text.startsWith(QStringLiteral("Unable to write to ") + target),
           qPrintable(f.Seams().boxes.shown[0].text));
}

void GearChartWindowTest::copyPutsTheImageOnTheClipboard() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  Calculate(f);
  GearChartWindow* chart = OpenChart(f);
  QGuiApplication::clipboard()->clear();
  chart->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(chart));
  QTest::keyClick(chart, Qt::Key_C, Qt::ControlModifier);
  const QImage image = QGuiApplication::clipboard()->image();
  QVERIFY(!image.isNull());
  QCOMPARE(image.size(), chart->View()->size() * chart->View()->devicePixelRatioF());
  QVERIFY(RedPixels(image) > 100);
}

void GearChartWindowTest::printsOneLandscapePageWithTheSummary() {
  FormFixture f({"-test1"});
  QVERIFY(f.ShowActive());
  f.Logic().EnterField(ratiokit::FieldId::MaxEdit, "5500");
  Calculate(f);
  GearChartWindow* chart = OpenChart(f);
  const QString pdf = QDir(f.Folder()).filePath(QStringLiteral("chart.pdf"));
  f.Seams().print.answers = {std::nullopt, pdf};
  QAction* print = chart->findChild<QAction*>(QStringLiteral("PrintItem"));
  print->trigger();  // cancelled
  QVERIFY(!QFile::exists(pdf));
  print->trigger();
  QCOMPARE(f.Seams().print.asked, 2);
  QVERIFY(ReadAll(pdf).startsWith("%PDF"));
  QVERIFY(f.Seams().boxes.shown.isEmpty());

  const QString info = RunTool("pdfinfo", {pdf});
  if (info.isEmpty()) QSKIP("pdfinfo is not installed");
  QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
  QVERIFY(size.hasMatch());
  QVERIFY2(size.captured(1).toDouble() > size.captured(2).toDouble(), "landscape");
  QVERIFY(info.contains(QStringLiteral("RatioKit Gear Chart")));

  const QString text = RunTool("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  for (const char* part :
       {"Gear set: Manually entered values", "Ratios: 3.462 1.950 1.393 1.061 0.878",
        "Final: 3.650", "RPM Limit: 6500", "RPM @Peak Power: 5500", "Tyre Size: 175/65 x 14",
        "Road speed (km/h)", "Peak power 5500 RPM", "3661"})
    QVERIFY2(text.contains(QLatin1String(part)), part);
}

RATIOKIT_APP_TEST_MAIN(GearChartWindowTest)
#include "gear_chart_window_test.moc"
