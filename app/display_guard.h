// The window's start without a display to open. Qt reports that as a fatal error, with a
// paragraph about its platform plugins, and aborts; RatioKit says what to do in one line
// and exits with status 1.
#pragma once

#include <string>

namespace ratiokit {

inline constexpr const char* kNoDisplayMessage =
    "ratiokit: cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)\n";

// The line for a start that found no display: kNoDisplayMessage when neither variable is
// set, else the display named, whose server is then what is missing.
std::string NoDisplayMessage(const char* display, const char* waylandDisplay);

// While it lives (around the making of the QApplication), Qt's messages are held back: a
// fatal one prints NoDisplayMessage() and ends the program; the others go out as Qt would
// have written them once Release() is called or the guard goes.
class DisplayGuard {
 public:
  DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;
  ~DisplayGuard() { Release(); }

  void Release();

 private:
  bool released_ = false;
};

}  // namespace ratiokit
