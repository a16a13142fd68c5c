// The setup commands of the main window: opening a setup file (from the dialog, Recent
// Setups or a file dropped on the window), saving one, and the comparison with a second
// setup B, which lives here for the session. The open setup is a document: the window
// marks its changes, and nothing replaces them without asking. Dialogs and boxes go
// through the seams.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/form_seams.h"
#include "app/recent_setups.h"
#include "app/setup_menus.h"
#include "compare/comparison_session.h"
#include "export/report_writer.h"
#include "settings/inputs_snapshot.h"

class QWidget;

namespace ratiokit {

class MainFormLogic;

class SetupCommands : public QObject {
  Q_OBJECT

 public:
  SetupCommands(QWidget& window, MainFormLogic& logic, FormSeams seams, SetupMenu menu);
  ~SetupCommands() override;

  // The car and engine that setups are opened into, saved from and held with B.
  void SetCar(CarInputs* car) {
    car_ = car;
    comparison_.SetCar(car);
  }

  // Where Recent Setups are kept from now on; they are read from there at once.
  void SetRecentStore(const QString& path);
  const RecentSetups& Recent() const { return recent_; }
  // Files dropped on `widget` or any widget inside it open as setups.
  void AcceptDropsOn(QWidget& widget);

  // The form's inputs as start-up left them: what opening a setup would throw away.
  void StartedUp();
  // Any input may have changed: the change marker and A's label follow.
  void InputsChanged();

  void OpenSetupClick();
  // Opens the setup into the form, whole or not at all, once unsaved changes were saved or
  // given up; false when a box said why not or the user kept the changes.
  bool OpenSetupFile(const QString& path);
  // File > Save Setup: the open setup in place, or Save Setup As when none is open; false
  // when nothing was saved.
  bool SaveSetupClick();
  bool SaveSetupAsClick();
  // The inputs differ from those last opened, saved or started with.
  bool Modified() const;
  // With unsaved changes, asks whether they are saved first: true when the caller may go
  // on (saved or discarded), false for Cancel or a save that did not happen.
  bool MayReplaceInputs();
  void CompareWithSetupClick();
  // Takes the setup as B when it has a complete report in A's unit; false when a box said
  // why not.
  bool CompareWithSetupFile(const QString& path);
  void HoldForComparisonClick();
  void ClearComparisonClick();
  // A's report changed: B follows A's unit and the comparison is made again.
  void ReportChanged();

  // A's name: that of the setup last opened or saved, "Current setup" before any, and
  // "(changed)" once its inputs differ from those it was opened, saved or held with.
  QString CurrentName() const;
  // The open setup's file, empty when none is open.
  const QString& SetupPath() const { return lastSetup_; }
  const SecondSetup* B() const { return comparison_.B(); }
  // A's last complete report against B's; nothing without both.
  const std::optional<Comparison>& CurrentComparison() const { return comparison_.Current(); }
  // What the comparison table shows: the table, or one line saying why there is none;
  // nothing without B.
  QStringList ComparisonText() const;
  // What Save, Copy Report and Print write after the report: the comparison table when
  // there is one.
  ReportAppendix Appendix() const;

 signals:
  // Around a setup opened into the form: the window lets go of the focused field first and
  // takes caption, units and first focus from the form after.
  void aboutToOpen();
  void opened();
  void comparisonChanged();
  // The change marker, or the setup's name, changed: the caption follows.
  void captionChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool OpenSetupFileAsIs(const QString& path);
  bool SaveSetupTo(const QString& path, const std::string& name);
  void TakeB(std::unique_ptr<SecondSetup> b);
  // The comparison may have changed: the menu items and the window follow.
  void ComparisonChanged();
  void UpdateItems();
  void FillRecentMenu();
  QString SetupFolder() const;

  QWidget& window_;
  MainFormLogic& logic_;
  FormSeams seams_;
  SetupMenu menu_;
  RecentSetups recent_;
  QString lastSetup_;
  // The inputs as last opened, saved or started with.
  InputsSnapshot document_;
  bool modified_ = false;
  bool opening_ = false;
  // A's name and label, and B.
  ComparisonSession comparison_{logic_};
  CarInputs* car_ = nullptr;
};

}  // namespace ratiokit
