#include "cli/batch.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "cli/fd_output.h"
#include "cli/messages.h"
#include "cli/session.h"
#include "cli/session_output.h"
#include "cli/shell_words.h"
#include "cli/stdin_copy.h"

namespace ratiokit {
namespace {

std::string LineLabel(int line) { return "line " + std::to_string(line) + ": "; }

}  // namespace

int RunBatch(const CommandLine& command, std::ostream& out, std::ostream& err, std::istream& in,
             FileSystem& files) {
  const bool fromStdin = command.batchFile == kStandardStream;
  std::ifstream file;
  if (!fromStdin) {
    file.open(command.batchFile, std::ios::binary);
    if (!file) {
      err << MessageLine({MessageKind::Usage, "--batch: cannot read '" + command.batchFile +
                                                  "': " + std::strerror(errno)})
          << '\n';
      return 2;
    }
  }
  std::istream& lines = fromStdin ? in : file;
  StdinCopy stdinCopy(in);
  const std::unique_ptr<SessionOutput> output =
      MakeSessionOutput(command.format, command.table, true);

  int status = 0;
  std::string record;
  output->Begin(record);
  int number = 0;
  for (std::string text; std::getline(lines, text);) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const ShellWords words = SplitShellWords(text);
    if (words.error.empty() && words.words.empty()) continue;
    try {
      if (!words.error.empty()) throw UsageError{words.error};
      const CommandLine line = ParseCommandLine(words.words, true, files);
      if (line.session.compare && command.format != OutputFormat::Text)
        throw UsageError{"--compare: the comparison is a text table, so only with --format text"};
      std::string settingsPath = line.session.settingsFile;
      if (settingsPath == kStandardStream) {
        if (fromStdin) throw UsageError{"--settings -: stdin carries the batch"};
        settingsPath = stdinCopy.Path();
      }
      // JSON and CSV records show the tables only, unless the line saves the report.
      Session session(command.format == OutputFormat::Text || !line.session.saveFiles.empty(),
                      files);
      session.Play(line.session, settingsPath);
      bool written = true;
      for (const std::string& path : line.session.saveFiles) {
        if (written) written = session.Save(path);
      }
      for (const ChartFile& chart : line.session.chartFiles) {
        if (written) written = session.WriteChart(chart);
      }
      output->Played(record, session, number);
      for (const Message& m : session.AllMessages())
        err << MessageLine(m, LineLabel(number)) << '\n';
      if (session.Status() != 0) status = 1;
    } catch (const UsageError& e) {
      const Message usage{MessageKind::Usage, e.message};
      output->Unplayable(record, usage, number);
      err << MessageLine(usage, LineLabel(number)) << '\n';
      status = 1;
    }
    out << record;
    record.clear();
    if (!out) break;
  }
  out << record;
  out.flush();
  if (!out) {
    err << "ratiokit-report: write error: " << WriteFailureReason(out) << '\n';
    return 1;
  }
  return status;
}

}  // namespace ratiokit
