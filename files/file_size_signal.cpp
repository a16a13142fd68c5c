#include "files/file_size_signal.h"

#include <csignal>

namespace ratiokit {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace ratiokit
