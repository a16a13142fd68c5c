#include "app/tool_window.h"

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ratiokit {

void ShowToolWindow(QWidget& window, const QWidget& mainWindow, QPoint preferred, bool& placed) {
  if (!placed) {
    placed = true;
    QPoint at = preferred;
    if (const QScreen* screen = mainWindow.screen()) {
      // The window as it will stand once shown: its layout may ask for more than the size it
      // was given, and the window manager frames it as it framed the main window.
      const QRect inner = mainWindow.geometry();
      const QRect outer = mainWindow.frameGeometry();
      const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                           outer.right() - inner.right(), outer.bottom() - inner.bottom());
      const QRect room = screen->availableGeometry().marginsRemoved(frame);
      const QSize wanted = window.size().expandedTo(window.minimumSizeHint());
      window.resize(std::min(wanted.width(), room.width()),
                    std::min(wanted.height(), room.height()));
      // The frame's top left corner is what `move` places.
      at.setX(std::clamp(at.x(), room.left() - frame.left(),
                         std::max(room.left(), room.right() + 1 - window.width()) - frame.left()));
      at.setY(std::clamp(at.y(), room.top() - frame.top(),
                         std::max(room.top(), room.bottom() + 1 - window.height()) - frame.top()));
    }
    window.move(at);
  }
  window.show();
  window.raise();
  window.activateWindow();
}

QAction* AddToolItem(QMenu& menu, const char* caption, const char* name, QKeySequence keys) {
  QAction* item = menu.addAction(QString::fromLatin1(caption));
  item->setObjectName(QLatin1String(name));
  item->setShortcut(keys);
  return item;
}

}  // namespace ratiokit
