#include "app/application.h"

#include <exception>

#include "app/message_boxes.h"

namespace ratiokit {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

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
