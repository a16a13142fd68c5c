#include "cli/report_command.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <tuple>

#include "calc/arithmetic_fault.h"
#include "calc/main_form_logic.h"
#include "catalogue/apply_gear_set.h"
#include "catalogue/gear_set.h"
#include "catalogue/gear_set_menu.h"
#include "chart/gear_chart.h"
#include "chart/svg_writer.h"
#include "cli/compare_option.h"
#include "export/report_writer.h"
#include "ratiokit_version.h"
#include "settings/safe_write.h"
#include "settings/start_up.h"

namespace ratiokit {
namespace {

constexpr const char* kHelp =
    "Usage: ratiokit-report [START] [ACTION]...\n"
    "Plays a session on RatioKit's main window, presses Calculate and prints the report.\n"
    "\n"
    "START (first option only):\n"
    "  --test1, --test2         start with that built-in test data set (metric)\n"
    "  --settings FILE          start from the inputs stored in FILE (only read)\n"
    "\n"
    "ACTIONS, applied left to right:\n"
    "  --metric, --imperial     select those units\n"
    "  --final T                final-drive ratio\n"
    "  --rev-limit T            RPM limit\n"
    "  --peak-power T           RPM of peak power\n"
    "  --width T, --aspect T, --rim T   tyre size fields\n"
    "  --tyre W/AxR             the three tyre size fields at once\n"
    "  --diameter T             tyre diameter\n"
    "  --circumference T        tyre circumference\n"
    "  --gear1 T ... --gear6 T  gear ratios\n"
    "  --gears a,b,...          gear ratios from the 1st on; an empty item empties a field\n"
    "  --gear-set HANDLER       pick a built-in gear set (see --list-gear-sets)\n"
    "  --save FILE              after a complete report, save it as the window's Save does\n"
    "  --chart FILE             after a complete report, write its gear chart as SVG\n"
    "  --chart-size WxH         pixel size of the charts that follow (800x500 at first)\n"
    "  --compare FILE           after a complete report, compare it with the setup in FILE\n"
    "                           (the charts then draw both)\n"
    "  --list-gear-sets         print the gear-set menu tree and exit\n"
    "  --help                   print this text and exit\n"
    "  --version                print the version and exit\n"
    "\n"
    "Each field value T is typed into its field and the field is left; T may hold digits,\n"
    "commas, a sign as its first character and, in a decimal field, one full stop.\n"
    "An empty T empties the field.\n"
    "\n"
    "Exit status: 0 report printed; 1 Calculate refused or failed, or a file could not be\n"
    "written; 2 usage error.\n";

// Prints what Calculate shows: the report goes to stdout, the warning to stderr.
class CommandView : public NullFormView {
 public:
  void ShowWarning(const std::string& text) override { warnings.push_back(text); }
  std::vector<std::string> warnings;
};

struct UsageError {
  std::string message;
};

// A usage error is one line: control characters in an echoed argument are written as \xNN.
std::string OneLine(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string line;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      line += c;
    } else {
      line += "\\x";
      line += kHex[byte >> 4];
      line += kHex[byte & 15];
    }
  }
  return line;
}

using Action = std::function<void(MainFormLogic&)>;

Action EnterField(FieldId field, std::string text) {
  return [field, text](MainFormLogic& form) { form.EnterField(field, text); };
}

void CheckFieldText(const std::string& option, const NumericField& field, const std::string& text) {
  if (!field.Acceptable(text))
    throw UsageError{option + ": '" + text + "' is not a value the field accepts"};
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

struct ChartFile {
  std::string path;
  int width;
  int height;
};

// "WxH", each a whole number from 100 to 10000.
std::optional<std::pair<int, int>> ParseChartSize(const std::string& text) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  int size[2] = {0, 0};
  const std::string parts[2] = {text.substr(0, x), text.substr(x + 1)};
  for (int k = 0; k < 2; ++k) {
    const std::string& part = parts[k];
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), size[k]);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || size[k] < 100 ||
        size[k] > 10000)
      return std::nullopt;
  }
  return std::pair{size[0], size[1]};
}

struct Session {
  std::vector<std::string> startArgs;
  std::string settingsFile;
  std::vector<Action> actions;
  std::vector<std::string> saveFiles;
  std::vector<ChartFile> chartFiles;
  std::optional<SetupFile> compare;
  bool help = false;
  bool version = false;
  bool listGearSets = false;
};

