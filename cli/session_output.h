// How sessions reach stdout: the text report, a JSON object or CSV rows; in a batch, one
// record per line with the line's number.
#pragma once

#include <memory>
#include <string>

#include "cli/command_line.h"
#include "cli/messages.h"
#include "cli/session.h"

namespace ratiokit {

class SessionOutput {
 public:
  virtual ~SessionOutput() = default;
  // What comes before the first record (CSV's header row).
  virtual void Begin(std::string& out) { (void)out; }
  // A played session; `line` is its batch line, 0 for the command's own session.
  virtual void Played(std::string& out, const Session& session, int line) = 0;
  // A batch line that could not be played at all.
  virtual void Unplayable(std::string& out, const Message& usage, int line) = 0;
};

// `batch`: the records of a batch (CSV's header then has the line columns).
std::unique_ptr<SessionOutput> MakeSessionOutput(OutputFormat format, CsvTable table, bool batch);

}  // namespace ratiokit
