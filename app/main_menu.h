// The main window's menu bar: File, Tools > Ratios and Gear Chart, and Help, with the item names
// the rest of the program and the tests look them up by.
#pragma once

class QAction;
class QMenu;
class QMenuBar;

namespace ratiokit {

struct MainMenu {
  QMenu* fileMenu = nullptr;
  QAction* calcItem = nullptr;
  QAction* saveItem = nullptr;
  QAction* printItem = nullptr;
  QAction* exitItem = nullptr;
  QMenu* toolMenu = nullptr;
  QMenu* ratioItem = nullptr;
  QAction* gearChartItem = nullptr;
  QMenu* helpMenu = nullptr;
  QAction* aboutItem = nullptr;
};

// Fills `bar`; Save and Print start disabled. The caller connects the items and fills Ratios.
MainMenu BuildMainMenu(QMenuBar& bar);

}  // namespace ratiokit
