// The gear chart's own window, "RatioKit Gear Chart": non-modal and resizable, beside the
// main window. It shows the chart of the form's last complete Calculate, redrawn after
// every Calculate, and saves, copies and prints it. Dialogs go through the window's seams.
#pragma once

#include <QMainWindow>
#include <QString>

#include "app/form_seams.h"

class QAction;

namespace ratiokit {

class GearChartView;
class MainFormLogic;

inline constexpr QSize kGearChartWindowSize{720, 450};
inline constexpr QSize kGearChartMinimumSize{400, 300};

class GearChartWindow : public QMainWindow {
  Q_OBJECT

 public:
  GearChartWindow(const MainFormLogic& logic, FormSeams seams, QWidget* parent = nullptr);

  // Shows the window; the first time at its opening size beside `mainWindow`.
  void ShowBeside(const QWidget& mainWindow);
  // A Calculate ran: the chart follows the report.
  void Refresh();
  GearChartView* View() const { return view_; }

  void SaveImageClick();
  void CopyClick();
  void PrintClick();

 private:
  void SyncItems();

  const MainFormLogic& logic_;
  FormSeams seams_;
  GearChartView* view_ = nullptr;
  QAction* saveItem_ = nullptr;
  QAction* copyItem_ = nullptr;
  QAction* printItem_ = nullptr;
  QString saveName_;
  bool placed_ = false;
};

}  // namespace ratiokit
