// --batch: each line of a file (or stdin) is one session's options, run from a fresh
// start as a command of its own would run, its record written in the chosen format.
#pragma once

#include <istream>
#include <ostream>

#include "cli/command_line.h"

namespace ratiokit {

// Returns the exit status: 0 when every line gave a complete report, 1 when any line was
// refused, failed or was a usage error, or stdout could not be written; 2 when the batch
// itself could not be read.
int RunBatch(const CommandLine& command, std::ostream& out, std::ostream& err, std::istream& in,
             FileSystem& files);

}  // namespace ratiokit
