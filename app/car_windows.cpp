#include "app/car_windows.h"

#include <QWidget>
#include <variant>

#include "app/best_final_drive_window.h"
#include "app/car_engine_window.h"
#include "app/performance_window.h"
#include "app/setup_commands.h"
#include "app/variants_window.h"
#include "calc/main_form_logic.h"
#include "car/form_performance.h"
#include "compare/performance_comparison.h"

namespace ratiokit {

CarWindows::CarWindows(QWidget& mainWindow, const MainFormLogic& logic, CarInputs& car,
                       FormSeams seams, const SetupCommands& setups,
                       std::function<std::shared_ptr<const OwnGearSets>()> ownSets)
    : QObject(&mainWindow),
      main_(mainWindow),
      logic_(logic),
      car_(car),
      seams_(seams),
      setups_(setups),
      ownSets_(std::move(ownSets)) {}

// The windows read the form and the car, which go before this object does.
CarWindows::~CarWindows() {
  delete carEngine_;
  delete performance_;
  delete bestFinalDrive_;
  delete variants_;
}

void CarWindows::CarEngineClick() {
  if (!carEngine_) {
    carEngine_ = new CarEngineWindow(car_, logic_, seams_, &main_);
    connect(carEngine_, &CarEngineWindow::carChanged, this, &CarWindows::CarEdited);
  }
  carEngine_->ShowBeside(main_);
}

void CarWindows::PerformanceClick() {
  const bool created = !performance_;
  if (created) performance_ = new PerformanceWindow(seams_, &main_);
  performance_->ShowBeside(main_);
  if (created) RefreshPerformance();
}

void CarWindows::BestFinalDriveClick() {
  if (!bestFinalDrive_) {
    bestFinalDrive_ = new BestFinalDriveWindow(logic_, car_, ownSets_, &main_);
    connect(bestFinalDrive_, &BestFinalDriveWindow::useChosen, this, &CarWindows::useChosen);
  }
  bestFinalDrive_->ShowBeside(main_);
}

void CarWindows::VariantsClick() {
  if (!variants_) variants_ = new VariantsWindow(logic_, car_, &main_);
  variants_->ShowBeside(main_);
}

void CarWindows::RefreshPerformance() {
  if (!performance_) return;
  PerformanceSource source{&logic_, &car_,   setups_.CurrentName().toStdString(),
                           nullptr, nullptr, {}};
  if (const SecondSetup* b = setups_.B(); b && setups_.CurrentComparison()) {
    source.b = &b->Form();
    source.carOfB = &CarOfB(carOfB_, car_);
    source.nameB = b->Name();
  }
  performance_->Refresh(source);
}

void CarWindows::FormChanged() {
  if (carEngine_) carEngine_->FormChanged();
  if (bestFinalDrive_) bestFinalDrive_->FormChanged();
  if (variants_) variants_->FormChanged();
  RefreshPerformance();
}

void CarWindows::CarReplaced() {
  if (carEngine_) carEngine_->CarReplaced();
  CarEdited();
}

void CarWindows::CarEdited() {
  emit carEdited();
  if (bestFinalDrive_) bestFinalDrive_->FormChanged();
  if (variants_) variants_->FormChanged();
  RefreshPerformance();
  if (setups_.B()) emit performanceComparisonChanged();
}

void CarWindows::ComparisonChanged() {
  carOfB_ = CarInputs();
  if (const SecondSetup* b = setups_.B()) {
    std::vector<LeftOut> leftOut;
    carOfB_ = b->Car(leftOut);
  }
  RefreshPerformance();
}

QStringList CarWindows::PerformanceComparison() const {
  const SecondSetup* b = setups_.B();
  if (!b || !setups_.CurrentComparison() || !car_.curve) return {};
  std::variant<FormPerformance, CarProblem> a = PerformanceOf(logic_, car_);
  std::variant<FormPerformance, CarProblem> ofB = PerformanceOf(b->Form(), CarOfB(carOfB_, car_));
  if (!std::holds_alternative<FormPerformance>(a) || !std::holds_alternative<FormPerformance>(ofB))
    return {};
  QStringList lines;
  for (const std::string& line : PerformanceComparisonLines(
           std::get<FormPerformance>(a).texts, std::get<FormPerformance>(ofB).texts, b->Name()))
    lines << QString::fromStdString(line);
  return lines;
}

}  // namespace ratiokit
