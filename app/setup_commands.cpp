#include "app/setup_commands.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTime>
#include <QUrl>
#include <QWidget>

#include "calc/main_form_logic.h"
#include "files/file_system.h"
#include "settings/setup_file.h"
#include "settings/start_up.h"

namespace ratiokit {

namespace {

const QString kSetupFilters =
    QLatin1String(kSetupFilter) + QStringLiteral(";;") + QStringLiteral("All files (*)");

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString Shown(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }

// The box adds its own full stop.
QString WithoutFullStop(QString text) {
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

// The one local file a drag carries, or nothing.
QString DraggedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().constFirst();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

SetupCommands::SetupCommands(QWidget& window, MainFormLogic& logic, FormSeams seams, SetupMenu menu)
    : QObject(&window), window_(window), logic_(logic), seams_(seams), menu_(menu) {
  connect(menu_.openItem, &QAction::triggered, this, &SetupCommands::OpenSetupClick);
  connect(menu_.saveItem, &QAction::triggered, this, &SetupCommands::SaveSetupClick);
  connect(menu_.saveAsItem, &QAction::triggered, this, &SetupCommands::SaveSetupAsClick);
  connect(menu_.compareItem, &QAction::triggered, this, &SetupCommands::CompareWithSetupClick);
  connect(menu_.holdItem, &QAction::triggered, this, &SetupCommands::HoldForComparisonClick);
  connect(menu_.clearItem, &QAction::triggered, this, &SetupCommands::ClearComparisonClick);
  FillRecentMenu();
}

SetupCommands::~SetupCommands() = default;

void SetupCommands::SetRecentStore(const QString& path) {
  recent_ = RecentSetups(path);
  FillRecentMenu();
}

void SetupCommands::AcceptDropsOn(QWidget& widget) {
  widget.setAcceptDrops(true);
  widget.installEventFilter(this);
  for (QWidget* child : widget.findChildren<QWidget*>()) child->installEventFilter(this);
}

bool SetupCommands::eventFilter(QObject* watched, QEvent* event) {
  // Only a drag of one local file is taken; text dropped into a field stays the field's.
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (DraggedFile(drag->mimeData()).isEmpty()) break;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString file = DraggedFile(drop->mimeData());
      if (file.isEmpty()) break;
      drop->acceptProposedAction();
      OpenSetupFile(file);
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

QString SetupCommands::SetupFolder() const {
  return lastSetup_.isEmpty() ? QDir::homePath() : QFileInfo(lastSetup_).absolutePath();
}

void SetupCommands::StartedUp() {
  document_.Take(logic_, car_);
  comparison_.Named(comparison_.Name());
  InputsChanged();
}

void SetupCommands::InputsChanged() {
  // A setup being opened changes many fields; its opening tells the change once done.
  if (opening_) return;
  const bool modified = document_.ChangedIn(logic_, car_);
  if (modified != modified_) {
    modified_ = modified;
    emit captionChanged();
  }
  // A's label is part of the comparison, which is made again when the label changes.
  if (comparison_.InputsChanged()) ComparisonChanged();
}

bool SetupCommands::Modified() const { return modified_; }

bool SetupCommands::MayReplaceInputs() {
  InputsChanged();
  if (!modified_) return true;
  const QString text = lastSetup_.isEmpty()
                           ? QStringLiteral("The inputs have changed. Save them as a setup first?")
                           : QStringLiteral("The setup %1 has changed. Save the changes first?")
                                 .arg(QFileInfo(lastSetup_).fileName());
  switch (seams_.boxes.AskToSave(&window_, text)) {
    case SaveChoice::Save:
      return SaveSetupClick();
    case SaveChoice::Discard:
      return true;
    case SaveChoice::Cancel:
      break;
  }
  return false;
}

void SetupCommands::OpenSetupClick() {
  // Asked before the dialog, as desktop programs do: the user decides first what happens
  // to the changes, then which file to open.
  if (!MayReplaceInputs()) return;
  const std::optional<QString> chosen = seams_.openFile.ChooseFile(
      &window_, {QStringLiteral("Open Setup"), kSetupFilters, SetupFolder()});
  if (chosen) OpenSetupFileAsIs(*chosen);
}

bool SetupCommands::OpenSetupFile(const QString& path) {
  if (!MayReplaceInputs()) return false;
  return OpenSetupFileAsIs(path);
}

bool SetupCommands::OpenSetupFileAsIs(const QString& path) {
  emit aboutToOpen();
  opening_ = true;
  const SetupResult result = OpenSetup(logic_, Local(path), RealFileSystem(), car_);
  opening_ = false;
  if (!result.Ok()) {
    seams_.boxes.ShowError(&window_, Shown(result.message));
    recent_.Remove(path);
    FillRecentMenu();
    return false;
  }
  lastSetup_ = path;
  document_.Take(logic_, car_);
  comparison_.Named(result.name);
  recent_.Add(path);
  FillRecentMenu();
  emit opened();
  // The report is gone with the old inputs, and so is the comparison.
  ReportChanged();
  InputsChanged();
  emit captionChanged();
  return true;
}

bool SetupCommands::SaveSetupClick() {
  if (lastSetup_.isEmpty()) return SaveSetupAsClick();
  // In place, under the name the setup already has.
  return SaveSetupTo(lastSetup_, comparison_.Name());
}

bool SetupCommands::SaveSetupAsClick() {
  const QString initial =
      lastSetup_.isEmpty() ? QStringLiteral("Setup.ini") : QFileInfo(lastSetup_).fileName();
  const SaveDialogOptions options{QStringLiteral("Save Setup As"), initial, QStringLiteral("ini"),
                                  kSetupFilters, SetupFolder()};
  const std::optional<QString> chosen = seams_.saveFile.ChooseFile(&window_, options);
  if (!chosen) return false;
  return SaveSetupTo(*chosen, BaseNameOf(Local(*chosen)));
}

bool SetupCommands::SaveSetupTo(const QString& file, const std::string& name) {
  const std::string path = Local(file);
  const SetupResult result = SaveSetup(logic_, path, name, RealFileSystem(), car_);
  if (!result.Ok()) {
    seams_.boxes.ShowError(&window_, Shown(result.message));
    return false;
  }
  lastSetup_ = file;
  document_.Take(logic_, car_);
  // A's name may be new; the comparison shows it.
  comparison_.Named(result.name);
  recent_.Add(file);
  FillRecentMenu();
  logic_.NameCaption(FileNameOf(path));
  InputsChanged();
  ComparisonChanged();
  emit captionChanged();
  return true;
}

void SetupCommands::CompareWithSetupClick() {
  const std::optional<QString> chosen = seams_.openFile.ChooseFile(
      &window_, {QStringLiteral("Compare With Setup"), kSetupFilters, SetupFolder()});
  if (chosen) CompareWithSetupFile(*chosen);
}

bool SetupCommands::CompareWithSetupFile(const QString& path) {
  const IoResult<SetupFile> setup = ReadSetupFile(Local(path));
  if (!setup) {
    seams_.boxes.ShowError(&window_,
                           QStringLiteral("Unable to open %1: %2")
                               .arg(QFileInfo(path).absoluteFilePath(), Shown(setup.Reason())));
    return false;
  }
  std::string message;
  std::unique_ptr<SecondSetup> b =
      SecondSetup::LoadIn(setup.Value(), logic_.MetricUnits(), message);
  if (!b) {
    seams_.boxes.ShowError(
        &window_, QStringLiteral("Unable to compare with %1: %2")
                      .arg(QFileInfo(path).absoluteFilePath(), WithoutFullStop(Shown(message))));
    return false;
  }
  // A car value of B's the model cannot take is left out, and told as the command tells it.
  std::vector<LeftOut> leftOut;
  b->Car(leftOut);
  TakeB(std::move(b));
  if (!leftOut.empty())
    seams_.boxes.ShowError(&window_,
                           Shown(LeftOutMessage(leftOut, AbsolutePath(setup.Value().path))));
  return true;
}

void SetupCommands::HoldForComparisonClick() {
  if (logic_.Tables().Empty()) return;
  const QString name =
      QStringLiteral("Held ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
  // From now on A is told apart from what was held.
  const std::string message = comparison_.Hold(name.toStdString());
  if (!message.empty()) {
    seams_.boxes.ShowError(
        &window_,
        QStringLiteral("Unable to hold for comparison: %1").arg(WithoutFullStop(Shown(message))));
    return;
  }
  ComparisonChanged();
}

void SetupCommands::ClearComparisonClick() {
  comparison_.ClearB();
  ComparisonChanged();
}

void SetupCommands::TakeB(std::unique_ptr<SecondSetup> b) {
  comparison_.TakeB(std::move(b));
  ComparisonChanged();
}

void SetupCommands::ReportChanged() {
  comparison_.ReportChanged();
  ComparisonChanged();
}

void SetupCommands::ComparisonChanged() {
  UpdateItems();
  emit comparisonChanged();
}

QString SetupCommands::CurrentName() const {
  return QString::fromStdString(comparison_.CurrentName());
}

ReportAppendix SetupCommands::Appendix() const { return comparison_.Appendix(); }

QStringList SetupCommands::ComparisonText() const {
  QStringList lines;
  for (const std::string& line : comparison_.Text()) lines << QString::fromStdString(line);
  return lines;
}

void SetupCommands::UpdateItems() {
  menu_.holdItem->setEnabled(!logic_.Tables().Empty());
  menu_.clearItem->setEnabled(comparison_.B() != nullptr);
}

void SetupCommands::FillRecentMenu() {
  QMenu& menu = *menu_.recentMenu;
  // Deleted later: the item that opened a setup is still running when the list changes.
  for (QAction* item : menu.actions()) {
    menu.removeAction(item);
    item->deleteLater();
  }
  const QStringList& files = recent_.Files();
  if (files.isEmpty()) {
    menu.addAction(QStringLiteral("(&none)"))->setEnabled(false);
    return;
  }
  for (int i = 0; i < files.size(); ++i) {
    const QString file = files[i];
    QAction* item =
        menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(file).fileName()));
    item->setToolTip(file);
    connect(item, &QAction::triggered, this, [this, file] { OpenSetupFile(file); });
  }
}

}  // namespace ratiokit
