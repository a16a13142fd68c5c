#include "app/main_menu.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace ratiokit {

namespace {

QMenu* AddMenu(QWidget& parent, const char* caption, const char* name) {
  QMenu* menu = nullptr;
  if (auto* bar = qobject_cast<QMenuBar*>(&parent))
    menu = bar->addMenu(QString::fromLatin1(caption));
  else
    menu = static_cast<QMenu&>(parent).addMenu(QString::fromLatin1(caption));
  menu->setObjectName(QLatin1String(name));
  menu->menuAction()->setObjectName(QLatin1String(name));
  return menu;
}

QAction* AddItem(QMenu& menu, const char* caption, const char* name, bool enabled = true) {
  QAction* item = menu.addAction(QString::fromLatin1(caption));
  item->setObjectName(QLatin1String(name));
  item->setEnabled(enabled);
  return item;
}

}  // namespace

MainMenu BuildMainMenu(QMenuBar& bar) {
  bar.setObjectName(QStringLiteral("Menu"));
  MainMenu m;
  m.fileMenu = AddMenu(bar, "&File", "TBFileMenu");
  m.calcItem = AddItem(*m.fileMenu, "&Calculate", "TBCalcItem");
  m.saveItem = AddItem(*m.fileMenu, "&Save...", "TBSaveItem", false);
  m.printItem = AddItem(*m.fileMenu, "&Print...", "TBPrintItem", false);
  m.exitItem = AddItem(*m.fileMenu, "E&xit", "TBExitItem");
  m.toolMenu = AddMenu(bar, "&Tools", "TBToolMenu");
  m.ratioItem = AddMenu(*m.toolMenu, "&Ratios", "TBRatioItem");
  m.gearChartItem = AddItem(*m.toolMenu, "Gear Chart", "TBGearChartItem");
  m.gearChartItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  m.helpMenu = AddMenu(bar, "&Help", "TBHelpMenu");
  m.aboutItem = AddItem(*m.helpMenu, "&About...", "TBAboutItem");
  return m;
}

}  // namespace ratiokit
