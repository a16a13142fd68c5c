// Tools > Performance, "RatioKit Performance": the wheel force chart and the run chart of
// the last complete Calculate with the car of the Car and Engine window, B dashed over A
// while a comparison is held, and the run's table as the command's performance section
// prints it. Non-modal; it follows every Calculate, every change of the car and of B.
#pragma once

#include <QMainWindow>
#include <optional>

#include "app/form_seams.h"
#include "app/scene_image_file.h"
#include "car/form_performance.h"
#include "chart/car_series.h"
#include "chart/scene.h"

class QAction;
class QLabel;
class QTableWidget;

namespace ratiokit {

class MainFormLogic;
class RunView;
class SecondSetup;
class WheelForceView;

inline constexpr const char* kPerformanceTitle = "RatioKit Performance";

// Where the Performance window finds what it draws.
struct PerformanceSource {
  const MainFormLogic* a = nullptr;
  const CarInputs* car = nullptr;
  std::string nameA;
  // B while a comparison is held, with the car it runs on.
  const MainFormLogic* b = nullptr;
  const CarInputs* carOfB = nullptr;
  std::string nameB;
};

class PerformanceWindow : public QMainWindow {
  Q_OBJECT

 public:
  PerformanceWindow(FormSeams seams, QWidget* parent = nullptr);

  void ShowBeside(const QWidget& mainWindow);
  // The report, the car or B changed: everything is worked out again.
  void Refresh(const PerformanceSource& source);

  WheelForceView* ForceView() const { return force_; }
  RunView* Run() const { return run_; }
  QTableWidget* Table() const { return table_; }
  // What keeps the model from running, "Mass: no mass given."; empty when it runs.
  QString Problem() const;
  // The top speed's line as the section prints it.
  QString TopSpeedLine() const;
  // "The run ends early: ...", as the section prints it; empty for a run that does not.
  QString RunEndLine() const;

  void SaveImageClick();
  void CopyClick();
  void CopyTableClick();
  void PrintClick();

 private:
  Scene Picture(double width, double height) const;
  void FillTable();
  void SyncItems();

  FormSeams seams_;
  const MainFormLogic* logic_ = nullptr;
  std::optional<FormPerformance> a_;
  std::optional<FormPerformance> b_;
  std::optional<CarSeries> seriesA_;
  std::optional<CarSeries> seriesB_;
  WheelForceView* force_ = nullptr;
  RunView* run_ = nullptr;
  QLabel* problem_ = nullptr;
  QLabel* topSpeed_ = nullptr;
  QLabel* runEnd_ = nullptr;
  QTableWidget* table_ = nullptr;
  QAction* saveItem_ = nullptr;
  QAction* copyItem_ = nullptr;
  QAction* copyTableItem_ = nullptr;
  QAction* printItem_ = nullptr;
  SavedImage savedImage_;
  bool placed_ = false;
};

}  // namespace ratiokit
