// ratiokit-report's arguments from any bytes: NUL separates the arguments. The values of
// --settings and --compare are taken as the bytes of a settings and a setup file and the
// values of --save and --chart are replaced by a report file and a chart file, all in
// memory, so a run touches nothing on the disk; a batch, whose lines could name any file,
// is not run, nor a search. The exit status and the two streams must keep to the
// command's contract. A shortened option is read as the command reads it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/report_command.h"
#include "files/memory_file_system.h"

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& out, const std::string& err) {
  std::fprintf(stderr, "command contract broken: %s\n--- stdout\n%s--- stderr\n%s", what.c_str(),
               out.c_str(), err.c_str());
  std::abort();
}

std::size_t CountLines(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text) n += c == '\n';
  return n;
}

// The files a full report must leave, as the command reads the line: a value may look
// like an option ("--chart --save=x" draws the chart into a file named "--save=x"). The
// run writes only the report and the chart, so the line reads the same after it; it is
// read only for a full report, since the suggestions for an unknown gear set, the costliest
// part of reading a line, come with usage errors.
std::vector<std::string> FilesToLeave(const std::vector<std::string>& args,
                                      ratiokit::FileSystem& files, const std::string& out,
                                      const std::string& err) {
  std::vector<std::string> written;
  try {
    const ratiokit::CommandLine line = ratiokit::ParseCommandLine(args, false, files);
    for (const std::string& path : line.session.saveFiles)
      if (path != ratiokit::kStandardStream) written.push_back(path);
    for (const ratiokit::ChartFile& file : line.session.chartFiles)
      if (file.path != ratiokit::kStandardStream) written.push_back(file.path);
    for (const ratiokit::SetupSave& setup : line.session.setupFiles)
      if (setup.path != ratiokit::kStandardStream) written.push_back(setup.path);
  } catch (const ratiokit::UsageError&) {
    Fail("a full report from a line that is a usage error", out, err);
  }
  return written;
}

