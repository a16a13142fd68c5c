#include "app/application.h"

#include <QThreadPool>
#include <exception>

#include "app/message_boxes.h"
#include "app/widgets/fonts.h"

namespace ratiokit {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // The window's font for the whole program: the hints are drawn in "MS Sans Serif" too, the
  // menus match the menu bar, and every line edit's first layout (made in the application's
  // font before it takes the window's) finds that face loaded already.
  setFont(DialogFont(11));
  // Qt's raster engine splits a fill of 96 rows or more into bands for the global thread
  // pool, and the first frame has one: the gradient of the results' scroll bar, which is
  // always shown. A thread per core, some 40 kB each, for so narrow a strip gains the
  // window nothing; RatioKit has no other work for the pool, and one helper draws the same
  // pixels.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
}

void Application::ShowError(const QString& message) {
  if (boxes_ == nullptr) {
    qWarning("%s.", qPrintable(message));
    return;
  }
  boxes_->ShowError(activeModalWidget() != nullptr ? activeModalWidget() : activeWindow(), message);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  }
  return false;
}

}  // namespace ratiokit
