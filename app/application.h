// The QApplication of RatioKit: the event boundary where an unchecked error of any handler
// ends that handler and is shown in the standard error box, and the program carries on.
#pragma once

#include <QApplication>

namespace ratiokit {

class MessageBoxes;

class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  // Where errors are shown; without boxes they go to the log.
  void SetMessageBoxes(MessageBoxes* boxes) { boxes_ = boxes; }
  void ShowError(const QString& message);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  MessageBoxes* boxes_ = nullptr;
};

}  // namespace ratiokit
