// --format json and csv: what a script reads must be what the user reads, digit for digit.
// The text report is read back here by its printed layout, independently of the program.
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/command_line.h"
#include "cli/session.h"
#include "cli/session_json.h"
#include "tests/cli/command_runner.h"
#include "tests/cli/csv_reader.h"
#include "testsupport/test_files.h"

namespace ratiokit {
namespace {

using nlohmann::json;
using testing::Command;
using testing::Lines;
using testing::Outcome;
using Args = std::vector<std::string>;
using Cells = std::vector<std::string>;

// The report's tables as the text prints them; an empty cell stays an empty string.
struct PrintedTables {
  std::vector<Cells> gears;   // gear, per 1000 RPM, [at peak,] at the limit
  std::vector<Cells> ladder;  // speed, then one cell per gear
  std::vector<Cells> drops;   // from, to, [peak drop, peak after,] drop, after
};

std::string Trimmed(const std::string& text) {
  const std::size_t from = text.find_first_not_of(' ');
  return from == std::string::npos ? "" : text.substr(from, text.find_last_not_of(' ') + 1 - from);
}

PrintedTables ReadPrinted(const std::string& report, int gears) {
  const std::vector<std::string> lines = Lines(report);
  PrintedTables t;
  std::size_t i = 2;  // past the gear table's heading and rule
  for (; i < lines.size() && !lines[i].empty(); ++i) {
    std::istringstream words(lines[i]);
    Cells row;
    for (std::string w; words >> w;) row.push_back(w);
    t.gears.push_back(row);
  }
  // The ladder: a blank line, heading, rule, gear numbers, rule; then a 4-character speed
  // and a 9-character cell per gear.
  for (i += 5; i < lines.size() && !lines[i].empty(); ++i) {
    Cells row = {Trimmed(lines[i].substr(0, 4))};
    for (int g = 0; g < gears; ++g) {
      const std::size_t at = 4 + 9 * static_cast<std::size_t>(g);
      row.push_back(at < lines[i].size() ? Trimmed(lines[i].substr(at, 9)) : "");
    }
    t.ladder.push_back(row);
  }
  // The drops: every whole number of the line, a minus sign kept ("1 -> 2  -2839 (to 3661)").
  for (i += 3; i < lines.size() && !lines[i].empty(); ++i) {
    Cells row;
    const std::string& line = lines[i];
    for (std::size_t at = 0; at < line.size(); ++at) {
      const bool sign = line[at] == '-' && at + 1 < line.size() &&
                        std::isdigit(static_cast<unsigned char>(line[at + 1]));
      if (!sign && !std::isdigit(static_cast<unsigned char>(line[at]))) continue;
      const std::size_t end = line.find_first_not_of("0123456789", at + 1);
      row.push_back(line.substr(at, end - at));
      at = end == std::string::npos ? line.size() : end;
    }
    t.drops.push_back(row);
  }
  return t;
}

// A JSON reader's SAX events, building a document in which every number is kept as the
// text it was written with: {"#": "8.70"}, so "8.7" for "8.70" shows.
class RawNumbers : public nlohmann::json_sax<json> {
 public:
  json Result() { return root_; }
  bool null() override { return Add(nullptr); }
  bool boolean(bool v) override { return Add(v); }
  // The reader passes whole numbers without their text; their digits are unambiguous.
  bool number_integer(number_integer_t v) override { return Raw(std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Raw(std::to_string(v)); }
  bool number_float(number_float_t, const string_t& s) override { return Raw(s); }
  bool string(string_t& v) override { return Add(v); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool key(string_t& k) override {
    key_ = k;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool Raw(const std::string& text) { return Add(json{{"#", text}}); }
  bool Add(json value) {
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (open_.back()->is_array()) {
      open_.back()->push_back(std::move(value));
    } else {
      (*open_.back())[key_] = std::move(value);
    }
    return true;
  }
  bool Open(json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      open_.push_back(&root_);
    } else if (open_.back()->is_array()) {
      open_.back()->push_back(std::move(value));
      open_.push_back(&open_.back()->back());
    } else {
      json& slot = (*open_.back())[key_];
      slot = std::move(value);
      open_.push_back(&slot);
    }
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  json root_;
  std::vector<json*> open_;
  std::string key_;
};

json ReadRaw(const std::string& text) {
  RawNumbers sax;
  if (!json::sax_parse(text, &sax)) throw std::runtime_error("not JSON: " + text);
  return sax.Result();
}

// The digits a number was written with; "" for null.
std::string Digits(const json& value) {
  return value.is_null() ? "" : value.at("#").get<std::string>();
}

// The overall-ratio fields as the window shows them after the session `args` plays.
std::vector<std::string> OverallRatioFields(const Args& args) {
  Session session;
  session.Play(ParseCommandLine(args).session);
  std::vector<std::string> texts;
  for (int n = 1; n <= 6; ++n) texts.push_back(session.Form().CRatio(n).Text());
  return texts;
}

const Args kSessions[] = {
    {"--test1"},
    {"--test2"},
    {"--test1", "--imperial", "--gear-set", "Caterham 6 Speed", "--peak-power", "5500"},
};

TEST(MachineOutput, JsonNumbersAreTheTextReportsDigits) {
  for (const Args& args : kSessions) {
    const Outcome text = Command(args);
    Args asJson = args;
    asJson.insert(asJson.end(), {"--format", "json"});
    const Outcome run = Command(asJson);
    ASSERT_EQ(run.status, kExitReport) << args[0];
    ASSERT_EQ(text.status, kExitReport);
    ASSERT_EQ(Lines(run.out).size(), 1u);

    const json typed = json::parse(run.out);
    const json raw = ReadRaw(run.out);
    const int gears = static_cast<int>(typed["gears"].size());
    const bool peak = !typed["inputs"]["peak_power"].is_null();
    const PrintedTables printed = ReadPrinted(text.out, gears);
    const std::vector<std::string> overall = OverallRatioFields(args);

    ASSERT_EQ(raw["gears"].size(), printed.gears.size()) << args[0];
    for (std::size_t r = 0; r < printed.gears.size(); ++r) {
      const json& row = raw["gears"][r];
      const Cells& cells = printed.gears[r];
      EXPECT_EQ(Digits(row["gear"]), cells.front());
      EXPECT_EQ(Digits(row["per_1000_rpm"]), cells[1]);
      EXPECT_EQ(Digits(row["at_peak_power"]), peak ? cells[2] : "");
      EXPECT_EQ(Digits(row["at_rpm_limit"]), cells.back());
      // The ratios as the gear fields and the overall-ratio fields show them.
      EXPECT_EQ(Digits(row["ratio"]), Digits(raw["inputs"]["gears"][r]));
      EXPECT_EQ(Digits(row["overall_ratio"]), overall[r]);
    }
    ASSERT_EQ(raw["ladder"].size(), printed.ladder.size()) << args[0];
    for (std::size_t r = 0; r < printed.ladder.size(); ++r) {
      const json& row = raw["ladder"][r];
      EXPECT_EQ(Digits(row["speed"]), printed.ladder[r][0]);
      ASSERT_EQ(row["rpm"].size(), static_cast<std::size_t>(gears));
      for (int g = 0; g < gears; ++g)
        EXPECT_EQ(Digits(row["rpm"][g]), printed.ladder[r][g + 1]) << "row " << r;
    }
    ASSERT_EQ(raw["drops"].size(), printed.drops.size()) << args[0];
    for (std::size_t r = 0; r < printed.drops.size(); ++r) {
      const json& row = raw["drops"][r];
      const Cells& cells = printed.drops[r];
      EXPECT_EQ(Digits(row["from"]), cells[0]);
      EXPECT_EQ(Digits(row["to"]), cells[1]);
      EXPECT_EQ(Digits(row["drop_at_peak_power"]), peak ? cells[2] : "");
      EXPECT_EQ(Digits(row["rpm_after_at_peak_power"]), peak ? cells[3] : "");
      EXPECT_EQ(Digits(row["drop_at_rpm_limit"]), cells[cells.size() - 2]);
      EXPECT_EQ(Digits(row["rpm_after_at_rpm_limit"]), cells.back());
    }
    EXPECT_EQ(typed["messages"], json::array());
    EXPECT_EQ(typed["status"], 0);
  }
}

TEST(MachineOutput, JsonCarriesTheVersionAndTheInputsAsTheUserGaveThem) {
  const Outcome run = Command({"--test1", "--imperial", "--gear-set", "Caterham 6 Speed",
                               "--peak-power", "5500", "--format", "json"});
  const json typed = json::parse(run.out);
  const json raw = ReadRaw(run.out);
  EXPECT_EQ(run.out.rfind("{\"format\":\"ratiokit-report/2\",", 0), 0u) << run.out;
  EXPECT_EQ(typed["format"], kJsonFormat);
  EXPECT_EQ(typed["speed_unit"], "mph");
  const json& inputs = typed["inputs"];
  EXPECT_EQ(inputs["units"], "imperial");
  EXPECT_EQ(inputs["gear_set"], "Caterham 6 Speed");
  const json& digits = raw["inputs"];
  const std::pair<const char*, const char*> shown[] = {
      {"final_drive", "3.650"},   {"rpm_limit", "6500"},          {"peak_power", "5500"},
      {"tyre_width", "175"},      {"tyre_aspect", "65"},          {"tyre_rim", "14"},
      {"tyre_diameter", "22.96"}, {"tyre_circumference", "72.13"}};
  for (const auto& [key, text] : shown) EXPECT_EQ(Digits(digits[key]), text) << key;
  ASSERT_EQ(digits["gears"].size(), 6u);
  EXPECT_EQ(Digits(digits["gears"][0]), "2.690");
  EXPECT_EQ(Digits(digits["gears"][5]), "1.000");
  // The inputs, the three tables and what was said; nothing of the form's inner state.
  std::vector<std::string> members;
  for (const auto& [key, value] : typed.items()) members.push_back(key);
  EXPECT_EQ(members, (std::vector<std::string>{"drops", "format", "gears", "inputs", "ladder",
                                               "messages", "speed_unit", "status"}));
  EXPECT_EQ(inputs.size(), 11u);

  // A flotation size is a diameter: the size fields stay empty, null each.
  const std::string flotation =
      Command({"--test1", "--tyre", "33x12.50R15", "--format", "json"}).out;
  const json fields = ReadRaw(flotation)["inputs"];
  for (const char* key : {"tyre_width", "tyre_aspect", "tyre_rim"})
    EXPECT_TRUE(fields[key].is_null()) << key;
  EXPECT_EQ(Digits(fields["tyre_diameter"]), "838.20");
  // Gears a box does not have are empty fields.
  const json fourSpeed = ReadRaw(
      Command({"--test1", "--gears", "3.5,2,1.4,1,,", "--format", "json"}).out)["inputs"]["gears"];
  EXPECT_EQ(Digits(fourSpeed[3]), "1.000");
  EXPECT_TRUE(fourSpeed[4].is_null() && fourSpeed[5].is_null()) << fourSpeed;
}

TEST(MachineOutput, JsonOfARefusalAndOfFaultsKeepsTheMessagesInOrder) {
  const std::string huge = "1" + std::string(308, '0');
  const Outcome run = Command({"--rev-limit", "6,500", "--diameter", huge, "--format=json"});
  EXPECT_EQ(run.status, kExitRefused);
  const json typed = json::parse(run.out);
  EXPECT_EQ(typed["status"], 1);
  EXPECT_EQ(typed["gears"], json::array());
  EXPECT_EQ(typed["ladder"], json::array());
  EXPECT_EQ(typed["drops"], json::array());
  EXPECT_TRUE(typed["inputs"]["tyre_width"].is_null());
  EXPECT_TRUE(typed["inputs"]["final_drive"].is_null());
  EXPECT_EQ(typed["inputs"]["rpm_limit"], 6500);
  EXPECT_EQ(typed["messages"], json::parse(R"([
              {"kind": "fault", "text": "--diameter: 1000...: Floating point overflow."},
              {"kind": "warning", "text": "Please enter all data before pressing Calculate\nFinal Gear Ratio is empty."}])"));
  // Calculate failing part-way: the JSON holds no half tables.
  const json failed = json::parse(
      Command({"--test1", "--width=", "--diameter", "100000000000000000000", "--format=json"}).out);
  EXPECT_EQ(failed["status"], 1);
  EXPECT_EQ(failed["gears"], json::array());
  EXPECT_EQ(failed["messages"][0]["kind"], "fault");
}

TEST(MachineOutput, CsvTablesHoldTheTextReportsCells) {
  for (const Args& args : kSessions) {
    const Outcome text = Command(args);
    Args asJson = args;
    asJson.push_back("--format=json");
    const std::string jsonText = Command(asJson).out;
    const json typed = json::parse(jsonText);
    const json raw = ReadRaw(jsonText);
    const int gears = static_cast<int>(typed["gears"].size());
    const bool peak = !typed["inputs"]["peak_power"].is_null();
    const std::string unit = typed["speed_unit"];
    const PrintedTables printed = ReadPrinted(text.out, gears);
    const std::vector<std::string> overall = OverallRatioFields(args);
    const auto csv = [&](const char* table) {
      Args a = args;
      a.insert(a.end(), {"--format", "csv", "--table", table});
      const Outcome run = Command(a);
      EXPECT_EQ(run.status, kExitReport);
      return testing::ReadCsv(run.out);
    };

    const testing::CsvRecords gearRows = csv("gears");
    ASSERT_EQ(gearRows.size(), printed.gears.size() + 1);
    EXPECT_EQ(gearRows[0], (Cells{"gear", "ratio", "overall_ratio", "speed_unit", "per_1000_rpm",
                                  "at_peak_power", "at_rpm_limit"}));
    for (std::size_t r = 0; r < printed.gears.size(); ++r) {
      const Cells& cells = printed.gears[r];
      EXPECT_EQ(gearRows[r + 1], (Cells{cells[0], Digits(raw["inputs"]["gears"][r]), overall[r],
                                        unit, cells[1], peak ? cells[2] : "", cells.back()}));
    }

    const testing::CsvRecords ladder = csv("ladder");
    ASSERT_EQ(ladder.size(), printed.ladder.size() + 1);
    EXPECT_EQ(ladder[0],
              (Cells{"speed_unit", "speed", "gear1", "gear2", "gear3", "gear4", "gear5", "gear6"}));
    for (std::size_t r = 0; r < printed.ladder.size(); ++r) {
      Cells expected = {unit};
      expected.insert(expected.end(), printed.ladder[r].begin(), printed.ladder[r].end());
      expected.resize(8);
      EXPECT_EQ(ladder[r + 1], expected) << "row " << r;
    }

    const testing::CsvRecords drops = csv("drops");
    ASSERT_EQ(drops.size(), printed.drops.size() + 1);
    for (std::size_t r = 0; r < printed.drops.size(); ++r) {
      Cells expected = printed.drops[r];
      if (!peak) expected.insert(expected.begin() + 2, {"", ""});
      EXPECT_EQ(drops[r + 1], expected);
    }
  }
}

TEST(MachineOutput, CsvKeepsTheFieldsTrailingZeros) {
  EXPECT_EQ(Command({"--test1", "--format=csv"}).out,
            "gear,ratio,overall_ratio,speed_unit,per_1000_rpm,at_peak_power,at_rpm_limit\r\n"
            "1,3.462,12.636,km/h,8.70,,57\r\n"
            "2,1.950,7.117,km/h,15.44,,100\r\n"
            "3,1.393,5.084,km/h,21.62,,141\r\n"
            "4,1.061,3.873,km/h,28.38,,184\r\n"
            "5,0.878,3.205,km/h,34.30,,223\r\n");
}

TEST(MachineOutput, NumbersIgnoreACommaDecimalLocale) {
  const Args args = {"--test1", "--peak-power", "5500", "--format", "json"};
  const std::string inC = Command(args).out;
  const std::string csvInC = Command({"--test1", "--format", "csv"}).out;
  const std::string old = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  std::locale::global(std::locale("de_DE.UTF-8"));
  const std::string inGerman = Command(args).out;
  const std::string csvInGerman = Command({"--test1", "--format", "csv"}).out;
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, old.c_str());
  EXPECT_EQ(inGerman, inC);
  EXPECT_EQ(csvInGerman, csvInC);
}

TEST(MachineOutput, BatchesAsJsonLinesAndAsCsvWithTheLineInFront) {
  const testing::TempFolder folder;
  const std::string batch = folder / "batch.txt";
  testing::WriteWholeFile(
      batch,
      "--test1\n# skipped\n--final 3\n--bogus\n--test2 --diameter 100000000000000000000\n"
      "--test1 --imperial\n");
  const Outcome jsonRun = Command({"--batch", batch, "--format", "json"});
  EXPECT_EQ(jsonRun.status, kExitRefused);
  const std::vector<std::string> records = Lines(jsonRun.out);
  ASSERT_EQ(records.size(), 5u);
  std::vector<json> parsed;
  for (const std::string& r : records) parsed.push_back(json::parse(r));
  const int lines[] = {1, 3, 4, 5, 6};
  const int statuses[] = {0, 1, 2, 1, 0};
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    EXPECT_EQ(parsed[i]["line"], lines[i]);
    EXPECT_EQ(parsed[i]["status"], statuses[i]);
  }
  // Each record is what the line's own command prints, with its line number in front.
  json single = json::parse(Command({"--test1", "--format", "json"}).out);
  json first = parsed[0];
  first.erase("line");
  EXPECT_EQ(first, single);
  EXPECT_EQ(parsed[2]["messages"][0]["kind"], "usage");
  EXPECT_EQ(parsed[2]["messages"][0]["text"], "unknown option '--bogus' (see --help)");
  EXPECT_EQ(parsed[4]["inputs"]["units"], "imperial");
  EXPECT_EQ(parsed[2]["format"], kJsonFormat);

  const Outcome csvRun = Command({"--batch", batch, "--format", "csv", "--table", "drops"});
  EXPECT_EQ(csvRun.status, kExitRefused);
  const testing::CsvRecords csv = testing::ReadCsv(csvRun.out);
  ASSERT_EQ(csv.size(), 1u + 4 + 1 + 1 + 1 + 4);
  EXPECT_EQ(csv[0],
            (Cells{"line", "status", "message", "from", "to", "drop_at_peak_power",
                   "rpm_after_at_peak_power", "drop_at_rpm_limit", "rpm_after_at_rpm_limit"}));
  EXPECT_EQ(csv[1], (Cells{"1", "0", "", "1", "2", "", "", "-2839", "3661"}));
  EXPECT_EQ(csv[5],
            (Cells{"3", "1", "Please enter all data before pressing Calculate\nRPM Limit is empty.",
                   "", "", "", "", "", ""}));
  EXPECT_EQ(csv[6],
            (Cells{"4", "2", "unknown option '--bogus' (see --help)", "", "", "", "", "", ""}));
  EXPECT_EQ(csv[7], (Cells{"5", "1", "Invalid floating point operation.", "", "", "", "", "", ""}));
  EXPECT_EQ(csv[8][0], "6");
}

}  // namespace
}  // namespace ratiokit
