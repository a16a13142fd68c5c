#include "app/display_guard.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ratiokit {
namespace {

struct HeldMessage {
  QtMsgType type;
  std::string file, function, category;
  int line;
  QString text;
};

std::vector<HeldMessage>& Held() {
  static std::vector<HeldMessage> held;
  return held;
}

std::string Text(const char* text) { return text ? text : ""; }

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Qt aborts once this returns; no window could come of this start anyway.
    std::fputs(NoDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")).c_str(),
               stderr);
    std::_Exit(1);
  }
  Held().push_back({type, Text(context.file), Text(context.function), Text(context.category),
                    context.line, text});
}

}  // namespace

std::string NoDisplayMessage(const char* display, const char* waylandDisplay) {
  const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
  if (set(waylandDisplay))
    return "ratiokit: cannot open the display WAYLAND_DISPLAY=" + std::string(waylandDisplay) +
           " (is its compositor running?)\n";
  if (set(display))
    return "ratiokit: cannot open the display DISPLAY=" + std::string(display) +
           " (is its server running?)\n";
  return kNoDisplayMessage;
}

DisplayGuard::DisplayGuard() { qInstallMessageHandler(HoldMessage); }

void DisplayGuard::Release() {
  if (released_) return;
  released_ = true;
  qInstallMessageHandler(nullptr);
  for (const HeldMessage& m : Held()) {
    const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                     m.function.empty() ? nullptr : m.function.c_str(),
                                     m.category.empty() ? nullptr : m.category.c_str());
    qt_message_output(m.type, context, m.text);
  }
  Held().clear();
}

}  // namespace ratiokit