Session Parse(const std::vector<std::string>& args) {
  NullFormView nullView;
  MainFormLogic probe(nullView);  // the fields' own key rules decide what is acceptable
  const std::map<std::string, FieldId> fieldOptions = {
      {"--final", FieldId::FinalEdit},     {"--rev-limit", FieldId::RevEdit},
      {"--peak-power", FieldId::MaxEdit},  {"--width", FieldId::TSWidthEdit},
      {"--aspect", FieldId::TSAspectEdit}, {"--rim", FieldId::TSDiamEdit},
      {"--diameter", FieldId::TDiamEdit},  {"--circumference", FieldId::TCircEdit},
      {"--gear1", FieldId::GearEdit1},     {"--gear2", FieldId::GearEdit2},
      {"--gear3", FieldId::GearEdit3},     {"--gear4", FieldId::GearEdit4},
      {"--gear5", FieldId::GearEdit5},     {"--gear6", FieldId::GearEdit6},
  };

  Session s;
  int chartWidth = 800;
  int chartHeight = 500;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError{option + ": a value is missing"};
      return args[++i];
    };
    if (option == "--help") {
      s.help = true;
    } else if (option == "--version") {
      s.version = true;
    } else if (option == "--list-gear-sets") {
      s.listGearSets = true;
    } else if (option == "--test1" || option == "--test2" || option == "--settings") {
      if (i != 0) throw UsageError{option + ": only allowed as the first option"};
      if (option == "--settings") {
        s.settingsFile = value();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(s.settingsFile, ec))
          throw UsageError{option + ": '" + s.settingsFile + "' is not a readable file"};
      }
      if (option != "--settings") s.startArgs = {option.substr(1)};
    } else if (option == "--metric" || option == "--imperial") {
      const int index = option == "--metric" ? kMetricItem : kImperialItem;
      s.actions.push_back([index](MainFormLogic& form) { form.PickUnitItem(index); });
    } else if (const auto it = fieldOptions.find(option); it != fieldOptions.end()) {
      const std::string& text = value();
      CheckFieldText(option, probe.Field(it->second), text);
      s.actions.push_back(EnterField(it->second, text));
    } else if (option == "--tyre") {
      const std::string& text = value();
      const std::size_t slash = text.find('/');
      const std::size_t x = text.find('x', slash == std::string::npos ? 0 : slash);
      if (slash == std::string::npos || x == std::string::npos)
        throw UsageError{option + ": '" + text + "' is not of the form W/AxR"};
      const std::string parts[3] = {text.substr(0, slash), text.substr(slash + 1, x - slash - 1),
                                    text.substr(x + 1)};
      const FieldId fields[3] = {FieldId::TSWidthEdit, FieldId::TSAspectEdit, FieldId::TSDiamEdit};
      for (int k = 0; k < 3; ++k) {
        CheckFieldText(option, probe.Field(fields[k]), parts[k]);
        s.actions.push_back(EnterField(fields[k], parts[k]));
      }
    } else if (option == "--gears") {
      const std::vector<std::string> items = Split(value(), ',');
      if (items.size() > 6) throw UsageError{option + ": at most six gears"};
      for (std::size_t k = 0; k < items.size(); ++k) {
        const FieldId gear = GearEditId(static_cast<int>(k) + 1);
        CheckFieldText(option, probe.Field(gear), items[k]);
        s.actions.push_back(EnterField(gear, items[k]));
      }
    } else if (option == "--gear-set") {
      const std::string& handler = value();
      const GearSet* entry = FindGearSet(handler);
      if (!entry)
        throw UsageError{option + ": unknown gear set '" + handler + "' (see --list-gear-sets)"};
      s.actions.push_back([entry](MainFormLogic& form) { ApplyGearSet(form, *entry); });
    } else if (option == "--save") {
      s.saveFiles.push_back(value());
    } else if (option == "--chart") {
      s.chartFiles.push_back({value(), chartWidth, chartHeight});
    } else if (option == "--chart-size") {
      const std::string& text = value();
      const auto size = ParseChartSize(text);
      if (!size)
        throw UsageError{option + ": '" + text + "' is not WxH with sizes from 100 to 10000"};
      std::tie(chartWidth, chartHeight) = *size;
    } else if (option == "--compare") {
      const std::string& file = value();
      if (s.compare) throw UsageError{option + ": only one setup can be compared"};
      std::string reason;
      s.compare = ReadSetupFile(file, reason);
      if (!s.compare) throw UsageError{option + ": '" + file + "' is no setup: " + reason};
    } else {
      throw UsageError{"unknown option '" + option + "' (see --help)"};
    }
  }
  return s;
}

}  // namespace

int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Session session;
  try {
    session = Parse(args);
  } catch (const UsageError& e) {
    err << "ratiokit-report: " << OneLine(e.message) << '\n';
    return kExitUsage;
  }
  if (session.help) {
    out << kHelp;
    return kExitReport;
  }
  if (session.version) {
    out << "ratiokit-report " << kVersion << '\n' << kVersionNotice;
    return kExitReport;
  }
  if (session.listGearSets) {
    out << GearSetListing();
    return kExitReport;
  }

  CommandView view;
  MainFormLogic form(view);
  bool complete = false;
  try {
    FormCreate(form, session.startArgs, session.settingsFile);
    for (const Action& action : session.actions) action(form);
    form.CalcBtnClick();
    complete = view.warnings.empty();
  } catch (const UncheckedError& e) {
    for (const std::string& line : form.ResultLines()) out << line << '\n';
    err << e.what() << ".\n";
    return kExitRefused;
  }
  if (!complete) {
    for (const std::string& warning : view.warnings) err << warning << '\n';
    return kExitRefused;
  }
  for (const std::string& line : form.ResultLines()) out << line << '\n';
  const std::unique_ptr<SecondSetup> b =
      session.compare ? PrintComparison(form, *session.compare, out, err) : nullptr;
  const ChartComparison withB = ChartWith(b.get(), session.settingsFile);
  out.flush();
  for (const std::string& file : session.saveFiles) {
    std::string reason;
    if (!SaveReport(file, form, reason)) {
      err << "ratiokit-report: cannot save " << file << ": " << reason << '\n';
      return kExitRefused;
    }
  }
  for (const ChartFile& chart : session.chartFiles) {
    const std::string svg =
        SceneToSvg(BuildGearChart(form.Tables(), chart.width, chart.height, withB).scene);
    std::string reason;
    if (!SafeWriteFile(chart.path, svg, reason)) {
      err << "ratiokit-report: cannot write the chart " << chart.path << ": " << reason << '\n';
      return kExitRefused;
    }
  }
  return kExitReport;
}

}  // namespace ratiokit
