// The reference for the window's start-up figures in scripts/bench: an empty
// QMainWindow of RatioKit's client size, built with RatioKit's flags.
#include <QApplication>
#include <QMainWindow>
#include <chrono>

#include "app/first_frame_exit.h"

int main(int argc, char** argv) {
  const auto mainStart = std::chrono::steady_clock::now();
  QApplication app(argc, argv);
  const ratiokit::FirstFrameExit firstFrame(mainStart);
  QMainWindow window;
  window.resize(567, 477);
  window.show();
  return app.exec();
}
