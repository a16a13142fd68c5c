#include "app/own_gear_set_commands.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QVariant>

#include "app/own_gear_set_dialog.h"
#include "calc/main_form_logic.h"
#include "catalogue/gear_set_menu.h"
#include "settings/gear_sets_file.h"

namespace ratiokit {

namespace {

const QString kGearSetsFilters =
    QLatin1String(kGearSetsFilter) + QStringLiteral(";;") + QStringLiteral("All files (*)");

const char* const kAttached = "ratiokitOwnGearSets";

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Messages name files in the system's encoding; names of sets are UTF-8.
QString ShownPath(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }

// The box adds its own full stop.
QString WithoutFullStop(QString text) {
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

QAction* MakeItem(QWidget& window, const char* caption, const char* name) {
  auto* item = new QAction(QString::fromLatin1(caption), &window);
  item->setObjectName(QLatin1String(name));
  return item;
}

// "3 gear sets" or "1 gear set".
QString Counted(std::size_t n) {
  return QString::number(n) + (n == 1 ? QStringLiteral(" gear set") : QStringLiteral(" gear sets"));
}

}  // namespace

OwnGearSetCommands::OwnGearSetCommands(QWidget& window, MainFormLogic& logic, FormSeams seams,
                                       QString gearSetsFile,
                                       std::function<void(const GearSet&)> pick)
    : QObject(&window),
      window_(window),
      logic_(logic),
      seams_(seams),
      path_(std::move(gearSetsFile)),
      pick_(std::move(pick)),
      folder_(QFileInfo(path_).absolutePath()) {
  addItem_ = MakeItem(window_, "A&dd Current as Gear Set...", "AddGearSetItem");
  renameItem_ = MakeItem(window_, "&Rename Gear Set...", "RenameGearSetItem");
  deleteItem_ = MakeItem(window_, "&Delete Gear Set...", "DeleteGearSetItem");
  importItem_ = MakeItem(window_, "&Import Gear Sets...", "ImportGearSetsItem");
  exportItem_ = MakeItem(window_, "&Export Gear Sets...", "ExportGearSetsItem");
  connect(addItem_, &QAction::triggered, this, &OwnGearSetCommands::AddCurrentClick);
  connect(renameItem_, &QAction::triggered, this, &OwnGearSetCommands::RenameClick);
  connect(deleteItem_, &QAction::triggered, this, &OwnGearSetCommands::DeleteClick);
  connect(importItem_, &QAction::triggered, this, &OwnGearSetCommands::ImportClick);
  connect(exportItem_, &QAction::triggered, this, &OwnGearSetCommands::ExportClick);
}

void OwnGearSetCommands::AttachTo(QMenu& menu, GearSetMenuKind kind) {
  connect(&menu, &QMenu::aboutToShow, this, [this, &menu, kind] {
    if (menu.property(kAttached).toBool()) return;
    menu.setProperty(kAttached, true);
    menu.addSeparator();
    const GearSetMenuNode node = OwnGearSetMenu({});
    const bool bar = kind == GearSetMenuKind::MenuBar;
    // Its letter is one of TreeLetters().
    QString caption = QString::fromStdString(node.barCaption);
    caption.insert(caption.indexOf(QLatin1Char('y')), QLatin1Char('&'));
    QMenu* own = menu.addMenu(caption);
    own->setObjectName(QString::fromStdString(bar ? node.barName : node.popupName));
    own->menuAction()->setObjectName(own->objectName());
    connect(own, &QMenu::aboutToShow, this, [this, own, kind] { FillOwnMenu(*own, kind); });
    menu.addAction(addItem_);
  });
}

void OwnGearSetCommands::FillOwnMenu(QMenu& menu, GearSetMenuKind kind) {
  // The groups' submenus of the last filling go with their items.
  for (QMenu* group : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) group->deleteLater();
  menu.clear();
  const GearSetsFile file = GearSetsFile::Load(Local(path_));
  // The rows stay as long as the items that pick them.
  const auto rows = std::make_shared<const OwnGearSets>(file.Sets());
  if (const std::optional<std::string> error = file.ReadError()) {
    QAction* item = menu.addAction(QStringLiteral("&GearSets.ini cannot be read"));
    item->setToolTip(ShownPath(*error));
    item->setEnabled(false);
  } else if (rows->Rows().empty()) {
    menu.addAction(QStringLiteral("&No gear sets of your own yet"))->setEnabled(false);
  } else {
    const auto pick = [this, rows](const GearSet& entry) { pick_(entry); };
    // The commands under the sets keep their letters.
    AddGearSetNodes(menu, OwnGearSetMenu(rows->Rows()), kind, pick, QStringLiteral("rdie"));
  }
  menu.setToolTipsVisible(true);
  menu.addSeparator();
  menu.addAction(renameItem_);
  menu.addAction(deleteItem_);
  menu.addSeparator();
  menu.addAction(importItem_);
  menu.addAction(exportItem_);
  const bool any = !rows->Rows().empty();
  renameItem_->setEnabled(any);
  deleteItem_->setEnabled(any);
  exportItem_->setEnabled(any);
}

bool OwnGearSetCommands::Load(GearSetsFile& file) {
  file = GearSetsFile::Load(Local(path_));
  if (const std::optional<std::string> error = file.ReadError()) {
    seams_.boxes.ShowError(&window_, ShownPath(*error));
    return false;
  }
  return true;
}

bool OwnGearSetCommands::Saved(const GearSetsFile& file) {
  const GearSetsResult saved = file.Save();
  if (saved.Ok()) return true;
  seams_.boxes.ShowError(&window_, WithoutFullStop(ShownPath(saved.message)));
  return false;
}

void OwnGearSetCommands::AddCurrentClick() {
  GearSetsFile file;
  if (!Load(file)) return;
  const OwnGearSet adding = CurrentGearSet(logic_, {}, lastGroup_);
  if (adding.gears.empty()) {
    seams_.boxes.ShowWarning(&window_, QStringLiteral("Enter the gear ratios first: there are none "
                                                      "to keep as a gear set."));
    return;
  }
  OwnGearSetDialog dialog(OwnGearSetAction::Add, file.Sets(), adding, &window_);
  seams_.modal.Run(dialog);
  if (dialog.result() != QDialog::Accepted) return;
  const OwnGearSet set = dialog.Result();
  file.Put(set);
  if (Saved(file)) lastGroup_ = set.group;
}

void OwnGearSetCommands::RenameClick() {
  GearSetsFile file;
  if (!Load(file) || file.Sets().empty()) return;
  OwnGearSetDialog dialog(OwnGearSetAction::Rename, file.Sets(), {}, &window_);
  seams_.modal.Run(dialog);
  if (dialog.result() != QDialog::Accepted) return;
  file.Replace(dialog.Chosen(), dialog.Result());
  (void)Saved(file);
}

void OwnGearSetCommands::DeleteClick() {
  GearSetsFile file;
  if (!Load(file) || file.Sets().empty()) return;
  OwnGearSetDialog dialog(OwnGearSetAction::Delete, file.Sets(), {}, &window_);
  seams_.modal.Run(dialog);
  if (dialog.result() != QDialog::Accepted) return;
  file.Remove(dialog.Chosen());
  (void)Saved(file);
}

void OwnGearSetCommands::ImportClick() {
  const std::optional<QString> chosen = seams_.openFile.ChooseFile(
      &window_, {QStringLiteral("Import Gear Sets"), kGearSetsFilters, folder_});
  if (!chosen) return;
  folder_ = QFileInfo(*chosen).absolutePath();
  const ImportedGearSets imported = ReadGearSetFile(Local(*chosen));
  if (!imported.message.empty()) {
    seams_.boxes.ShowError(&window_, ShownPath(imported.message));
    return;
  }
  GearSetsFile file;
  if (!Load(file)) return;
  const std::vector<std::string> clashes = ClashingGearSetNames(file.Sets(), imported.sets);
  bool replace = false;
  if (!clashes.empty()) {
    QStringList names;
    for (const std::string& name : clashes) names << QString::fromStdString(name);
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Import Gear Sets"),
                    QStringLiteral("You have other gear sets of these names: %1. Replace yours "
                                   "with the imported ones?")
                        .arg(names.join(QStringLiteral(", "))),
                    QMessageBox::NoButton, &window_);
    ask.setObjectName(QStringLiteral("ImportClashBox"));
    QPushButton* replaceButton = ask.addButton(QStringLiteral("&Replace"), QMessageBox::AcceptRole);
    replaceButton->setObjectName(QStringLiteral("ReplaceButton"));
    ask.addButton(QStringLiteral("&Keep Mine"), QMessageBox::RejectRole)
        ->setObjectName(QStringLiteral("KeepButton"));
    ask.addButton(QMessageBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    ask.setDefaultButton(replaceButton);
    seams_.modal.Run(ask);
    if (ask.clickedButton() == nullptr ||
        ask.clickedButton()->objectName() == QLatin1String("CancelButton"))
      return;
    replace = ask.clickedButton() == replaceButton;
  }
  const GearSetMerge merge = PlanGearSetMerge(file.Sets(), imported.sets, replace);
  file.PutAll(merge.toPut);
  if (!merge.toPut.empty() && !Saved(file)) return;
  QStringList told;
  told << QStringLiteral("%1 added").arg(Counted(merge.added.size()));
  if (!merge.replaced.empty())
    told << QStringLiteral("%1 replaced").arg(Counted(merge.replaced.size()));
  if (!merge.kept.empty())
    told << QStringLiteral("%1 of yours kept").arg(Counted(merge.kept.size()));
  if (!merge.alreadyThere.empty())
    told << QStringLiteral("%1 you had already").arg(Counted(merge.alreadyThere.size()));
  QString text = QStringLiteral("From %1: %2.")
                     .arg(QFileInfo(*chosen).fileName(), told.join(QStringLiteral(", ")));
  for (const std::string& problem : imported.problems)
    text += QStringLiteral("\nLeft out: ") + QString::fromStdString(problem);
  seams_.boxes.ShowInformation(&window_, text);
}

void OwnGearSetCommands::ExportClick() {
  GearSetsFile file;
  if (!Load(file)) return;
  if (file.Sets().empty()) {
    seams_.boxes.ShowWarning(&window_,
                             QStringLiteral("You have no gear sets of your own to export."));
    return;
  }
  const std::optional<QString> chosen = seams_.saveFile.ChooseFile(
      &window_, {QStringLiteral("Export Gear Sets"), QStringLiteral("My Gear Sets.ini"),
                 QStringLiteral("ini"), kGearSetsFilters, folder_});
  if (!chosen) return;
  folder_ = QFileInfo(*chosen).absolutePath();
  const GearSetsResult exported = ExportGearSets(Local(*chosen), file.Sets());
  if (!exported.Ok()) seams_.boxes.ShowError(&window_, ShownPath(exported.message));
}

}  // namespace ratiokit
