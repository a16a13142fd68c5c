// Tools > Variants..., "RatioKit Variants": up to six values of the final drive, the tyre
// or the RPM limit, each the form's setup with that one change, side by side in one table
// (the top speed, the speed at the limit in 1st, the cruise RPM in top, and the run's
// times when there is an engine curve); copied as fixed-pitch text or as CSV.
#pragma once

#include <QMainWindow>
#include <array>
#include <optional>

#include "car/car_inputs.h"
#include "car/variant_table.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace ratiokit {

class MainFormLogic;

inline constexpr const char* kVariantsTitle = "RatioKit Variants";
inline constexpr int kMaxVariants = 6;

// A main window of its own, as the other tool windows are, so that assistive technology
// takes it for a window.
class VariantsWindow : public QMainWindow {
  Q_OBJECT

 public:
  VariantsWindow(const MainFormLogic& logic, const CarInputs& car, QWidget* parent = nullptr);

  void ShowBeside(const QWidget& mainWindow);
  // The values given, each the setup with that change, worked out and shown.
  void ShowClick();
  // The form or the car changed: a table shown is made again.
  void FormChanged();
  void CopyTextClick();
  void CopyCsvClick();

  QComboBox* What() const { return what_; }
  QLineEdit* Value(int i) const { return values_[static_cast<std::size_t>(i)]; }
  QTableWidget* Table() const { return table_; }
  QLabel* Problems() const { return problems_; }
  // The table as the command's --vary prints it.
  QString Text() const;

 private:
  void Fill();

  const MainFormLogic& logic_;
  const CarInputs& car_;
  QComboBox* what_ = nullptr;
  std::array<QLineEdit*, kMaxVariants> values_{};
  QTableWidget* table_ = nullptr;
  QLabel* problems_ = nullptr;
  std::optional<VariantTable> shown_;
  bool placed_ = false;
};

}  // namespace ratiokit
