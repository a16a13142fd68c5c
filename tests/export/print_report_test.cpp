/*
 * Prints a form's report through QPrinter into a PDF in a temporary folder, reads the PDF back
 * with pdftotext and compares the text with the lines of the saved file. The fixture prepares
 * printer and form, each test then sets its page size, and PrintAndRead does the printing and
 * reading. Further tests cover a job that cannot start and the search for the print module.
 * QPrinter needs a running QGuiApplication, so main registers an environment that creates one
 * before the first test.
 */
#include "export/print_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/fonts.h"
#include "calc/arithmetic_fault.h"
#include "export/print_module.h"
#include "export/printer_sink.h"
#include "export/report_writer.h"
#include "tests/export/report_form.h"
#include "testsupport/test_files.h"

namespace ratiokit {
namespace {

namespace fs = std::filesystem;
using test::ReportForm;
using test::SplitCrLf;

// Set as the page margin in SetUp and turned into a number of columns in PrintAndRead; both must
// use the same value or the cut falls in the wrong place.
constexpr double kMarginPoints = 36;
const char* const kHeaderSecondLine = "    Gear Ratio, Speed and RPM Calculator";

bool Executable(const char* path) { return path[0] != '\0' && access(path, X_OK) == 0; }

// Takes blanks and CRs off the end only: blanks at the start are the report's indentation and must
// still compare.
std::string RightTrimmed(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

// The lines that hold text; blank lines between them are pdftotext's own estimate.
std::vector<std::string> TextLines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (!RightTrimmed(line).empty()) kept.push_back(RightTrimmed(line));
  return kept;
}

// Runs the command in a shell and returns what it writes to standard output. A pipe that cannot be
// opened gives an empty string, while a non-zero exit status fails the running test and still
// returns the text read so far.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

class PrintReportTest : public ::testing::Test, public ReportForm {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so printer_ is never used while it is
    // null.
    if (!Executable(RATIOKIT_PDFTOTEXT)) GTEST_SKIP() << "pdftotext is not installed";
    pdf_ = folder_ / "report.pdf";
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QString::fromStdString(pdf_.string()));
    printer_->setPageMargins(QMarginsF(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints),
                             QPageLayout::Point);
    EnterTest1();
    form.CalcBtnClick();
  }

  // Prints and reads each page back in columns of the font's own pitch, so every blank of the
  // fixed-pitch text comes back; the left margin's columns are checked blank and cut off.
  std::vector<std::vector<std::string>> PrintAndRead() {
    PrintReport(*printer_, form, PrintFont());
    // The advance is in printer dots, so times 72 and divided by the dots per inch it becomes
    // points. For example, 100 dots at 1200 dpi are 6 points, and the 36-point margin is then 6
    // columns.
    const double pitch =
        QFontMetricsF(PrintFont(), printer_.get()).horizontalAdvance(QLatin1Char('0')) * 72.0 /
        printer_->resolution();
    const std::size_t margin = static_cast<std::size_t>(std::lround(kMarginPoints / pitch));
    const std::string text = Output(std::string(RATIOKIT_PDFTOTEXT) + " -layout -fixed " +
                                    std::to_string(pitch) + " '" + pdf_.string() + "' -");

    // Reading starts on a first page and each form feed opens another. The one that ends the last
    // page therefore leaves an empty page behind, which is dropped before returning.
    std::vector<std::vector<std::string>> pages(1);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      start = end + 1;
      // pdftotext ends every page with a form feed.
      while (!line.empty() && line.front() == '\f') {
        pages.emplace_back();
        line.erase(0, 1);
      }
      if (!RightTrimmed(line).empty()) {
        EXPECT_GE(line.find_first_not_of(' '), margin) << "text in the margin: " << line;
      }
      // A blank line can be shorter than the margin, and substr throws when its start lies past
      // the end, so the cut is limited to the line's length.
      pages.back().push_back(line.substr(std::min(margin, line.size())));
    }
    while (!pages.empty() && TextLines(pages.back()).empty()) pages.pop_back();
    return pages;
  }

  // The expected text: the bytes of the saved file, split and stripped of blank lines in the same
  // way as the printed pages.
  std::vector<std::string> SavedLines() { return TextLines(SplitCrLf(ReportFileBytes(form))); }

  testing::TempFolder folder_;
  fs::path pdf_;
  std::unique_ptr<QPrinter> printer_;
};

TEST_F(PrintReportTest, PaperHoldsTheLinesOfTheSavedFileAsOneTitledJob) {
  printer_->setPageSize(QPageSize(QPageSize::A4));

  const std::vector<std::vector<std::string>> pages = PrintAndRead();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(TextLines(pages[0]), SavedLines());

  // The title check is an extra that needs pdfinfo; without that tool the test still passes on the
  // text alone.
  if (Executable(RATIOKIT_PDFINFO)) {
    const std::string info = Output(std::string(RATIOKIT_PDFINFO) + " '" + pdf_.string() + "'");
    EXPECT_NE(info.find("Title:           RatioKit Results\n"), std::string::npos) << info;
  }
}

