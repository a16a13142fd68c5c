// The reference for the window's start-up instructions and memory in scripts/bench: a
// stock Qt window with the same kinds and number of controls as RatioKit's (a menu bar with
// three menus, 14 labels, 17 line edits, two group boxes, two radio buttons, four push
// buttons and a plain text view), all in the default font, built with RatioKit's flags.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>

#include "app/first_frame_exit.h"

int main(int argc, char** argv) {
  const auto mainStart = std::chrono::steady_clock::now();
  QApplication app(argc, argv);
  const ratiokit::FirstFrameExit firstFrame(mainStart);
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
  for (const char* item : {"&Calculate", "&Save...", "&Print...", "E&xit"})
    file->addAction(QString::fromLatin1(item));
  window.menuBar()->addMenu(QStringLiteral("&Tools"))->addMenu(QStringLiteral("&Ratios"));
  window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About..."));

  auto* client = new QWidget(&window);
  window.setCentralWidget(client);
  for (int i = 0; i < 14; ++i) {
    auto* label = new QLabel(QStringLiteral("Label %1:").arg(i + 1), client);
    label->move(10 + (i / 7) * 180, 10 + (i % 7) * 30);
  }
  for (int i = 0; i < 17; ++i) {
    auto* edit = new QLineEdit(QString::number(1.5 + i, 'f', 3), client);
    edit->setGeometry(90 + (i / 7) * 180, 6 + (i % 7) * 30, 56, 21);
  }
  auto* tyres = new QGroupBox(QStringLiteral("Tyres"), client);
  tyres->setGeometry(380, 10, 150, 100);
  auto* units = new QGroupBox(QStringLiteral("Units"), client);
  units->setGeometry(12, 400, 141, 41);
  (new QRadioButton(QStringLiteral("&Metric"), units))->setGeometry(6, 17, 64, 18);
  (new QRadioButton(QStringLiteral("&Imperial"), units))->setGeometry(72, 17, 64, 18);
  int left = 240;
  for (const char* caption : {"Calculate", "Save", "Print", "Quit"}) {
    (new QPushButton(QString::fromLatin1(caption), client))->setGeometry(left, 412, 75, 25);
    left += 80;
  }
  auto* results = new QPlainTextEdit(client);
  results->setReadOnly(true);
  results->setGeometry(10, 236, 546, 163);

  window.resize(567, 477);
  window.show();
  return app.exec();
}
