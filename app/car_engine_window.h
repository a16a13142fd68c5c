// Tools > Car and Engine..., "RatioKit Car and Engine": the engine's curve as a table with
// the curve and its power drawn beside it as it is typed, and the car's values, each in the
// units of the main window's choice with its default shown while empty. Every value is
// checked as it is left and a refused one is told beside its field; the rules are the
// CarEditor's. Non-modal: what it takes is the car the main window keeps, saves and closes
// with.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "app/form_seams.h"
#include "car/car_editor.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace ratiokit {

class CurveTable;
class EngineCurveView;
class LeavingLineEdit;
class MainFormLogic;

inline constexpr const char* kCarEngineTitle = "RatioKit Car and Engine";

class CarEngineWindow : public QMainWindow {
  Q_OBJECT

 public:
  CarEngineWindow(CarInputs& car, const MainFormLogic& logic, FormSeams seams,
                  QWidget* parent = nullptr);
  ~CarEngineWindow() override;

  void ShowBeside(const QWidget& mainWindow);
  // The car was replaced from outside (a setup opened).
  void CarReplaced();
  // The main window's units or its report changed.
  void FormChanged();

  void ImportCurveClick();
  // Takes `path` as Import Curve does with the file chosen.
  void ImportCurveFile(const QString& path);

  const CarEditor& Editor() const { return *editor_; }
  CurveTable* Table() const { return table_; }
  EngineCurveView* CurveView() const { return curveView_; }
  LeavingLineEdit* Field(CarField field) const;
  // The refusal shown beside the field.
  QLabel* RefusalOf(CarField field) const;
  QLabel* CurveRefusal() const { return curveRefusal_; }
  // What keeps the model from running on the values given, as Performance tells it.
  QLabel* ModelProblem() const { return modelProblem_; }

 signals:
  // A value was taken or left to its default: the car's figures change.
  void carChanged();

 private:
  struct FieldRow {
    LeavingLineEdit* edit = nullptr;
    QLabel* unit = nullptr;
    QLabel* refusal = nullptr;
  };

  void BuildFields(QWidget& parent);
  void FieldLeft(CarField field);
  void SyncFields();
  void SyncCurve();
  void SyncModelProblem();
  void ShowRefusal(QLabel& label, const std::string& refusal);

  CarInputs& car_;
  const MainFormLogic& logic_;
  FormSeams seams_;
  std::unique_ptr<CarEditor> editor_;
  CurveTable* table_ = nullptr;
  EngineCurveView* curveView_ = nullptr;
  QRadioButton* torqueItem_ = nullptr;
  QRadioButton* powerItem_ = nullptr;
  QLabel* curveRefusal_ = nullptr;
  QCheckBox* shiftAtLimit_ = nullptr;
  QLabel* modelProblem_ = nullptr;
  std::array<FieldRow, 14> fields_{};
  QString importFolder_;
  bool placed_ = false;
};

}  // namespace ratiokit
