#include "cli/command_line.h"

#include <charconv>
#include <initializer_list>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>

#include "calc/tyre_notation.h"
#include "catalogue/apply_gear_set.h"
#include "catalogue/gear_set_lookup.h"
#include "cli/comma_note.h"
#include "files/text_file.h"
#include "settings/start_up.h"

namespace ratiokit {
namespace {

constexpr std::size_t kMaxCandidatesShown = 10;

// A form nobody sees: the fields' own key rules decide which values are acceptable.
const MainFormLogic& FieldRules() {
  static NullFormView view;
  static const MainFormLogic form(view);
  return form;
}

const std::map<std::string_view, FieldId>& FieldOptions() {
  static const std::map<std::string_view, FieldId> options = {
      {"--final", FieldId::FinalEdit},
      {"--rev-limit", FieldId::RevEdit},
      {"--peak-power", FieldId::MaxEdit},
      {"--width", FieldId::TSWidthEdit},
      {"--aspect", FieldId::TSAspectEdit},
      {"--rim", FieldId::TSDiamEdit},
      {"--diameter", FieldId::TDiamEdit},
      {"--circumference", FieldId::TCircEdit},
      {"--gear1", FieldId::GearEdit1},
      {"--gear2", FieldId::GearEdit2},
      {"--gear3", FieldId::GearEdit3},
      {"--gear4", FieldId::GearEdit4},
      {"--gear5", FieldId::GearEdit5},
      {"--gear6", FieldId::GearEdit6},
      {"--gear7", FieldId::GearEdit7},
      {"--gear8", FieldId::GearEdit8},
      {"--gear9", FieldId::GearEdit9},
      {"--gear10", FieldId::GearEdit10},
      {"--low-range-ratio", FieldId::LowRangeEdit},
  };
  return options;
}

struct OptionName {
  std::string_view name;
  bool takesValue;
};

// Every long option, for the look-up of a shortened one.
const std::vector<OptionName>& LongOptions() {
  static const std::vector<OptionName> options = [] {
    std::vector<OptionName> all = {{"--help", false},
                                   {"--version", false},
                                   {"--test1", false},
                                   {"--test2", false},
                                   {"--settings", true},
                                   {"--metric", false},
                                   {"--imperial", false},
                                   {"--tyre", true},
                                   {"--gears", true},
                                   {"--gear-set", true},
                                   {"--list-gear-sets", false},
                                   {"--format", true},
                                   {"--table", true},
                                   {"--chart-size", true},
                                   {"--compare", true},
                                   {"--save", true},
                                   {"--chart", true},
                                   {"--save-setup", true},
                                   {"--setup-name", true},
                                   {"--batch", true},
                                   {"--performance", false},
                                   {"--solve", true},
                                   {"--for", true},
                                   {"--solve-range", true},
                                   {"--vary", true},
                                   {"--tyre-change", true},
                                   {"--low-range", false},
                                   {"--high-range", false},
                                   {"--gear-set-file", true}};
    // The fields by their number, --gear2 before --gear10, as a list of them reads.
    const std::size_t fieldsFrom = all.size();
    for (const auto& [name, field] : FieldOptions()) all.push_back({name, true});
    std::stable_sort(all.begin() + static_cast<std::ptrdiff_t>(fieldsFrom), all.end(),
                     [](const OptionName& a, const OptionName& b) {
                       const std::string_view x = a.name, y = b.name;
                       const std::size_t xs = x.find_last_not_of("0123456789") + 1;
                       const std::size_t ys = y.find_last_not_of("0123456789") + 1;
                       if (x.substr(0, xs) != y.substr(0, ys)) return x < y;
                       return x.size() - xs < y.size() - ys ||
                              (x.size() - xs == y.size() - ys && x < y);
                     });
    for (const CarInputName& car : CarInputNames())
      all.push_back({car.option, car.input != CarInput::ShiftAtLimit});
    return all;
  }();
  return options;
}

// The option that `typed` names: itself, or the one option it is the start of, as
// getopt_long takes "--fin" for "--final".
const OptionName& ResolvedOption(const std::string& typed) {
  std::vector<const OptionName*> fitting;
  for (const OptionName& option : LongOptions()) {
    if (option.name == typed) return option;
    if (typed.size() > 2 && typed.starts_with("--") && option.name.starts_with(typed))
      fitting.push_back(&option);
  }
  if (fitting.size() == 1) return *fitting.front();
  if (fitting.empty()) throw UsageError{"unknown option '" + typed + "' (see --help)"};
  std::string names;
  for (const OptionName* option : fitting) names += " " + std::string(option->name);
  throw UsageError{"option '" + typed + "' is ambiguous; it could be" + names};
}

bool TakesTeeth(FieldId field) { return field == FieldId::FinalEdit || GearOf(field) != 0; }

// A ratio field's value with a "/" is a tooth pair, driven/driving.
bool LooksLikeTeeth(FieldId field, const std::string& text) {
  return TakesTeeth(field) && text.find('/') != std::string::npos;
}

// A tooth pair, or what the field's keys can type. Anything else is refused as it always was,
// a "/" that makes no pair included.
void CheckFieldText(const std::string& option, FieldId field, const std::string& text) {
  const bool teeth = LooksLikeTeeth(field, text);
  if (teeth && ParseToothPair(text)) return;
  if (!FieldRules().Field(field).Acceptable(text))
    throw UsageError{option + ": '" + text + "' is not a value the field accepts" +
                     (teeth ? "; a tooth pair is driven/driving, 1 to 999 teeth each" : "")};
}

// The choice that `value` names; a usage error lists the names (`a, b or c`) otherwise.
template <typename Choice>
Choice Chosen(const std::string& option, const std::string& value,
              std::initializer_list<std::pair<const char*, Choice>> choices) {
  std::string names;
  std::size_t k = 0;
  for (const auto& [name, choice] : choices) {
    if (value == name) return choice;
    names += (k == 0 ? "" : k + 1 < choices.size() ? ", " : " or ") + std::string(name);
    ++k;
  }
  throw UsageError{option + ": '" + value + "' is not " + names};
}

SessionAction EnterField(const std::string& option, const std::string& value, FieldId field,
                         std::string text) {
  if (LooksLikeTeeth(field, text)) {
    const ToothPair pair = *ParseToothPair(text);
    return {option, value,
            [field, pair](MainFormLogic& form, Messages&) { form.EnterTeeth(field, pair); }};
  }
  return {option, value, [field, text = std::move(text)](MainFormLogic& form, Messages&) {
            form.EnterField(field, text);
          }};
}

// A comma in a field's value: the field reads every comma as a thousands separator and
// drops it, which is right only where the commas do group thousands (6,500 or 12,500.5);
// that value reads as the field reads it, silently as it always has. Anything else is a
// usage error with a hint, since 3,9 for 3.9 would read as 39.
void CheckGrouping(const std::string& option, FieldId field, const std::string& text) {
  if (text.find(',') == std::string::npos || !HasStrayComma(text)) return;
  const bool decimal = FieldRules().Field(field).Kind() != FieldKind::Integer;
  std::string fixed = text;
  if (const std::size_t comma = text.find(','); comma == text.rfind(',')) fixed[comma] = '.';
  if (decimal && fixed.find(',') == std::string::npos &&
      FieldRules().Field(field).Acceptable(fixed))
    throw UsageError{option + ": '" + text + "': use a full stop for decimals: " + fixed};
  throw UsageError{option + ": '" + text + "': a comma only groups thousands, as in " +
                   (decimal ? "1,000 or 12,500.5" : "6,500")};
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

std::string Described(const GearSet& entry) {
  return GearSetPath(entry) + " (" + std::string(entry.name) + ")";
}

std::string CandidateList(const std::vector<const GearSet*>& entries) {
  std::string list;
  for (std::size_t i = 0; i < entries.size() && i < kMaxCandidatesShown; ++i) {
    if (i > 0) list += "; ";
    list += Described(*entries[i]);
  }
  if (entries.size() > kMaxCandidatesShown)
    list += "; and " + std::to_string(entries.size() - kMaxCandidatesShown) + " more";
  return list;
}

const GearSet& LookedUp(const std::string& option, const std::string& typed,
                        const OwnGearSets& own) {
  const GearSetLookup lookup = LookUpGearSet(typed, own.Rows());
  switch (lookup.outcome) {
    case GearSetLookupOutcome::Found:
      break;
    case GearSetLookupOutcome::Ambiguous:
      throw UsageError{option + ": '" + typed + "' fits " + std::to_string(lookup.entries.size()) +
                       " gear sets: " + CandidateList(lookup.entries)};
    case GearSetLookupOutcome::Unknown:
      throw UsageError{
          option + ": unknown gear set '" + typed + "'" +
          (lookup.entries.empty() ? "" : "; closest: " + CandidateList(lookup.entries)) +
          " (see --list-gear-sets)"};
  }
  return *lookup.entries.front();
}

void CheckTyreNotation(const std::string& option, const std::string& text) {
  if (!ParseTyreNotation(text)) {
    throw UsageError{option + ": '" + text + "' is not a tyre size; the forms are " +
                     kTyreNotations};
  }
}

// The actions of --tyre: the size as a user enters it in one piece (the three size fields,
// or the diameter for a flotation size), with a note for what does not change the size.
std::vector<SessionAction> TyreActions(const std::string& option, const std::string& text) {
  CheckTyreNotation(option, text);
  return {SessionAction{option, text, [option, text](MainFormLogic& form, Messages& messages) {
                          std::string ignored;
                          form.EnterTyreNotation(text, &ignored);
                          if (!ignored.empty()) {
                            messages.push_back(
                                {MessageKind::Note, option + ": the load index and speed rating '" +
                                                        ignored + "' do not change the size"});
                          }
                        }}};
}

// --vary WHAT=V1,V2,...: final, tyre or rev-limit.
VaryRequest Variants(const std::string& option, const std::string& value) {
  const std::size_t equals = value.find('=');
  const std::string what = value.substr(0, equals);
  if (equals == std::string::npos || (what != "final" && what != "tyre" && what != "rev-limit"))
    throw UsageError{option + ": '" + value + "' is not final=, tyre= or rev-limit= and values"};
  VaryRequest vary;
  vary.what = what == "final" ? "final drive" : what == "tyre" ? "tyre" : "RPM limit";
  vary.values = Split(value.substr(equals + 1), ',');
  for (const std::string& item : vary.values) {
    if (item.empty()) throw UsageError{option + ": an empty value in '" + value + "'"};
    if (what == "tyre") {
      vary.actions.push_back(TyreActions(option, item));
      continue;
    }
    const FieldId field = what == "final" ? FieldId::FinalEdit : FieldId::RevEdit;
    CheckFieldText(option, field, item);
    vary.actions.push_back({EnterField(option, item, field, item)});
  }
  return vary;
}

class Parser {
 public:
  Parser(bool batchLine, FileSystem& files, std::shared_ptr<OwnGearSetSource> gearSets)
      : batchLine_(batchLine),
        files_(files),
        gearSets_(gearSets ? std::move(gearSets)
                           : std::make_shared<OwnGearSetSource>(std::string(), files)) {}

  CommandLine Parse(const std::vector<std::string>& args);

 private:
  void Apply(const std::string& option, const std::string& value);
  void Start(const std::string& option, SessionStart start);
  void Tyre(const std::string& option, const std::string& text);
  void FinishSolve();
  void NotInBatchLine(const std::string& option) const {
    if (batchLine_) throw UsageError{option + ": not in a batch line"};
  }

  bool batchLine_;
  FileSystem& files_;
  std::shared_ptr<OwnGearSetSource> gearSets_;
  bool started_ = false;
  bool tableGiven_ = false;
  std::optional<std::string> solveOver_;
  std::optional<SolveTarget> solveFor_;
  std::optional<FinalDriveRange> solveRange_;
  // The size of every chart and the name of every setup written.
  int chartWidth_ = 800;
  int chartHeight_ = 500;
  std::optional<std::string> setupName_;
  CommandLine line_;
};

CommandLine Parser::Parse(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      if (i + 1 < args.size())
        throw UsageError{"'" + args[i + 1] + "': the command takes options only"};
      break;
    }
    std::string typed = arg == "-h" ? "--help" : arg;
    std::optional<std::string> attached;
    if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
      typed = arg.substr(0, equals);
      attached = arg.substr(equals + 1);
    }
    const OptionName& known = ResolvedOption(typed);
    const std::string option(known.name);
    std::string value;
    if (known.takesValue) {
      if (attached) {
        value = *attached;
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        throw UsageError{option + ": a value is missing"};
      }
    } else if (attached) {
      throw UsageError{option + ": takes no value"};
    }
    if (option == "--help" || option == "--version") {
      NotInBatchLine(option);
      line_.mode = option == "--help" ? CommandMode::Help : CommandMode::Version;
      return std::move(line_);
    }
    Apply(option, value);
  }

