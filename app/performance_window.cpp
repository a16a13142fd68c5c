#include "app/performance_window.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <variant>

#include "app/car_chart_views.h"
#include "app/gear_chart_print.h"
#include "app/image_size_dialog.h"
#include "app/scene_painter.h"
#include "app/tool_window.h"
#include "app/widgets/fonts.h"
#include "calc/main_form_logic.h"
#include "car/car_editor.h"
#include "chart/performance_picture.h"
#include "export/inputs_summary.h"
#include "export/print_module.h"

namespace ratiokit {
namespace {

QTableWidgetItem* Cell(const std::string& text, bool number) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

constexpr int kFigureColumn = 0;
constexpr int kTimeColumn = 1;
constexpr int kDistanceColumn = 2;
constexpr int kSpeedColumn = 3;

}  // namespace

PerformanceWindow::PerformanceWindow(FormSeams seams, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      seams_(seams),
      savedImage_{QString::fromLatin1(kPerformanceTitle), kSavedImageSize} {
  setObjectName(QStringLiteral("PerformanceWindow"));
  setWindowTitle(QString::fromLatin1(kPerformanceTitle));
  setAttribute(Qt::WA_DeleteOnClose, false);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("PerformanceFileMenu"));
  saveItem_ = AddToolItem(*file, "&Save Image...", "SaveImageItem", QKeySequence::Save);
  printItem_ = AddToolItem(*file, "&Print...", "PrintItem", QKeySequence::Print);
  file->addSeparator();
  QAction* close = AddToolItem(*file, "&Close", "CloseItem", QKeySequence::Close);
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QStringLiteral("PerformanceEditMenu"));
  copyItem_ = AddToolItem(*edit, "&Copy", "CopyItem", QKeySequence::Copy);
  copyTableItem_ = AddToolItem(*edit, "Copy Run &Table", "CopyTableItem");
  connect(saveItem_, &QAction::triggered, this, &PerformanceWindow::SaveImageClick);
  connect(printItem_, &QAction::triggered, this, &PerformanceWindow::PrintClick);
  connect(close, &QAction::triggered, this, &QWidget::close);
  connect(copyItem_, &QAction::triggered, this, &PerformanceWindow::CopyClick);
  connect(copyTableItem_, &QAction::triggered, this, &PerformanceWindow::CopyTableClick);

  auto* split = new QSplitter(Qt::Horizontal, this);
  split->setObjectName(QStringLiteral("PerformanceSplit"));
  split->setChildrenCollapsible(false);
  auto* charts = new QSplitter(Qt::Vertical, split);
  charts->setChildrenCollapsible(false);
  force_ = new WheelForceView(charts);
  run_ = new RunView(charts);
  charts->addWidget(force_);
  charts->addWidget(run_);

  auto* side = new QWidget(split);
  auto* layout = new QVBoxLayout(side);
  layout->setContentsMargins(6, 6, 6, 6);
  problem_ = new QLabel(side);
  problem_->setObjectName(QStringLiteral("PerformanceProblem"));
  problem_->setWordWrap(true);
  problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  topSpeed_ = new QLabel(side);
  topSpeed_->setObjectName(QStringLiteral("TopSpeedLine"));
  topSpeed_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  table_ = new QTableWidget(0, 4, side);
  table_->setObjectName(QStringLiteral("RunTable"));
  table_->setAccessibleName(QStringLiteral("Run from rest"));
  table_->verticalHeader()->hide();
  table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Nothing to type here: Tab goes on to the next control, the arrows move in the table.
  table_->setTabKeyNavigation(false);
  table_->setMinimumWidth(360);
  runEnd_ = new QLabel(side);
  runEnd_->setObjectName(QStringLiteral("RunEndLine"));
  runEnd_->setWordWrap(true);
  runEnd_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(problem_);
  layout->addWidget(topSpeed_);
  layout->addWidget(table_, 1);
  layout->addWidget(runEnd_);
  split->addWidget(charts);
  split->addWidget(side);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  setCentralWidget(split);
  resize(1100, 720);
  FillTable();
  SyncItems();
}

void PerformanceWindow::ShowBeside(const QWidget& mainWindow) {
  const QRect main = mainWindow.frameGeometry();
  ShowToolWindow(*this, mainWindow, QPoint(main.right() + 8, main.top()), placed_);
}

