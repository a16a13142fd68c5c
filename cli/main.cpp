#include <iostream>

#include "cli/report_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return ratiokit::RunReportCommand(args, std::cout, std::cerr);
}