  if (tableGiven_ && line_.format != OutputFormat::Csv)
    throw UsageError{"--table: only with --format csv"};
  FinishSolve();
  SessionPlan& session = line_.session;
  const CsvTable table = line_.table;
  if (table == CsvTable::Force || table == CsvTable::Run || table == CsvTable::Shifts)
    session.performance = true;
  if (table == CsvTable::Solve && !session.solve)
    throw UsageError{"--table solve: only with --solve"};
  if (table == CsvTable::Variants && !session.vary)
    throw UsageError{"--table variants: only with --vary"};
  if (line_.format == OutputFormat::Csv && !tableGiven_) {
    if (session.solve) line_.table = CsvTable::Solve;
    if (session.vary) line_.table = CsvTable::Variants;
  }
  if (line_.mode == CommandMode::Batch &&
      (started_ || !session.actions.empty() || !session.saveFiles.empty() ||
       !session.chartFiles.empty() || !session.setupFiles.empty()))
    throw UsageError{"--batch: the options of each session go in the batch lines"};
  for (ChartFile& chart : session.chartFiles) {
    chart.width = chartWidth_;
    chart.height = chartHeight_;
  }
  for (SetupSave& setup : session.setupFiles)
    setup.name = setupName_                      ? *setupName_
                 : setup.path == kStandardStream ? std::string()
                                                 : BaseNameOf(setup.path);
  if (session.compare && line_.format != OutputFormat::Text)
    throw UsageError{"--compare: the comparison is a text table, so only with --format text"};
  if (session.tyreChange && line_.format != OutputFormat::Text)
    throw UsageError{"--tyre-change: the tyre change is a text table, so only with --format text"};
  if (session.tyreChange &&
      (session.compare || !session.saveFiles.empty() || !session.chartFiles.empty()))
    throw UsageError{
        "--tyre-change: prints the tyre change instead of the report, so not with "
        "--save, --chart or --compare"};
  int toStdout = 0;
  for (const std::string& file : session.saveFiles) toStdout += file == kStandardStream;
  for (const ChartFile& chart : session.chartFiles) toStdout += chart.path == kStandardStream;
  for (const SetupSave& setup : session.setupFiles) toStdout += setup.path == kStandardStream;
  if (toStdout > 0 && line_.format != OutputFormat::Text)
    throw UsageError{"-: stdout carries the " +
                     std::string(line_.format == OutputFormat::Json ? "JSON" : "CSV") +
                     " output already"};
  if (toStdout > 1) throw UsageError{"-: stdout can take one saved report, chart or setup"};
  if (line_.mode == CommandMode::ListGearSets) gearSets_->Sets();
  line_.gearSets = gearSets_;
  line_.notes = gearSets_->TakeNotes();
  return std::move(line_);
}