void PerformanceWindow::Refresh(const PerformanceSource& source) {
  // The views let go of the series before they are made again.
  force_->SetSeries({});
  run_->SetSeries({});
  logic_ = source.a;
  a_.reset();
  b_.reset();
  seriesA_.reset();
  seriesB_.reset();
  QString problem;
  RunOptions options;
  options.trace = true;
  if (!source.a || source.a->Tables().Empty()) {
    problem = QStringLiteral("Press Calculate in the main window for the car's performance.");
  } else {
    std::variant<FormPerformance, CarProblem> a = PerformanceOf(*source.a, *source.car, options);
    if (const CarProblem* failed = std::get_if<CarProblem>(&a)) {
      problem = QString::fromStdString(CarProblemText(*failed));
    } else {
      a_.emplace(std::get<FormPerformance>(std::move(a)));
      seriesA_ = SeriesOf(a_->performance, a_->texts, source.a->Tables(),
                          source.b ? "A: " + source.nameA : std::string());
    }
  }
  if (a_ && source.b && !source.b->Tables().Empty()) {
    std::variant<FormPerformance, CarProblem> b = PerformanceOf(*source.b, *source.carOfB, options);
    if (const CarProblem* failed = std::get_if<CarProblem>(&b)) {
      problem = QStringLiteral("B: ") + QString::fromStdString(CarProblemText(*failed));
    } else {
      b_.emplace(std::get<FormPerformance>(std::move(b)));
      seriesB_ = SeriesOf(b_->performance, b_->texts, source.b->Tables(), "B: " + source.nameB);
    }
  }
  problem_->setText(problem);
  problem_->setVisible(!problem.isEmpty());
  const SeriesPair series{seriesA_ ? &*seriesA_ : nullptr, seriesB_ ? &*seriesB_ : nullptr};
  force_->SetSeries(series);
  run_->SetSeries(series);
  FillTable();
  SyncItems();
}

QString PerformanceWindow::Problem() const {
  return problem_->isVisible() ? problem_->text() : QString();
}

QString PerformanceWindow::TopSpeedLine() const { return topSpeed_->text(); }

QString PerformanceWindow::RunEndLine() const { return runEnd_->text(); }

void PerformanceWindow::FillTable() {
  table_->clearContents();
  const std::string speedUnit = a_ ? MakeRunTable(a_->texts).speedUnit : "Km/h";
  table_->setHorizontalHeaderLabels({QStringLiteral("Run from rest"), QStringLiteral("Time"),
                                     QStringLiteral("Distance"),
                                     QString::fromStdString(speedUnit)});
  runEnd_->clear();
  runEnd_->hide();
  if (!a_) {
    table_->setRowCount(0);
    topSpeed_->clear();
    return;
  }
  // The section's first line of the run, and its last when the run ends early, as it
  // prints them.
  const std::vector<std::string> lines = RunLines(a_->texts);
  topSpeed_->setText(QString::fromStdString(lines.front()));
  if (!a_->texts.runEnd.empty()) {
    runEnd_->setText(QString::fromStdString(lines.back()).trimmed());
    runEnd_->show();
  }
  const RunTable run = MakeRunTable(a_->texts);
  table_->setRowCount(static_cast<int>(run.toSpeed.size() + run.distances.size()));
  int row = 0;
  for (const RunTableRow& r : run.toSpeed) {
    table_->setItem(row, kFigureColumn, Cell(r.figure, false));
    table_->setItem(row, kTimeColumn, Cell(r.time, true));
    table_->setItem(row, kDistanceColumn, Cell(r.other, true));
    ++row;
  }
  for (const RunTableRow& r : run.distances) {
    table_->setItem(row, kFigureColumn, Cell(r.figure, false));
    table_->setItem(row, kTimeColumn, Cell(r.time, true));
    table_->setItem(row, kSpeedColumn, Cell(r.other, true));
    ++row;
  }
  table_->resizeColumnsToContents();
}

void PerformanceWindow::SyncItems() {
  for (QAction* item : {saveItem_, copyItem_, copyTableItem_, printItem_})
    item->setEnabled(a_.has_value());
}

Scene PerformanceWindow::Picture(double width, double height) const {
  return PerformancePicture(seriesA_ ? &*seriesA_ : nullptr, seriesB_ ? &*seriesB_ : nullptr, width,
                            height);
}

void PerformanceWindow::SaveImageClick() {
  if (!logic_) return;
  SaveSceneImage(
      this, seams_, savedImage_, QSize(force_->width(), force_->height() + run_->height()),
      [this](double width, double height) { return Picture(width, height); },
      InputsSummary(*logic_));
}

void PerformanceWindow::CopyClick() {
  QGuiApplication::clipboard()->setImage(
      SceneImage(Picture(force_->width(), force_->height() + run_->height()), devicePixelRatioF()));
}

void PerformanceWindow::CopyTableClick() {
  // Tab-separated, as a spreadsheet takes a pasted table.
  QString text;
  for (int row = -1; row < table_->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table_->columnCount(); ++column) {
      const QTableWidgetItem* item =
          row < 0 ? table_->horizontalHeaderItem(column) : table_->item(row, column);
      cells << (item ? item->text() : QString());
    }
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  QGuiApplication::clipboard()->setText(text);
}

void PerformanceWindow::PrintClick() {
  if (!a_ || !logic_) return;
  // The car the page is of, as the section lists it, then the run.
  QStringList table;
  for (const std::string& line : PerformanceLines(a_->texts)) {
    if (line.empty()) break;
    table << QString::fromStdString(line);
  }
  table << QString();
  for (const std::string& line : RunLines(a_->texts)) table << QString::fromStdString(line);
  PrintModule().withPrinter(true, [&](QPrinter& printer) {
    if (!seams_.print.Choose(this, printer)) return;
    PrintPicture(
        printer, QString::fromLatin1(kPerformanceTitle), InputsSummary(*logic_),
        [this](double width, double height) { return Picture(width, height); }, table);
  });
}

}  // namespace ratiokit
