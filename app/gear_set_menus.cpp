#include "app/gear_set_menus.h"

#include <QMenu>

#include "catalogue/gear_set_menu.h"

namespace ratiokit {

namespace {

void AddChildren(QMenu& menu, const GearSetMenuNode& node, GearSetMenuKind kind,
                 const std::function<void(const GearSet&)>& pick) {
  const bool bar = kind == GearSetMenuKind::MenuBar;
  for (const GearSetMenuNode& child : node.children) {
    const QString caption = QString::fromStdString(bar ? child.barCaption : child.popupCaption);
    const QString name = QString::fromStdString(bar ? child.barName : child.popupName);
    if (child.entry == nullptr) {
      QMenu* submenu = menu.addMenu(caption);
      submenu->setObjectName(name);
      submenu->menuAction()->setObjectName(name);
      AddChildren(*submenu, child, kind, pick);
      continue;
    }
    QAction* leaf = menu.addAction(caption);
    leaf->setObjectName(name);
    const GearSet* entry = child.entry;
    QObject::connect(leaf, &QAction::triggered, &menu, [pick, entry] { pick(*entry); });
  }
}

}  // namespace

void FillGearSetMenu(QMenu& menu, GearSetMenuKind kind,
                     const std::function<void(const GearSet&)>& pick) {
  AddChildren(menu, GearSetMenuTree(), kind, pick);
}

}  // namespace ratiokit