void Parser::FinishSolve() {
  if (!solveOver_) {
    if (solveFor_) throw UsageError{"--for: only with --solve"};
    if (solveRange_) throw UsageError{"--solve-range: only with --solve"};
    return;
  }
  if (!solveFor_)
    throw UsageError{"--solve " + *solveOver_ + ": --for is missing (" + kSolveTargets + ")"};
  const bool gearSets = *solveOver_ == "gear-set";
  line_.session.solve = SolveRequest{gearSets, *solveFor_, solveRange_.value_or(FinalDriveRange{}),
                                     gearSets ? gearSets_->Sets() : nullptr};
}

void Parser::Start(const std::string& option, SessionStart start) {
  if (started_ || !line_.session.actions.empty())
    throw UsageError{option + ": only allowed as the first option"};
  started_ = true;
  line_.session.start = start;
}

void Parser::Tyre(const std::string& option, const std::string& text) {
  for (SessionAction& action : TyreActions(option, text))
    line_.session.actions.push_back(std::move(action));
}

void Parser::Apply(const std::string& option, const std::string& value) {
  SessionPlan& session = line_.session;
  if (option == "--test1" || option == "--test2") {
    Start(option, option == "--test1" ? SessionStart::Test1 : SessionStart::Test2);
  } else if (option == "--settings") {
    Start(option, SessionStart::SettingsFile);
    session.settingsFile = value;
    if (value != kStandardStream) {
      IoResult<DecodedText> text = ReadTextFile(value, files_, kMaxSettingsBytes);
      if (!text) throw NoSettingsFile(value, text.Reason());
      session.settingsText = std::move(std::move(text).Value().text);
    }
  } else if (option == "--low-range" || option == "--high-range") {
    const bool low = option == "--low-range";
    session.actions.push_back(SessionAction{
        option, "", [low](MainFormLogic& form, Messages&) { form.PickLowRange(low); }});
  } else if (option == "--tyre-change") {
    CheckTyreNotation(option, value);
    if (session.tyreChange) throw UsageError{option + ": only one new tyre can be compared"};
    session.tyreChange = value;
  } else if (option == "--metric" || option == "--imperial") {
    const int item = option == "--metric" ? kMetricItem : kImperialItem;
    session.actions.push_back(SessionAction{
        option, "", [item](MainFormLogic& form, Messages&) { form.PickUnitItem(item); }});
  } else if (const auto field = FieldOptions().find(option); field != FieldOptions().end()) {
    CheckFieldText(option, field->second, value);
    CheckGrouping(option, field->second, value);
    session.actions.push_back(EnterField(option, value, field->second, value));
  } else if (IsCarValueOption(option) || IsCarFlag(option)) {
    session.actions.push_back(CarOptionAction(option, value, files_));
  } else if (option == "--performance") {
    session.performance = true;
  } else if (option == "--solve") {
    if (solveOver_) throw UsageError{option + ": only one search"};
    solveOver_ = Chosen<std::string>(option, value,
                                     {{"final-drive", "final-drive"}, {"gear-set", "gear-set"}});
  } else if (option == "--for") {
    solveFor_ = ParseSolveTarget(value);
    if (!solveFor_)
      throw UsageError{option + ": '" + value + "' is not " + std::string(kSolveTargets)};
  } else if (option == "--solve-range") {
    solveRange_ = ParseFinalDriveRange(value);
    if (!solveRange_)
      throw UsageError{option + ": '" + value + "' is not LOW:HIGH, such as 3.2:4.8"};
  } else if (option == "--vary") {
    if (session.vary) throw UsageError{option + ": one --vary at a time"};
    session.vary = Variants(option, value);
  } else if (option == "--tyre") {
    Tyre(option, value);
  } else if (option == "--gears") {
    const std::vector<std::string> items = Split(value, ',');
    if (items.size() > static_cast<std::size_t>(kMaxGears))
      throw UsageError{option + ": at most ten gears"};
    for (std::size_t k = 0; k < items.size(); ++k) {
      const FieldId gear = GearEditId(static_cast<int>(k) + 1);
      CheckFieldText(option, gear, items[k]);
      session.actions.push_back(EnterField(option, value, gear, items[k]));
    }
  } else if (option == "--gear-set") {
    // The action keeps the user's sets, which its entry may be one of.
    std::shared_ptr<const OwnGearSets> own = gearSets_->Sets();
    const GearSet* entry = &LookedUp(option, value, *own);
    session.actions.push_back(SessionAction{
        option, value,
        [entry, own](MainFormLogic& form, Messages&) { ApplyGearSet(form, *entry); }});
  } else if (option == "--gear-set-file") {
    std::string why;
    std::shared_ptr<OwnGearSetSource> named = OwnGearSetSource::Named(value, files_, why);
    if (!named) throw UsageError{option + ": " + why};
    gearSets_ = std::move(named);
  } else if (option == "--save" || option == "--chart" || option == "--save-setup") {
    if (batchLine_ && value == kStandardStream)
      throw UsageError{option + " -: stdout carries the batch output"};
    if (option == "--save") {
      session.saveFiles.push_back(value);
    } else if (option == "--chart") {
      session.chartFiles.push_back({value});
    } else {
      session.setupFiles.push_back({value, {}});
    }
  } else if (option == "--setup-name") {
    setupName_ = value;
  } else if (option == "--compare") {
    if (session.compare) throw UsageError{option + ": only one setup can be compared"};
    IoResult<SetupFile> setup = ReadSetupFile(value, files_);
    if (!setup) throw UsageError{option + ": '" + value + "' is no setup: " + setup.Reason()};
    session.compare = std::move(setup).Value();
  } else if (option == "--chart-size") {
    const auto size = ParseChartSize(value);
    if (!size)
      throw UsageError{option + ": '" + value + "' is not WxH with sizes from 100 to 10000"};
    std::tie(chartWidth_, chartHeight_) = *size;
  } else if (option == "--format") {
    NotInBatchLine(option);
    line_.format = Chosen<OutputFormat>(
        option, value,
        {{"text", OutputFormat::Text}, {"json", OutputFormat::Json}, {"csv", OutputFormat::Csv}});
  } else if (option == "--table") {
    NotInBatchLine(option);
    tableGiven_ = true;
    line_.table = Chosen<CsvTable>(option, value,
                                   {{"gears", CsvTable::Gears},
                                    {"ladder", CsvTable::Ladder},
                                    {"drops", CsvTable::Drops},
                                    {"force", CsvTable::Force},
                                    {"run", CsvTable::Run},
                                    {"shifts", CsvTable::Shifts},
                                    {"solve", CsvTable::Solve},
                                    {"variants", CsvTable::Variants}});
  } else if (option == "--list-gear-sets") {
    NotInBatchLine(option);
    line_.mode = CommandMode::ListGearSets;
  } else if (option == "--batch") {
    NotInBatchLine(option);
    line_.mode = CommandMode::Batch;
    line_.batchFile = value;
  }
}

}  // namespace

UsageError NoSettingsFile(const std::string& file, const std::string& reason) {
  return {"--settings: '" + file + "' is no settings file: " + reason};
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, bool batchLine,
                             FileSystem& files, std::shared_ptr<OwnGearSetSource> gearSets) {
  return Parser(batchLine, files, std::move(gearSets)).Parse(args);
}

std::vector<std::string> LongOptionNames() {
  std::vector<std::string> names;
  for (const OptionName& option : LongOptions()) names.emplace_back(option.name);
  return names;
}

}  // namespace ratiokit
