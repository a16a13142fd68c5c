#include <unistd.h>

#include <iostream>

#include "cli/fd_output.h"
#include "cli/report_command.h"
#include "files/file_size_signal.h"

int main(int argc, char** argv) {
  ratiokit::IgnoreFileSizeSignal();
  // Our own stdout buffer keeps the reason of a failed write for the message.
  ratiokit::FdOutputBuffer stdoutBuffer(STDOUT_FILENO);
  std::ostream out(&stdoutBuffer);
  std::vector<std::string> args(argv + 1, argv + argc);
  return ratiokit::RunReportCommand(args, out, std::cerr, std::cin);
}
