// The main window's menu bar: File, Tools > Ratios and Gear Chart, and Help, with the item names
// the rest of the program and the tests look them up by, and the desktop's standard shortcuts.
#pragma once

#include <QKeySequence>
#include <QList>

class QAction;
class QMenu;
class QMenuBar;

namespace ratiokit {

struct MainMenu {
  QMenu* fileMenu = nullptr;
  QAction* calcItem = nullptr;
  QAction* saveItem = nullptr;
  QAction* copyReportItem = nullptr;
  QAction* printItem = nullptr;
  QAction* previewItem = nullptr;
  QAction* exitItem = nullptr;
  QMenu* toolMenu = nullptr;
  QMenu* ratioItem = nullptr;
  QAction* gearChartItem = nullptr;
  QMenu* helpMenu = nullptr;
  QAction* aboutItem = nullptr;
};

// The platform's keys for a standard command, the first shown in the menu; where the
// platform has none, `usual`.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key, QKeySequence usual);

// Fills `bar`; Save, Copy Report, Print and Print Preview start disabled. The caller connects
// the items and fills Ratios.
MainMenu BuildMainMenu(QMenuBar& bar);

}  // namespace ratiokit
