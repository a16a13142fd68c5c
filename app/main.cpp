#include <QStringList>
#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/first_frame_exit.h"
#include "app/form_seams.h"
#include "app/main_form.h"
#include "app/widgets/about_form.h"

int main(int argc, char** argv) {
  const auto mainStart = std::chrono::steady_clock::now();
  ratiokit::Application app(argc, argv);
  const ratiokit::FirstFrameExit firstFrame(mainStart);
  app.setApplicationName(QStringLiteral("RatioKit"));
  ratiokit::QtFormSeams seams;
  app.SetMessageBoxes(&seams.boxes);

  ratiokit::TMainForm form(
      seams.Seams(), QCoreApplication::applicationDirPath() + QStringLiteral("/RatioKit.ini"));
  try {
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    std::vector<std::string> args;
    for (const QString& argument : arguments) args.push_back(argument.toStdString());
    form.FormCreate(args);
  } catch (const std::exception& error) {
    // As at any event: the box, then the program carries on with what start-up had set.
    app.ShowError(QString::fromUtf8(error.what()));
  }
  ratiokit::TAboutForm about;
  about.hide();
  form.SetAboutForm(&about);
  form.show();
  return app.exec();
}
