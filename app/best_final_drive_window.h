// Tools > Best Final Drive..., "RatioKit Best Final Drive": what the final drive is for
// (the quickest to 100 km/h or 60 mph, over 400 m or the quarter mile, the highest top
// speed, or a cruise RPM at a speed), the range searched, and the answer with the next few
// and their figures; with "Search the gear sets too", every gear set ranked by its best
// final drive. The search runs on threads of its own, followed by a progress bar and
// cancelled at will, while the window stays responsive. Use hands the chosen row to the
// main window, which puts it into the form.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "car/search_choice.h"
#include "car/solve_job.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace ratiokit {

class MainFormLogic;
struct GearSet;

inline constexpr const char* kBestFinalDriveTitle = "RatioKit Best Final Drive";

// A main window of its own, as the other tool windows are, so that assistive technology
// takes it for a window.
class BestFinalDriveWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `ownSets` gives the user's own gear sets as they are now, for a search over the sets.
  BestFinalDriveWindow(const MainFormLogic& logic, const CarInputs& car,
                       std::function<std::shared_ptr<const OwnGearSets>()> ownSets,
                       QWidget* parent = nullptr);
  ~BestFinalDriveWindow() override;

  void ShowBeside(const QWidget& mainWindow);
  // A Calculate ran, the units changed or the car was edited: the targets follow, and an
  // answer for other inputs says so.
  void FormChanged();

  void SearchClick();
  void CancelClick();
  void UseClick();
  // True while a search runs.
  bool Searching() const { return job_ != nullptr; }

  QComboBox* Goal() const { return goal_; }
  QLineEdit* CruiseSpeed() const { return cruiseSpeed_; }
  QLineEdit* CruiseRpm() const { return cruiseRpm_; }
  QLineEdit* RangeLow() const { return low_; }
  QLineEdit* RangeHigh() const { return high_; }
  QCheckBox* GearSets() const { return gearSets_; }
  QProgressBar* Progress() const { return progress_; }
  QTableWidget* Results() const { return results_; }
  QLabel* Status() const { return status_; }
  QPushButton* UseButton() const { return use_; }
  QPushButton* CancelButton() const { return cancel_; }

 signals:
  // The final drive (and the gear set, when the row is one of the catalogue's) to put into
  // the form.
  void useChosen(const QString& finalDrive, const GearSet* gearSet);

 private:
  void Poll();
  void ShowResult(const SearchResult& result);
  void SyncGoals();
  void SyncButtons();
  // Whether the search shown still answers for the form and the car as they are now, its
  // gears counted or not.
  bool Current(bool gears) const;

  const MainFormLogic& logic_;
  const CarInputs& car_;
  std::function<std::shared_ptr<const OwnGearSets>()> ownSets_;
  QComboBox* goal_ = nullptr;
  QLineEdit* cruiseSpeed_ = nullptr;
  QLabel* cruiseUnit_ = nullptr;
  QLineEdit* cruiseRpm_ = nullptr;
  QLineEdit* low_ = nullptr;
  QLineEdit* high_ = nullptr;
  QCheckBox* gearSets_ = nullptr;
  QPushButton* search_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QTableWidget* results_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* use_ = nullptr;
  QTimer* timer_ = nullptr;
  std::unique_ptr<SolveJob> job_;
  std::optional<SearchResult> shown_;
  // The unit the cruise speed's text is in, and the speed (m/s) behind the text shown
  // after a change of units.
  bool cruiseMetric_ = true;
  QString cruiseShown_;
  std::optional<double> cruiseExact_;
  // The range and the inputs of the search shown.
  FinalDriveRange searched_;
  SolveInputs searchedInputs_;
  bool placed_ = false;
};

}  // namespace ratiokit