TEST_F(PrintReportTest, LongReportContinuesOnTheNextPageWithTheHeaderOnlyOnTheFirst) {
  // 120 mm are about 340 points, and the two margins leave about 268 of them for text, too little
  // for the whole report.
  printer_->setPageSize(QPageSize(QSizeF(210, 120), QPageSize::Millimeter));

  const std::vector<std::string> saved = SavedLines();
  const std::vector<std::vector<std::string>> pages = PrintAndRead();
  ASSERT_GE(pages.size(), 2u);

  std::vector<std::string> printed;
  for (const auto& page : pages)
    for (const std::string& line : TextLines(page)) printed.push_back(line);
  // All pages joined must equal the saved lines, so a line lost or printed twice at a page break
  // fails here.
  EXPECT_EQ(printed, saved);

  const std::vector<std::string> first = TextLines(pages[0]);
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first[0], saved[0]);
  EXPECT_EQ(first[1], kHeaderSecondLine);
  for (std::size_t p = 1; p < pages.size(); ++p) {
    const std::vector<std::string> lines = TextLines(pages[p]);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
      EXPECT_NE(line, kHeaderSecondLine) << "header again on page " << p + 1;
  }
}

TEST_F(PrintReportTest, LineWiderThanThePageContinuesOnTheNextLine) {
  std::string name;
  // Forty pieces of five characters make a name of 200 without a blank in it. A row can then break
  // anywhere in the name and still be joined again, since trimming the row ends takes nothing
  // away.
  for (int i = 0; i < 40; ++i) name += "Set" + std::to_string(i % 10) + "-";
  // The ratios handed over are the texts already in the fields, so picking the set changes the
  // name and nothing else.
  form.PickGearSet(name,
                   {form.GearEdit(1).Text(), form.GearEdit(2).Text(), form.GearEdit(3).Text(),
                    form.GearEdit(4).Text(), form.GearEdit(5).Text(), form.GearEdit(6).Text()});
  // A6 is 105 mm wide, about 298 points, of which the margins leave about 226 for the 214
  // characters of the line.
  printer_->setPageSize(QPageSize(QPageSize::A6));

  const std::vector<std::vector<std::string>> pages = PrintAndRead();
  ASSERT_FALSE(pages.empty());
  const std::vector<std::string> first = TextLines(pages[0]);
  const std::string whole = "    Gear set: " + name;
  std::size_t at = 0;
  while (at < first.size() && first[at].rfind("    Gear set: ", 0) != 0) ++at;
  ASSERT_LT(at, first.size());
  std::string joined;
  std::size_t rows = 0;
  // Joins rows until the full length is reached. Continuation rows must start without indentation
  // of their own, or the joined text would differ from the whole line.
  for (; at < first.size() && joined.size() < whole.size(); ++at, ++rows) joined += first[at];
  EXPECT_GE(rows, 2u);
  EXPECT_EQ(joined, whole);
}

// Stands outside the fixture because nothing is read back, so it runs without pdftotext too.
TEST(PrintReportFailureTest, JobThatCannotStartThrows) {
  ReportForm input;
  input.EnterTest1();
  input.form.CalcBtnClick();
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QStringLiteral("/nonexistent-ratiokit-folder/report.pdf"));
  EXPECT_THROW(PrintReport(printer, input.form, PrintFont()), UncheckedError);
}

// The module is looked for folder by folder: a folder without it is passed over, a file of
// its name that is no library or a missing module is a fault that names the reason.
TEST(PrintModuleTest, LoadsFromTheFirstFolderThatHoldsIt) {
  ratiokit::testing::TempFolder empty;
  ratiokit::testing::TempFolder broken;
  const std::string name = QStringLiteral(RATIOKIT_PRINT_MODULE_FILE).toStdString();
  std::FILE* junk = std::fopen((broken / name).c_str(), "w");
  ASSERT_NE(junk, nullptr);
  std::fputs("not a library", junk);
  std::fclose(junk);
  const QString emptyDir = QString::fromStdString(empty.Path());
  const QString brokenDir = QString::fromStdString(broken.Path());
  const QString buildDir = QStringLiteral(RATIOKIT_PRINT_MODULE_DIR);

  const PrintModuleApi& loaded = LoadPrintModule({emptyDir, buildDir});
  EXPECT_EQ(loaded.version, kPrintModuleVersion);
  // The broken file comes before the real module here and does not end the search: the next folder
  // is tried, and the same object as before comes back.
  EXPECT_EQ(&LoadPrintModule({emptyDir, brokenDir, buildDir}), &loaded);
  EXPECT_NE(loaded.runJob, nullptr);

  struct Case {
    QStringList folders;
    std::string reason;
  };
  // These run after a successful load and must still throw, so an earlier load does not answer for
  // folders without a usable module. In the last case the file that failed to load is named,
  // rather than the module being reported as not found.
  const Case cases[] = {
      {{emptyDir}, name + " was not found"},
      {{}, name + " was not found"},
      {{emptyDir, brokenDir}, broken / name},
  };
  for (const Case& c : cases) {
    // The message has to be looked at as well as the type, so the exception is caught by hand and
    // a normal return is counted as a failure.
    try {
      LoadPrintModule(c.folders);
      ADD_FAILURE() << "loaded from " << c.folders.join(QLatin1Char(',')).toStdString();
    } catch (const UncheckedError& error) {
      const std::string text = error.what();
      EXPECT_EQ(text.rfind("Printing is not available: ", 0), 0u) << text;
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
  }
}

// Created only when tests run, so listing them needs no display platform.
class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QGuiApplication>(argc_, argv_); }
  // Destroys the application after the last test, while main is still running, instead of leaving
  // it to the end of the process.
  void TearDown() override { app_.reset(); }

 private:
  // QGuiApplication keeps references to argc and argv, so they are members declared before app_
  // and outlive it. The argument list ends with a null pointer, as main's does.
  int argc_ = 1;
  char name_[20] = "export_print_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace
}  // namespace ratiokit

// GoogleTest takes ownership of the environment and deletes it itself.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ratiokit::GuiEnvironment);
  return RUN_ALL_TESTS();
}