// The long option an argument names, a shortened one too; "" for none or several.
std::string OptionOf(const std::string& arg) {
  if (arg.size() <= 2 || arg.rfind("--", 0) != 0) return "";
  const std::string typed = arg.substr(0, arg.find('='));
  std::string found;
  for (const std::string& name : ratiokit::LongOptionNames()) {
    if (name == typed) return name;
    if (name.rfind(typed, 0) == 0) found = found.empty() ? name : "?";
  }
  return found == "?" ? "" : found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ratiokit::MemoryFileSystem files;
  const std::string settings = "/fuzz/settings.ini";
  const std::string compared = "/fuzz/compared.ini";
  const std::string saved = "/fuzz/report.txt";
  const std::string chart = "/fuzz/chart.svg";
  const std::string setup = "/fuzz/setup.ini";

  std::vector<std::string> given;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t from = 0; from <= bytes.size();) {
    std::size_t at = bytes.find('\0', from);
    if (at == std::string::npos) at = bytes.size();
    given.push_back(bytes.substr(from, at - from));
    from = at + 1;
  }
  // Each chart and save costs a whole file: past the second of each, an input only grows
  // slower, so the others are dropped with their values.
  std::vector<std::string> args;
  bool printsReport = true;
  int charts = 0, saves = 0;
  // The file option whose value comes next.
  std::string valueOf;
  for (std::size_t i = 0; i < given.size(); ++i) {
    std::string arg = std::move(given[i]);
    const std::string option = OptionOf(arg);
    const bool attached = arg.find('=') != std::string::npos;
    const std::string value = attached ? arg.substr(arg.find('=') + 1) : "";
    const std::string fileOf = std::exchange(valueOf, "");
    if (fileOf.empty() && (option == "--chart" || option == "--save" || option == "--save-setup") &&
        ++(option == "--chart" ? charts : saves) > 2) {
      if (!attached) ++i;
      continue;
    }
    if (!fileOf.empty()) {
      if (fileOf == "--settings") files.Put(settings, arg);
      if (fileOf == "--compare") files.Put(compared, arg);
      arg = fileOf == "--settings"  ? settings
            : fileOf == "--compare" ? compared
            : fileOf == "--save"    ? saved
            : fileOf == "--chart"   ? chart
                                    : setup;
    } else if (option == "--batch") {
      return 0;
    } else if (option == "--settings" || option == "--compare" || option == "--save" ||
               option == "--chart" || option == "--save-setup") {
      if (!attached) {
        valueOf = option;
      } else {
        if (option == "--settings") files.Put(settings, value);
        if (option == "--compare") files.Put(compared, value);
        arg = option + "=" +
              (option == "--settings"  ? settings
               : option == "--compare" ? compared
               : option == "--save"    ? saved
               : option == "--chart"   ? chart
                                       : setup);
      }
    } else if (option == "--solve") {
      // A search runs the car thousands of times over: seconds, not the microseconds an
      // input should take.
      return 0;
    } else if (arg == "-h" || option == "--help" || option == "--version" ||
               option == "--list-gear-sets" || option == "--format") {
      // Not the report: CSV ends its records in CR LF.
      printsReport = false;
    }
    args.push_back(std::move(arg));
  }

  std::ostringstream outStream, errStream;
  std::istringstream nothing;
  const int status = ratiokit::RunReportCommand(args, outStream, errStream, nothing, files);
  const std::string out = outStream.str(), err = errStream.str();

  if (!err.empty() && err.back() != '\n') Fail("stderr does not end a line", out, err);
  if (!out.empty() && out.back() != '\n') Fail("stdout does not end a line", out, err);
  for (std::size_t line = 0; line < err.size(); line = err.find('\n', line) + 1) {
    if (err.compare(line, 17, "ratiokit-report: ") != 0)
      Fail("a message that does not name the command", out, err);
  }
  switch (status) {
    case ratiokit::kExitReport:
      // Notes and faults in a field's handler may come with a full report.
      if (out.empty()) Fail("a full report with nothing on stdout", out, err);
      if (printsReport)
        for (const std::string& path : FilesToLeave(args, files, out, err))
          if (!files.Find(path))
            Fail("--save, --chart or --save-setup wrote no file " + path, out, err);
      break;
    case ratiokit::kExitRefused:
      if (err.empty()) Fail("a refusal without a reason", out, err);
      if (err.find("ratiokit-report: cannot save") != std::string::npos)
        Fail("saving in memory failed", out, err);
      if (err.find("ratiokit-report: cannot write the chart") != std::string::npos)
        Fail("writing the chart in memory failed", out, err);
      // A refused Calculate prints no report and writes nothing. A report with a fault
      // told after it (a field's handler, the car's figures) is written as it stands.
      if (out.empty() && files.Get(saved)) Fail("a refused Calculate saved a file", out, err);
      if (out.empty() && files.Get(chart)) Fail("a refused Calculate wrote a chart", out, err);
      break;
    case ratiokit::kExitUsage:
      if (!out.empty()) Fail("a usage error with text on stdout", out, err);
      if (CountLines(err) != 1 || err.rfind("ratiokit-report: ", 0) != 0)
        Fail("a usage error is not one line naming the command", out, err);
      if (files.Get(saved) || files.Get(chart) || files.Get(setup))
        Fail("a usage error wrote a file", out, err);
      break;
    default:
      Fail("exit status " + std::to_string(status), out, err);
  }
  // The report is ASCII but for the setup names a comparison shows as their files hold them,
  // text that may have letters of any language and the blanks of a text file.
  if (printsReport) {
    for (const char c : out) {
      const bool blank = c == '\n' || c == '\t' || c == '\v' || c == '\f';
      if (!blank && ((c >= 0 && c < 0x20) || c == 0x7f))
        Fail("a report line holds a control byte", out, err);
    }
  }
  return 0;
}
