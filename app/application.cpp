#include "app/application.h"

#include <exception>

#include "app/message_boxes.h"
#include "app/widgets/fonts.h"

namespace ratiokit {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // The window's font for the whole program: the hints are drawn in "MS Sans Serif" too, the
  // menus match the menu bar, and every line edit's first layout (made in the application's
  // font before it takes the window's) finds that face loaded already.
  setFont(DialogFont(11));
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
