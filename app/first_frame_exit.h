// The start-up probe of scripts/bench: with RATIOKIT_EXIT_AFTER_FIRST_FRAME set, the
// program ends right after its first frame and writes to stderr how long that took
// from the start of main(). RatioKit and the empty reference window share it, so
// both are timed the same way.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace ratiokit {

class FirstFrameExit : public QObject {
 public:
  explicit FirstFrameExit(std::chrono::steady_clock::time_point mainStart) : mainStart_(mainStart) {
    if (qEnvironmentVariableIsSet("RATIOKIT_EXIT_AFTER_FIRST_FRAME"))
      QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      // Queued behind the paint, so the frame has been flushed to the screen.
      QTimer::singleShot(0, this, [this] {
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - mainStart_;
        std::fprintf(stderr, "first frame after %.3f ms\n", elapsed.count());
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::chrono::steady_clock::time_point mainStart_;
  bool painted_ = false;
};

}  // namespace ratiokit
