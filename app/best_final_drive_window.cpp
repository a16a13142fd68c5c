#include "app/best_final_drive_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/tool_window.h"
#include "calc/main_form_logic.h"
#include "car/car_editor.h"
#include "car/car_units.h"
#include "car/engine_curve.h"
#include "car/parallel_for.h"

namespace ratiokit {
namespace {

constexpr int kPollMs = 50;
constexpr const char* kOutOfDate =
    "The gears, the tyre, the RPM limit or the car changed since this search: search again "
    "for them.";
constexpr int kProgressSteps = 1000;

QTableWidgetItem* Cell(const std::string& text, bool number) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

BestFinalDriveWindow::BestFinalDriveWindow(
    const MainFormLogic& logic, const CarInputs& car,
    std::function<std::shared_ptr<const OwnGearSets>()> ownSets, QWidget* parent)
    : QMainWindow(parent), logic_(logic), car_(car), ownSets_(std::move(ownSets)) {
  setObjectName(QStringLiteral("BestFinalDriveWindow"));
  setWindowTitle(QString::fromLatin1(kBestFinalDriveTitle));

  goal_ = new QComboBox(this);
  goal_->setObjectName(QStringLiteral("GoalBox"));
  cruiseSpeed_ = new QLineEdit(QStringLiteral("100"), this);
  cruiseSpeed_->setObjectName(QStringLiteral("CruiseSpeedEdit"));
  cruiseSpeed_->setAccessibleName(QStringLiteral("Cruise speed"));
  cruiseUnit_ = new QLabel(this);
  cruiseRpm_ = new QLineEdit(QStringLiteral("2500"), this);
  cruiseRpm_->setObjectName(QStringLiteral("CruiseRpmEdit"));
  cruiseRpm_->setAccessibleName(QStringLiteral("Cruise RPM"));
  low_ = new QLineEdit(QStringLiteral("2.000"), this);
  low_->setObjectName(QStringLiteral("RangeLowEdit"));
  low_->setAccessibleName(QStringLiteral("Lowest final drive"));
  high_ = new QLineEdit(QStringLiteral("6.500"), this);
  high_->setObjectName(QStringLiteral("RangeHighEdit"));
  high_->setAccessibleName(QStringLiteral("Highest final drive"));
  gearSets_ = new QCheckBox(QStringLiteral("Search the &gear sets too"), this);
  gearSets_->setObjectName(QStringLiteral("GearSetsBox"));
  gearSets_->setToolTip(
      QStringLiteral("The gears entered, every built-in gear set and your own, each with its "
                     "best final drive"));
  search_ = new QPushButton(QStringLiteral("&Search"), this);
  search_->setObjectName(QStringLiteral("SearchButton"));
  search_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("SearchProgress"));
  progress_->setAccessibleName(QStringLiteral("Search progress"));
  progress_->setRange(0, kProgressSteps);
  progress_->setValue(0);
  results_ = new QTableWidget(0, 2, this);
  results_->setObjectName(QStringLiteral("SearchResults"));
  results_->setAccessibleName(QStringLiteral("Final drives found"));
  results_->verticalHeader()->hide();
  results_->setSelectionBehavior(QAbstractItemView::SelectRows);
  results_->setSelectionMode(QAbstractItemView::SingleSelection);
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Nothing to type here: Tab goes on to the next control, the arrows move in the table.
  results_->setTabKeyNavigation(false);
  results_->horizontalHeader()->setStretchLastSection(true);
  results_->setHorizontalHeaderLabels({QStringLiteral("Final drive"), QStringLiteral("Figure")});
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("SearchStatus"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  use_ = new QPushButton(QStringLiteral("&Use"), this);
  use_->setObjectName(QStringLiteral("UseButton"));
  use_->setToolTip(QStringLiteral("Put the chosen final drive (and gear set) into the form"));
  auto* closeButton = new QPushButton(QStringLiteral("C&lose"), this);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&For:"), goal_);
  auto* cruise = new QHBoxLayout;
  cruise->addWidget(cruiseSpeed_);
  cruise->addWidget(cruiseUnit_);
  auto* rpmLabel = new QLabel(QStringLiteral("at &RPM:"), this);
  rpmLabel->setBuddy(cruiseRpm_);
  cruise->addWidget(rpmLabel);
  cruise->addWidget(cruiseRpm_);
  auto* cruiseLabel = new QLabel(QStringLiteral("Cruise spee&d:"), this);
  cruiseLabel->setBuddy(cruiseSpeed_);
  form->addRow(cruiseLabel, cruise);
  auto* range = new QHBoxLayout;
  range->addWidget(low_);
  auto* toLabel = new QLabel(QStringLiteral("&to"), this);
  toLabel->setBuddy(high_);
  range->addWidget(toLabel);
  range->addWidget(high_);
  auto* rangeLabel = new QLabel(QStringLiteral("Final drives fro&m:"), this);
  rangeLabel->setBuddy(low_);
  form->addRow(rangeLabel, range);
  form->addRow(QString(), gearSets_);
  auto* run = new QHBoxLayout;
  run->addWidget(search_);
  run->addWidget(progress_, 1);
  run->addWidget(cancel_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(use_);
  buttons->addWidget(closeButton);
  auto* client = new QWidget(this);
  auto* layout = new QVBoxLayout(client);
  setCentralWidget(client);
  layout->addLayout(form);
  layout->addLayout(run);
  layout->addWidget(status_);
  layout->addWidget(results_, 1);
  layout->addLayout(buttons);

  timer_ = new QTimer(this);
  timer_->setInterval(kPollMs);
  connect(timer_, &QTimer::timeout, this, &BestFinalDriveWindow::Poll);
  connect(search_, &QPushButton::clicked, this, &BestFinalDriveWindow::SearchClick);
  connect(cancel_, &QPushButton::clicked, this, &BestFinalDriveWindow::CancelClick);
  connect(use_, &QPushButton::clicked, this, &BestFinalDriveWindow::UseClick);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(results_, &QTableWidget::itemSelectionChanged, this, &BestFinalDriveWindow::SyncButtons);
  connect(results_, &QTableWidget::cellDoubleClicked, this, &BestFinalDriveWindow::UseClick);
  connect(goal_, &QComboBox::currentIndexChanged, this, &BestFinalDriveWindow::SyncButtons);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] {
    if (Searching())
      CancelClick();
    else
      close();
  });
  cruiseMetric_ = logic_.MetricUnits();
  SyncGoals();
  SyncButtons();
  resize(560, 520);
}

BestFinalDriveWindow::~BestFinalDriveWindow() = default;

void BestFinalDriveWindow::ShowBeside(const QWidget& mainWindow) {
  const QRect main = mainWindow.frameGeometry();
  ShowToolWindow(*this, mainWindow, QPoint(main.right() + 8, main.top() + 60), placed_);
}

void BestFinalDriveWindow::SyncGoals() {
  const bool metric = logic_.MetricUnits();
  const int index = std::max(0, goal_->currentIndex());
  goal_->clear();
  for (const std::string& name : FinalDriveGoalNames(metric))
    goal_->addItem(QString::fromStdString(name));
  goal_->setCurrentIndex(index);
  cruiseUnit_->setText(QString::fromLatin1(CruiseSpeedUnit(metric)));
  // The cruise speed keeps its meaning in the other unit: converted, from the exact value as
  // long as its text is the one shown last, so that going back gives what was typed.
  if (metric != cruiseMetric_) {
    std::optional<double> speed;
    if (cruiseExact_ && cruiseSpeed_->text() == cruiseShown_) {
      speed = cruiseExact_;
    } else if (const std::optional<double> typed =
                   ReadCarNumber(cruiseSpeed_->text().trimmed().toStdString())) {
      speed = ToModelUnits(Quantity::Speed, *typed, cruiseMetric_);
    }
    if (speed) {
      cruiseExact_ = speed;
      cruiseShown_ = QString::fromStdString(ShownCarValue(Quantity::Speed, *speed, metric));
      cruiseSpeed_->setText(cruiseShown_);
    }
    cruiseMetric_ = metric;
  }
}

void BestFinalDriveWindow::FormChanged() {
  SyncGoals();
  if (shown_ && !Current(!shown_->texts.gearSets))
    status_->setText(QString::fromLatin1(kOutOfDate));
}

bool BestFinalDriveWindow::Current(bool gears) const {
  return SameSearchInputs(searchedInputs_, SolveInputsOf(logic_, car_), gears);
}

void BestFinalDriveWindow::SyncButtons() {
  const bool cruise = goal_->currentIndex() == static_cast<int>(FinalDriveGoal::Cruise);
  cruiseSpeed_->setEnabled(cruise);
  cruiseRpm_->setEnabled(cruise);
  search_->setEnabled(!Searching());
  cancel_->setEnabled(Searching());
  use_->setEnabled(!Searching() && shown_ && !results_->selectedItems().isEmpty());
}

void BestFinalDriveWindow::SearchClick() {
  if (Searching()) return;
  status_->clear();
  const SearchChoice choice{static_cast<FinalDriveGoal>(goal_->currentIndex()),
                            cruiseSpeed_->text().toStdString(),
                            cruiseRpm_->text().toStdString(),
                            low_->text().toStdString(),
                            high_->text().toStdString(),
                            gearSets_->isChecked()};
  std::variant<SearchRequest, std::string> asked =
      SearchFor(logic_, car_, choice, "Press Calculate in the main window first.");
  if (const std::string* why = std::get_if<std::string>(&asked)) {
    status_->setText(QString::fromStdString(*why));
    return;
  }
  results_->setRowCount(0);
  shown_.reset();
  progress_->setValue(0);
  SearchRequest request = std::get<SearchRequest>(std::move(asked));
  if (choice.gearSets && ownSets_) request.ownSets = ownSets_();
  searched_ = request.range;
  searchedInputs_ = request.inputs;
  job_ = std::make_unique<SolveJob>(std::move(request), CoreCount());
  status_->setText(QStringLiteral("Searching..."));
  timer_->start();
  SyncButtons();
}

void BestFinalDriveWindow::CancelClick() {
  if (job_) job_->Cancel();
}

void BestFinalDriveWindow::Poll() {
  if (!job_) return;
  progress_->setValue(static_cast<int>(job_->Progress() * kProgressSteps));
  if (!job_->Finished()) return;
  timer_->stop();
  const std::unique_ptr<SolveJob> done = std::move(job_);
  if (done->Result()) {
    progress_->setValue(kProgressSteps);
    ShowResult(*done->Result());
  } else {
    progress_->setValue(0);
    status_->setText(QStringLiteral("Cancelled."));
  }
  SyncButtons();
}

void BestFinalDriveWindow::ShowResult(const SearchResult& result) {
  shown_ = result;
  const SolveTexts& texts = result.texts;
  const QString value = QStringLiteral("%1, %2").arg(QString::fromStdString(texts.target),
                                                     QString::fromStdString(texts.unit));
  results_->setColumnCount(texts.gearSets ? 3 : 2);
  if (texts.gearSets)
    results_->setHorizontalHeaderLabels(
        {QStringLiteral("Gear set"), QStringLiteral("Final drive"), value});
  else
    results_->setHorizontalHeaderLabels({QStringLiteral("Final drive"), value});
  results_->setRowCount(static_cast<int>(texts.rows.size()));
  for (std::size_t i = 0; i < texts.rows.size(); ++i) {
    const SolveRowTexts& row = texts.rows[i];
    const int r = static_cast<int>(i);
    int column = 0;
    if (texts.gearSets) {
      // A long caption is cut short in its column; the whole of it is a tooltip.
      QTableWidgetItem* set = Cell(row.gearSet, false);
      set->setToolTip(set->text());
      results_->setItem(r, column++, set);
    }
    results_->setItem(r, column++, Cell(row.finalDrive, true));
    results_->setItem(r, column, Cell(row.value.empty() ? "not reached" : row.value, true));
  }
  // The figures are what the ranking is for: they keep their room, and the gear set's
  // name, the longest text by far, takes what is left.
  QHeaderView* header = results_->horizontalHeader();
  for (int c = 0; c < results_->columnCount(); ++c)
    header->setSectionResizeMode(
        c, c == 0 && texts.gearSets ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  header->setStretchLastSection(!texts.gearSets);
  if (!texts.rows.empty()) results_->selectRow(0);
  QString said = QString::fromStdString(SearchStatus(texts));
  // The best at an end of the range may only be the nearest the range allows.
  if (!texts.rows.empty() && !texts.rows.front().value.empty()) {
    const int drive = texts.gearSets ? result.gearSets.front().best.finalDrive
                                     : result.finalDrives.front().finalDrive;
    if (drive == searched_.low || drive == searched_.high)
      said += QStringLiteral(", at the %1 end of the range: one beyond it may do better.")
                  .arg(drive == searched_.low ? QStringLiteral("lower") : QStringLiteral("upper"));
  }
  status_->setText(said);
}

void BestFinalDriveWindow::UseClick() {
  if (!shown_ || Searching()) return;
  const QList<QTableWidgetSelectionRange> rows = results_->selectedRanges();
  if (rows.isEmpty()) return;
  const auto row = static_cast<std::size_t>(rows.front().topRow());
  // A row is the answer for the inputs searched; a gear set's row brings its own gears.
  const bool ownGears =
      shown_->texts.gearSets && row < shown_->gearSets.size() && shown_->gearSets[row].entry;
  if (!Current(!ownGears)) {
    status_->setText(QString::fromLatin1(kOutOfDate));
    return;
  }
  if (shown_->texts.gearSets) {
    if (row >= shown_->gearSets.size()) return;
    const GearSetResult& set = shown_->gearSets[row];
    emit useChosen(QString::fromStdString(FinalDriveText(set.best.finalDrive)), set.entry);
    return;
  }
  if (row >= shown_->finalDrives.size()) return;
  emit useChosen(QString::fromStdString(FinalDriveText(shown_->finalDrives[row].finalDrive)),
                 nullptr);
}

}  // namespace ratiokit
