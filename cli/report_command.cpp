#include "cli/report_command.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/fd_output.h"
#include "cli/gear_set_list.h"
#include "cli/messages.h"
#include "cli/session.h"
#include "cli/session_output.h"
#include "cli/stdin_settings.h"
#include "export/report_writer.h"
#include "ratiokit_version.h"

namespace ratiokit {
namespace {

constexpr const char* kHelp =
    "Usage: ratiokit-report [OPTION]...\n"
    "Print RatioKit's gearing report: the road speed in each gear, the engine RPM\n"
    "at a ladder of road speeds, and the RPM drop at each change up. The options\n"
    "fill in the window's fields in the order given, from empty fields in metric\n"
    "units or from a start named first, and the report is what Calculate shows.\n"
    "\n"
    "Start from (first, at most one):\n"
    "      --test1, --test2      a built-in test data set (metric)\n"
    "      --settings=FILE       the inputs and units stored in FILE, a RatioKit.ini\n"
    "                            or a setup; FILE is only read; - reads stdin\n"
    "\n"
    "Inputs:\n"
    "      --metric, --imperial  units of speeds and tyre sizes; the tyre fields\n"
    "                            convert as in the window\n"
    "      --final=R             final-drive ratio, or its tooth pair driven/driving\n"
    "                            (41/9 enters 4.556; 1 to 999 teeth each)\n"
    "      --rev-limit=N         RPM limit\n"
    "      --peak-power=N        RPM of peak power (optional)\n"
    "      --gear1=R ... --gear10=R\n"
    "                            gear ratios, or tooth pairs (33/17); a 7th to 10th\n"
    "                            gear brings its row\n"
    "      --gears=R,R,...       up to ten gear ratios from 1st gear on; an empty\n"
    "                            item empties that gear\n"
    "      --low-range-ratio=R   the transfer case's low-range ratio (empty: none);\n"
    "                            the report then states the crawl ratio\n"
    "      --low-range, --high-range\n"
    "                            switch the low range on (its ratio multiplies every\n"
    "                            overall ratio) or off\n"
    "      --tyre=SIZE           tyre size as on the sidewall: 175/65R14, 175/65-14,\n"
    "                            175/65x14 or '175/65 R 14', a P, LT, T or ST in\n"
    "                            front or a C, LT or XL behind (P215/75R15), ZR\n"
    "                            (225/45ZR17), with a load index and speed rating\n"
    "                            (205/55R16 91V), which get a note; or a flotation\n"
    "                            size such as 33x12.50R15 or 33x12.50-15 (inches),\n"
    "                            which gives the diameter\n"
    "      --width=N, --aspect=N, --rim=N\n"
    "                            tyre width (mm), aspect ratio (%), rim (inches)\n"
    "      --diameter=L          tyre diameter (mm, or inches when imperial)\n"
    "      --circumference=L     tyre circumference (mm, or inches when imperial)\n"
    "\n"
    "Gear sets:\n"
    "      --gear-set=NAME       use a gear set, built-in or of your own, by its\n"
    "                            name as the report shows it (Toyota W58 Standard),\n"
    "                            its menu caption (W58 5 Spd) or its menu path;\n"
    "                            case, blanks and punctuation do not matter, the\n"
    "                            start of a name is enough, and a misspelt one gets\n"
    "                            suggestions\n"
    "      --gear-set-file=FILE  find your own gear sets in FILE, for the --gear-set\n"
    "                            and --list-gear-sets that follow, instead of the\n"
    "                            GearSets.ini the window keeps them in\n"
    "      --list-gear-sets      list the built-in gear sets and your own, with\n"
    "                            their ratios\n"
    "\n"
    "The car and engine (each value in the units picked when it is given):\n"
    "      --torque-curve=CURVE  full-load torque, RPM:Nm (lb ft) pairs such as\n"
    "                            1000:110,2500:150,4500:165,6500:140, or a CSV file\n"
    "                            of two columns; linear between the points\n"
    "      --power-curve=CURVE   the same as power in kW (hp), linear in power\n"
    "      --mass=M              the car with driver, kg (lb)\n"
    "      --cd=C, --frontal-area=A\n"
    "                            drag coefficient and frontal area, m2 (ft2)\n"
    "      --cda=A               or their product, m2 (ft2)\n"
    "      --crr=C               rolling resistance coefficient (0.015)\n"
    "      --efficiency=E        driveline efficiency, above 0 and at most 1 (0.90)\n"
    "      --altitude=H, --temperature=T\n"
    "                            air by the standard atmosphere, m (ft) and C (F);\n"
    "                            1.225 kg/m3 without them\n"
    "      --grade=P             road grade in per cent (0)\n"
    "      --mass-factor=F       a fixed mass factor instead of 1.04 + 0.0025 x\n"
    "                            ratio^2\n"
    "      --traction=SHARE:MU   driven axle's share of the weight and tyre friction\n"
    "      --shift-time=S        seconds without drive at each change (0.25)\n"
    "      --launch-rpm=R        the clutch slips below it (the RPM of peak torque)\n"
    "      --shift-at-limit      change up at the RPM limit, not where the next gear\n"
    "                            pulls harder\n"
    "      --performance         after the report: the car and engine, the wheel\n"
    "                            force table, the shift points, the top speed and\n"
    "                            the run\n"
    "      --solve=OVER --for=TARGET\n"
    "                            the best final drive (OVER final-drive) or gear set\n"
    "                            with its best final drive (gear-set) for TARGET: a\n"
    "                            speed such as 100 (the time to it), 400m, 1000m,\n"
    "                            quarter-mile, mile, top-speed or cruise=SPEED@RPM\n"
    "                            (the top gear's RPM there)\n"
    "      --solve-range=LOW:HIGH\n"
    "                            the final drives tried, in steps of 0.001 (2:6.5)\n"
    "      --vary=WHAT=V1,V2,...\n"
    "                            a table of figures for each value of final, tyre or\n"
    "                            rev-limit, the other inputs as they are\n"
    "\n"
    "Output:\n"
    "      --format=FORMAT       text (the report, the default), json or csv\n"
    "      --table=TABLE         the table csv writes: gears (the default), ladder,\n"
    "                            drops, force, run, shifts, solve or variants\n"
    "      --compare=FILE        add a table comparing the report with the setup in\n"
    "                            FILE (text only); the charts then draw both\n"
    "      --tyre-change=SIZE    instead of the report, the session's tyre against\n"
    "                            SIZE (any --tyre form): the diameters, the\n"
    "                            speedometer's error, the RPM change and the final\n"
    "                            drive that gives the present gearing back; text\n"
    "                            only\n"
    "\n"
    "Files (- is stdout, in place of the report):\n"
    "      --save=FILE           after a complete report, save it as the window's\n"
    "                            Save does\n"
    "      --chart=FILE          after a complete report, write its gear chart as\n"
    "                            SVG; with --performance the wheel force chart\n"
    "                            over the run chart, each of the chart size\n"
    "      --chart-size=WxH      pixel size of the charts (800x500 unless given)\n"
    "      --save-setup=FILE     save the inputs as a setup file, as the window's\n"
    "                            Save Setup As does\n"
    "      --setup-name=LABEL    the name the setup file carries (its file name\n"
    "                            unless given)\n"
    "\n"
    "Many reports at once:\n"
    "      --batch=FILE          make a report for each line of FILE, the line\n"
    "                            holding that report's options, split into words as\n"
    "                            a shell does (quotes and backslashes, nothing\n"
    "                            expanded); empty lines and # comments are skipped;\n"
    "                            - reads stdin\n"
    "\n"
    "  -h, --help                print this help and exit\n"
    "      --version             print the version and exit\n"
    "\n"
    "A value follows its option after '=' or as the next word; -- ends the options.\n"
    "A long option may be shortened to any start that fits it alone (--fin).\n"
    "Numbers are typed as into the window's fields: digits, a full stop for\n"
    "decimals, a minus sign in front. Commas may group thousands (6,500); any other\n"
    "comma is refused. An empty value empties the field.\n"
    "\n"
    "Formats:\n"
    "  text  the report as the window shows it; in a batch the reports follow each\n"
    "        other, apart by a line holding a form feed\n"
    "  json  one object: \"format\": \"ratiokit-report/2\", the inputs as the fields\n"
    "        show them (null for an empty one), the tables gears, ladder and drops,\n"
    "        and the messages; in a batch one object a line with its line number\n"
    "  csv   one table with a header row (RFC 4180, CR LF); in a batch with the\n"
    "        columns line, status and message in front. The ladder has a column for\n"
    "        each gear, six at least; a batch's header has six, and a line with more\n"
    "        gears adds its cells after them\n"
    "Every number has the very digits the text report prints, with a full stop.\n"
    "\n"
    "Messages go to stderr, each starting with \"ratiokit-report: \". A value that\n"
    "makes one of the window's calculations fail (too large a number, say) is named\n"
    "with the error, and the report is still the one the window would show.\n"
    "\n"
    "Exit status:\n"
    "  0  the report is complete, and saved where asked\n"
    "  1  Calculate refused the inputs or failed, a value made a calculation fail,\n"
    "     a file could not be written, or stdout could not be written; in a batch,\n"
    "     any line that was not complete\n"
    "  2  the options are wrong: an unknown or ambiguous option, a missing value, a\n"
    "     value the field would refuse, a gear-set name that fits none or several,\n"
    "     a settings or setup file that cannot be read; nothing is calculated\n";

int Finish(std::ostream& out, std::ostream& err, int status) {
  out.flush();
  if (out) return status;
  err << "ratiokit-report: write error: " << WriteFailureReason(out) << '\n';
  return kExitRefused;
}

int RunSession(const CommandLine& command, std::ostream& out, std::ostream& err, std::istream& in,
               FileSystem& files) {
  SessionPlan plan = command.session;
  try {
    if (plan.settingsFile == kStandardStream) plan.settingsText = StdinSettings(in).Text();
  } catch (const UsageError& e) {
    err << MessageLine({MessageKind::Usage, e.message}) << '\n';
    return kExitUsage;
  }
  Session session(true, files);
  session.Play(plan);
  // Written first, so a JSON record's status tells of a file that could not be written.
  session.WriteFiles(plan);
  const Messages& messages = session.AllMessages();
  for (std::size_t i = 0; i < session.CalculateMessagesFrom(); ++i)
    err << MessageLine(messages[i]) << '\n';

  // "-" puts the saved report, the chart or the setup on stdout in place of the report.
  std::string text;
  if (std::optional<std::string> file = session.StdoutFile(plan)) {
    text = std::move(*file);
  } else {
    const auto output = MakeSessionOutput(command.format, command.table, false);
    output->Begin(text);
    output->Played(text, session, 0);
  }
  out << text;
  out.flush();
  for (std::size_t i = session.CalculateMessagesFrom(); i < messages.size(); ++i)
    err << MessageLine(messages[i]) << '\n';
  return Finish(out, err, session.Status());
}

}  // namespace

int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     std::istream& in, FileSystem& files, const std::string& gearSetsFile) {
  CommandLine command;
  const auto gearSets = std::make_shared<OwnGearSetSource>(gearSetsFile, files);
  const auto tellNotes = [&err](const std::vector<std::string>& notes) {
    for (const std::string& note : notes) err << MessageLine({MessageKind::Note, note}) << '\n';
  };
  try {
    command = ParseCommandLine(args, false, files, gearSets);
  } catch (const UsageError& e) {
    // Why a set of one's own may be missing comes first.
    tellNotes(gearSets->TakeNotes());
    err << MessageLine({MessageKind::Usage, e.message}) << '\n';
    return kExitUsage;
  }
  tellNotes(gearSets->TakeNotes());
  tellNotes(command.notes);
  switch (command.mode) {
    case CommandMode::Help:
      out << kHelp;
      return Finish(out, err, kExitReport);
    case CommandMode::Version:
      out << "ratiokit-report " << kVersion << '\n' << kVersionNotice;
      return Finish(out, err, kExitReport);
    case CommandMode::ListGearSets:
      out << GearSetList(command.format, command.gearSets->Sets()->Rows());
      return Finish(out, err, kExitReport);
    case CommandMode::Batch:
      return RunBatch(command, out, err, in, files);
    case CommandMode::Report:
      break;
  }
  return RunSession(command, out, err, in, files);
}

int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::istringstream nothing;
  return RunReportCommand(args, out, err, nothing);
}

}  // namespace ratiokit
