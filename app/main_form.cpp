#include "app/main_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>
#include <algorithm>

#include "app/car_windows.h"
#include "app/gear_chart_window.h"
#include "app/gear_set_menus.h"
#include "app/help_window.h"
#include "app/numeric_edit.h"
#include "app/own_gear_set_commands.h"
#include "app/teeth_dialog.h"
#include "app/tyre_change_dialog.h"
#include "app/widgets/about_form.h"
#include "app/widgets/access_letters.h"
#include "app/widgets/fonts.h"
#include "app/widgets/program_icon.h"
#include "app/widgets/ratio_chart.h"
#include "catalogue/apply_gear_set.h"
#include "catalogue/gear_set.h"
#include "export/print_module.h"
#include "export/print_report.h"
#include "export/report_writer.h"
#include "settings/gear_sets_file.h"
#include "settings/start_up.h"

namespace ratiokit {

TMainForm::TMainForm(FormSeams seams, QString iniPath, QWidget* parent)
    : QMainWindow(parent),
      seams_(seams),
      iniPath_(std::move(iniPath)),
      logic_(*this),
      saveName_(QStringLiteral("RatioKit")),
      saveFolder_(QStringLiteral(".")) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QString::fromStdString(logic_.Caption()));
  setWindowIcon(RatioKitIcon());
  // Set before any control exists, so that every label is sized in this font.
  setFont(DialogFont(11));

  menuBar()->setFixedHeight(kMenuBarHeight);
  menu_ = BuildMainMenu(*menuBar());
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);
  controls_ = BuildMainFormControls(*client, logic_);

  const auto pick = [this](const GearSet& entry) { GearSetClick(entry); };
  FillGearSetMenu(*menu_.ratioItem, GearSetMenuKind::MenuBar, pick, {},
                  OwnGearSetCommands::TreeLetters());
  gearSetPopUp_ = new QMenu(this);
  gearSetPopUp_->setObjectName(QStringLiteral("GearSetPopUp"));
  // A gear field's Teeth... heads its menu, above the gear sets.
  FillGearSetMenu(*gearSetPopUp_, GearSetMenuKind::PopUp, pick, {menu_.teethItem},
                  OwnGearSetCommands::TreeLetters());
  ownGearSets_ = new OwnGearSetCommands(
      *this, logic_, seams_, QString::fromStdString(GearSetsFilePath(iniPath_.toStdString())),
      pick);
  ownGearSets_->AttachTo(*menu_.ratioItem, GearSetMenuKind::MenuBar);
  ownGearSets_->AttachTo(*gearSetPopUp_, GearSetMenuKind::PopUp);
  for (NumericEdit* gear : controls_.gearEdits) gear->SetGearSetMenu(gearSetPopUp_);
  controls_.finalEdit->SetExtraMenuItems({menu_.teethItem});
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (auto* edit = qobject_cast<NumericEdit*>(now);
        edit && (edit->Id() == FieldId::FinalEdit || GearOf(edit->Id()) != 0))
      teethField_ = edit->Id();
  });
  for (NumericEdit* size : {controls_.tsWidthEdit, controls_.tsAspectEdit, controls_.tsDiamEdit}) {
    connect(size, &NumericEdit::tyreNotationPasted, this, [size](const QString& ignored) {
      if (ignored.isEmpty()) return;
      QToolTip::showText(size->mapToGlobal(QPoint(0, size->height())),
                         QStringLiteral("The load index and speed rating %1 do not change the "
                                        "size.")
                             .arg(ignored),
                         size);
    });
  }

  // The ratio chart takes no input itself, so its menu is asked for on the area beneath it.
  chartPopUp_ = new QMenu(this);
  chartPopUp_->setObjectName(QStringLiteral("ChartPopUp"));
  chartPopUp_->addAction(menu_.gearChartItem);
  client->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(client, &QWidget::customContextMenuRequested, this, [this, client](const QPoint& pos) {
    if (controls_.chart->geometry().contains(pos)) chartPopUp_->popup(client->mapToGlobal(pos));
  });

  setupMenu_ = AddSetupMenus(menu_);
  setups_ = new SetupCommands(*this, logic_, seams_, setupMenu_);
  // The field in use is left before a setup replaces it, and the new inputs take the
  // first focus as at start-up.
  connect(setups_, &SetupCommands::aboutToOpen, this,
          [this] { controls_.calcBtn->setFocus(Qt::OtherFocusReason); });
  connect(setups_, &SetupCommands::opened, this, &TMainForm::SyncFromLogic);
  connect(setups_, &SetupCommands::comparisonChanged, this, &TMainForm::SyncComparison);
  connect(setups_, &SetupCommands::captionChanged, this, &TMainForm::SyncCaption);
  setups_->AcceptDropsOn(*this);
  setups_->SetCar(&car_);

  // The car's windows are built when first asked for; this keeps them in step.
  carWindows_ = new CarWindows(*this, logic_, car_, seams_, *setups_, [this] {
    return std::make_shared<const ratiokit::OwnGearSets>(
        GearSetsFile::Load(GearSetsFilePath(iniPath_.toStdString())).Sets());
  });
  connect(setups_, &SetupCommands::opened, carWindows_, &CarWindows::CarReplaced);
  connect(carWindows_, &CarWindows::useChosen, this, &TMainForm::UseFinalDrive);
  connect(carWindows_, &CarWindows::performanceComparisonChanged, this, &TMainForm::SyncComparison);
  connect(carWindows_, &CarWindows::carEdited, setups_, &SetupCommands::InputsChanged);

  ConnectControls();

  setMinimumSize(kMinimumClientSize);
  resize(kClientSize);
  if (QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm() {
  // The widgets outlive logic_, which is destroyed first.
  for (NumericEdit* edit : controls_.Edits()) edit->Detach();
  // The chart windows read logic_ and car_; they go before those do.
  delete gearChart_;
  delete carWindows_;
}

void TMainForm::ConnectControls() {
  connect(controls_.calcBtn, &QPushButton::clicked, this, &TMainForm::CalcBtnClick);
  connect(controls_.saveBtn, &QPushButton::clicked, this, &TMainForm::SaveBtnClick);
  connect(controls_.prnBtn, &QPushButton::clicked, this, &TMainForm::PrnBtnClick);
  connect(controls_.quitBtn, &QPushButton::clicked, this, &TMainForm::QuitBtnClick);
  connect(menu_.calcItem, &QAction::triggered, this, &TMainForm::TBCalcItemClick);
  connect(menu_.saveItem, &QAction::triggered, this, &TMainForm::SaveBtnClick);
  connect(menu_.copyReportItem, &QAction::triggered, this, &TMainForm::CopyReportClick);
  connect(menu_.printItem, &QAction::triggered, this, &TMainForm::PrnBtnClick);
  connect(menu_.previewItem, &QAction::triggered, this, &TMainForm::PrintPreviewClick);
  controls_.results->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(controls_.results, &QWidget::customContextMenuRequested, this,
          &TMainForm::ShowResultsMenu);
  connect(menu_.exitItem, &QAction::triggered, this, &TMainForm::QuitBtnClick);
  connect(menu_.aboutItem, &QAction::triggered, this, &TMainForm::AboutBtnClick);
  connect(menu_.helpItem, &QAction::triggered, this, &TMainForm::HelpItemClick);
  connect(menu_.gearChartItem, &QAction::triggered, this, &TMainForm::GearChartItemClick);
  for (int rows = kStandardGears; rows <= kMaxGears; ++rows) {
    connect(menu_.gearRowItems[static_cast<std::size_t>(rows - kStandardGears)],
            &QAction::triggered, this, [this, rows] { GearRowsClick(rows); });
  }
  connect(menu_.lowRangeItem, &QAction::triggered, this, &TMainForm::LowRangeItemClick);
  connect(menu_.teethItem, &QAction::triggered, this, &TMainForm::TeethItemClick);
  connect(menu_.tyreChangeItem, &QAction::triggered, this, &TMainForm::TyreChangeItemClick);
  connect(menu_.carEngineItem, &QAction::triggered, carWindows_, &CarWindows::CarEngineClick);
  connect(menu_.performanceItem, &QAction::triggered, carWindows_, &CarWindows::PerformanceClick);
  connect(menu_.bestFinalDriveItem, &QAction::triggered, carWindows_,
          &CarWindows::BestFinalDriveClick);
  connect(menu_.variantsItem, &QAction::triggered, carWindows_, &CarWindows::VariantsClick);
  connect(controls_.lowRangeCheck, &QCheckBox::clicked, this, &TMainForm::LowRangeCheckClick);
  for (int i = 0; i < 2; ++i) {
    connect(controls_.unitItems[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
            [this, i] { UnitItemClick(i); });
  }
  // Undo and Redo after leaving a field; in a field with edits of its own, the field's.
  for (NumericEdit* edit : controls_.Edits())
    connect(edit, &NumericEdit::leftEditStepWanted, this, &TMainForm::StepLeftEdit);
  for (const bool back : {true, false}) {
    auto* keys = new QShortcut(back ? QKeySequence::Undo : QKeySequence::Redo, this);
    connect(keys, &QShortcut::activated, this, [this, back] { StepLeftEdit(back); });
  }
  // QuitBtn is the window's cancel button.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, controls_.quitBtn, &QPushButton::click);
}

void TMainForm::FormCreate(const std::vector<std::string>& args) {
  try {
    ::ratiokit::FormCreate(logic_, args, iniPath_.toStdString(), RealFileSystem(), &car_);
  } catch (...) {
    SyncFromLogic();
    setups_->StartedUp();
    throw;
  }
  SyncFromLogic();
  setups_->StartedUp();
}

void TMainForm::SyncCaption() {
  // The marker follows the file's name while the open setup has unsaved changes.
  QString caption = QString::fromStdString(logic_.Caption());
  if (!setups_->SetupPath().isEmpty() && setups_->Modified()) caption += QLatin1Char('*');
  setWindowTitle(caption);
}

void TMainForm::SyncFromLogic() {
  SyncCaption();
  // The rows follow the inputs now held: a low-range row asked for before is not kept.
  lowRangeAsked_ = false;
  controls_.lowRangeCheck->setChecked(logic_.LowRangeOn());
  SyncRows();
  controls_.unitItems[static_cast<std::size_t>(logic_.UnitRadioGrpIndex())]->setChecked(true);
  SyncHints();
  if (logic_.CalcBtnActive())
    controls_.calcBtn->setFocus(Qt::OtherFocusReason);
  else
    controls_.finalEdit->setFocus(Qt::OtherFocusReason);
}

void TMainForm::SyncHints() {
  for (NumericEdit* edit : controls_.Edits()) edit->SyncHint();
  ShowTyreUnits(controls_, logic_.MetricUnits());
}

void TMainForm::CalcBtnClick() {
  // The comparison and the gear chart follow the report whichever way Calculate ends, a
  // fault included; B first, so that the chart draws the comparison as it now stands.
  struct Follow {
    TMainForm& form;
    ~Follow() {
      form.setups_->ReportChanged();
      if (form.gearChart_) form.gearChart_->Refresh();
      form.carWindows_->FormChanged();
    }
  } follow{*this};
  logic_.CalcBtnClick();
}

void TMainForm::TBCalcItemClick() {
  if (auto* edit = qobject_cast<NumericEdit*>(focusWidget())) edit->Commit();
  CalcBtnClick();
}

void TMainForm::StepLeftEdit(bool back) {
  const std::optional<FieldId> field = back ? logic_.UndoLeftEdit() : logic_.RedoLeftEdit();
  if (!field) {
    QApplication::beep();
    return;
  }
  FocusField(*field);
}

void TMainForm::SaveBtnClick() {
  const SaveDialogOptions options{QStringLiteral("Save data as..."), saveName_,
                                  QStringLiteral("txt"),
                                  QStringLiteral("Text files (*.txt);;All files (*)"), saveFolder_};
  const std::optional<QString> chosen = seams_.saveFile.ChooseFile(this, options);
  if (!chosen) return;
  const IoResult<> saved =
      SaveReport(QFile::encodeName(*chosen).toStdString(), logic_, setups_->Appendix());
  if (saved) {
    saveName_ = *chosen;
    saveFolder_ = QFileInfo(*chosen).absolutePath();
    saved_ = true;
    return;
  }
  // The failed path may be anywhere (even /proc, where the file dialog hangs): the next
  // dialog proposes the name in a folder known to work.
  saveName_ = QFileInfo(*chosen).fileName();
  if (!saved_) saveFolder_ = QDir::homePath();
  seams_.boxes.ShowError(this, QStringLiteral("Unable to write to %1: %2")
                                   .arg(*chosen, QString::fromLocal8Bit(saved.Reason().c_str())));
}

void TMainForm::CopyReportClick() {
  QGuiApplication::clipboard()->setText(QString::fromUtf8(ReportText(logic_, setups_->Appendix())));
}

void TMainForm::PrnBtnClick() {
  PrintModule().withPrinter(false, [this](QPrinter& printer) {
    if (seams_.print.Choose(this, printer))
      PrintReport(printer, logic_, PrintFont(), setups_->Appendix());
  });
}

void TMainForm::PrintPreviewClick() {
  PrintModule().withPreview(
      this,
      [this](QPrinter& target) { PrintReport(target, logic_, PrintFont(), setups_->Appendix()); },
      [this](QDialog& preview) {
        preview.setObjectName(QStringLiteral("PrintPreview"));
        seams_.modal.Run(preview);
      });
}

void TMainForm::ShowResultsMenu(const QPoint& viewportPos) {
  QMenu* menu = controls_.results->createStandardContextMenu(viewportPos);
  menu->setObjectName(QStringLiteral("ResultsMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addSeparator();
  menu->addAction(menu_.copyReportItem);
  MarkEveryItem(*menu);
  menu->popup(controls_.results->viewport()->mapToGlobal(viewportPos));
}

void TMainForm::QuitBtnClick() { close(); }

void TMainForm::AboutBtnClick() {
  // Built on first use rather than at start: most runs never open it. Created once, it is
  // only shown and hidden from then on, so it shows the same contents every time.
  if (aboutForm_ == nullptr) aboutForm_ = new TAboutForm(this);
  seams_.modal.Run(*aboutForm_);
}

void TMainForm::HelpItemClick() {
  if (help_ == nullptr) {
    const QString page = UserGuidePage();
    if (page.isEmpty()) {
      seams_.boxes.ShowError(
          this, QStringLiteral("The user guide is not installed beside %1")
                    .arg(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
      return;
    }
    help_ = new HelpWindow(page, this);
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void TMainForm::SyncComparison() {
  carWindows_->ComparisonChanged();
  // The comparison shows beside the report whenever B is there; a new B is brought to the
  // front, so that taking one always shows something. The run's figures of A and B follow
  // the table after one empty line.
  QStringList text = setups_->ComparisonText();
  if (const QStringList run = carWindows_->PerformanceComparison(); !run.isEmpty())
    text << QString() << run;
  // Files dropped on the new tabs open as setups, as anywhere else in the window.
  if (ShowComparisonPane(controls_, text, setups_->B() != shownB_))
    setups_->AcceptDropsOn(*controls_.resultsTabs);
  shownB_ = setups_->B();
  if (!gearChart_) return;
  ChartComparison chart;
  if (setups_->CurrentComparison()) {
    chart = {&setups_->B()->Form().Tables(), setups_->CurrentName().toStdString(),
             setups_->B()->Name()};
  }
  gearChart_->SetComparison(std::move(chart), text);
}

void TMainForm::GearChartItemClick() {
  const bool created = gearChart_ == nullptr;
  if (created) gearChart_ = new GearChartWindow(logic_, seams_, this);
  gearChart_->ShowBeside(*this);
  // After the first placement, which sets the opening size the table adds to.
  if (created) SyncComparison();
}

void TMainForm::GearSetClick(const GearSet& entry) {
  ApplyGearSet(logic_, entry);
  setups_->InputsChanged();
}

void TMainForm::GearRowsClick(int rows) {
  logic_.SetGearFieldCount(rows);
  // A count the form did not take leaves the item of the rows still shown checked.
  SyncRows();
}

void TMainForm::LowRangeItemClick(bool shown) {
  lowRangeAsked_ = shown;
  SyncRows();
  if (shown) controls_.lowRangeEdit->setFocus(Qt::OtherFocusReason);
}

void TMainForm::LowRangeCheckClick(bool on) { logic_.PickLowRange(on); }

void TMainForm::TeethItemClick() {
  // A row hidden since it was in use no longer counts as the field in use.
  const FieldId id =
      GearOf(teethField_) > logic_.GearFieldCount() ? FieldId::FinalEdit : teethField_;
  NumericEdit* field = controls_.Edits()[static_cast<std::size_t>(id)];
  // The field is left first, so the dialog starts from its text as formatted.
  if (auto* edit = qobject_cast<NumericEdit*>(focusWidget())) edit->Commit();
  const int gear = GearOf(id);
  const QString name = gear == 0 ? QStringLiteral("Final Drive")
                                 : QString::fromLatin1(GearOrdinal(gear)) + QStringLiteral(" Gear");
  TeethDialog dialog(name, logic_.Teeth(id), this);
  // Beside the field it fills.
  dialog.adjustSize();
  dialog.move(field->mapToGlobal(QPoint(field->width() + 8, 0)));
  seams_.modal.Run(dialog);
  if (dialog.result() != QDialog::Accepted) return;
  logic_.EnterTeeth(id, dialog.Pair());
  field->setFocus(Qt::OtherFocusReason);
}

void TMainForm::TyreChangeItemClick() {
  // A tyre typed and not yet left counts, as for Calculate.
  if (auto* edit = qobject_cast<NumericEdit*>(focusWidget())) edit->Commit();
  TyreChangeDialog dialog(logic_, this);
  seams_.modal.Run(dialog);
}

void TMainForm::SyncRows() {
  // Fields change while the window is still being built.
  if (controls_.lowRangeEdit == nullptr || menu_.lowRangeItem == nullptr) return;
  const bool lowRangeUsed = !logic_.LowRangeEdit().Empty() || logic_.LowRangeOn();
  const ExtraRows rows{logic_.GearFieldCount(), lowRangeAsked_ || lowRangeUsed};
  const int fewest = std::max(kStandardGears, logic_.HighestGivenGear());
  for (int n = kStandardGears; n <= kMaxGears; ++n) {
    QAction* item = menu_.gearRowItems[static_cast<std::size_t>(n - kStandardGears)];
    item->setChecked(n == rows.gearRows);
    item->setEnabled(n >= fewest);
  }
  menu_.lowRangeItem->setChecked(rows.lowRangeRow);
  menu_.lowRangeItem->setEnabled(!lowRangeUsed);
  if (rows.gearRows == rows_.gearRows && rows.lowRangeRow == rows_.lowRangeRow) return;
  // Taken before the new minimum, which may already stretch the window.
  const int height = this->height() + rows.Height() - rows_.Height();
  rows_ = rows;
  ShowExtraRows(controls_, rows_);
  setMinimumSize(kMinimumClientSize + QSize(0, rows_.Height()));
  resize(width(), height);
  ApplyResizeRules(controls_, size(), rows_);
}

void TMainForm::GearRowsChanged() { SyncRows(); }

void TMainForm::LowRangeChanged() {
  if (controls_.lowRangeCheck) controls_.lowRangeCheck->setChecked(logic_.LowRangeOn());
  SyncRows();
}

void TMainForm::UnitItemClick(int index) {
  logic_.PickUnitItem(index);
  SyncHints();
  setups_->InputsChanged();
  carWindows_->FormChanged();
}

void TMainForm::UseFinalDrive(const QString& finalDrive, const GearSet* gearSet) {
  if (!gearSet) {
    logic_.EnterField(FieldId::FinalEdit, finalDrive.toStdString());
    return;
  }
  logic_.PutGearSetAndFinalDrive(gearSet->name, GearTexts(*gearSet), finalDrive.toStdString());
  setups_->InputsChanged();
}

void TMainForm::ShowWarning(const std::string& text) {
  seams_.boxes.ShowWarning(this, QString::fromStdString(text));
}

void TMainForm::ChartClear() { controls_.chart->Clear(); }

void TMainForm::ChartAdd(double value, const std::string& label) {
  controls_.chart->Add(value, QString::fromStdString(label));
}

void TMainForm::ResultsClear() {
  // The fixed-pitch face comes with the first report: the empty view looks the same in any
  // font, and a run that never calculates never loads it.
  if (!reportFont_) {
    controls_.results->setFont(FixedPitchFont(12));
    reportFont_ = true;
  }
  controls_.results->clear();
  resultBlocks_ = 0;
}

void TMainForm::ResultsAppend(const std::string& line) {
  // The first line fills the empty document's one block; an empty first line must not
  // leave the next one in that block.
  QTextCursor cursor(controls_.results->document());
  cursor.movePosition(QTextCursor::End);
  if (resultBlocks_++ > 0) cursor.insertBlock();
  cursor.insertText(QString::fromStdString(line));
}

void TMainForm::ResultsCaretToStart() {
  controls_.results->moveCursor(QTextCursor::Start);
  controls_.results->ensureCursorVisible();
  controls_.results->horizontalScrollBar()->setValue(0);
}

void TMainForm::EnableSaveAndPrint() {
  controls_.saveBtn->setEnabled(true);
  controls_.prnBtn->setEnabled(true);
  for (QAction* item : {menu_.saveItem, menu_.copyReportItem, menu_.printItem, menu_.previewItem})
    item->setEnabled(true);
}

void TMainForm::FieldTextChanged(FieldId id) {
  // Fields change while the controls are still being built, before their widgets exist.
  if (NumericEdit* edit = controls_.Edits()[static_cast<std::size_t>(id)]) edit->ShowModelText();
  if (GearOf(id) != 0 || id == FieldId::LowRangeEdit) SyncRows();
  if (setups_ != nullptr) setups_->InputsChanged();
}

void TMainForm::FocusField(FieldId id) {
  if (NumericEdit* edit = controls_.Edits()[static_cast<std::size_t>(id)]) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
  }
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // An open setup is a document: its unsaved changes are asked about as opening another
  // setup asks, and Cancel keeps the window. Inputs typed without a setup open are kept in
  // the settings file as they always were, without a question.
  if (setups_ != nullptr && !setups_->SetupPath().isEmpty() && !setups_->MayReplaceInputs()) {
    event->ignore();
    return;
  }
  // A refused settings write is reported, and the window closes all the same: nobody is
  // kept from quitting.
  try {
    FormClose(logic_, iniPath_.toStdString(), RealFileSystem(), &car_);
  } catch (const std::exception& error) {
    seams_.boxes.ShowError(this, QString::fromUtf8(error.what()));
  }
  event->accept();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ApplyResizeRules(controls_, event->size(), rows_);
}

}  // namespace ratiokit
