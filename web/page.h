// RatioKit in a browser: what one page holds (the form, the setup B it is compared with) and
// the actions its controls take. The page's script keeps no rule of its own: each key, each
// field left, each pick and each file goes through here to the form logic, and the script
// shows what the queries give (web/page_state.h writes them for it).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/form_view.h"
#include "calc/main_form_logic.h"
#include "car/car_editor.h"
#include "car/car_inputs.h"
#include "car/form_performance.h"
#include "car/search_choice.h"
#include "car/solve_job.h"
#include "catalogue/gear_set.h"
#include "compare/comparison_session.h"
#include "compare/variants.h"

namespace ratiokit {

// A box the page shows over the form, as the window's message boxes.
struct PageMessage {
  bool warning = false;  // the warning box; else the error box titled "RatioKit"
  std::string text;      // as the box shows it, an error with its full stop
};

// One bar of the ratio chart, as Calculate adds it.
struct RatioBar {
  double value = 0;
  std::string label;
};

// What a key or a paste did to a field: whether it was taken, and where the caret is now.
struct KeyOutcome {
  bool accepted = false;
  Caret caret;
};

class Page {
 public:
  Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // The form as the window starts it: `testSwitch` "-test1" or "-test2" loads that test set
  // (anything else none), `stored` is RatioKit.ini as the browser keeps it (empty: none).
  void StartUp(std::string_view testSwitch, std::string_view stored);

  // A key typed at the caret; a refused key changes nothing.
  KeyOutcome TypeKey(FieldId id, char key, Caret caret);
  // A paste or a drop at the caret; a tyre size pasted into one of the three size fields
  // fills them all, the caret then at the end of the text.
  KeyOutcome Insert(FieldId id, std::string_view text, Caret caret);
  // An edit the browser made by itself (Backspace, Delete, cut); false when refused.
  bool Edit(FieldId id, std::string_view text);
  // Ctrl+N.
  void Clear(FieldId id);
  // The focus moved from the field to another control.
  void Leave(FieldId id);
  void PickUnit(int item);
  // A row of GearSetCatalogue(); nothing happens for a row that is not there.
  void PickGearSet(std::size_t row);
  int SetGearRows(int rows);
  void PickLowRange(bool on);
  // The Teeth dialog's OK for the final drive or a gear; false when the pair is refused.
  bool EnterTeeth(FieldId id, ToothPair pair);
  void Calculate();

  // Open Setup with a file's name and bytes: the form takes it whole or not at all; false,
  // with an error box, when it did not.
  bool OpenSetup(const std::string& fileName, std::string bytes);
  // The bytes Save Setup downloads as `fileName`, which then names the setup and the
  // caption.
  std::string SaveSetup(const std::string& fileName);
  // The setup a shared link carries: the inputs as Save Setup writes them.
  std::string SharedSetup() const;
  // B from a setup file or from a link's setup; false, with an error box, when B has no
  // complete report in A's unit.
  bool CompareWith(const std::string& name, std::string bytes);
  // B from the inputs the form holds now, under `name`; false, with an error box, when it
  // could not be held.
  bool HoldForComparison(const std::string& name);
  void ClearComparison();

  // RatioKit.ini as the window's close would leave `previous`: what the browser keeps.
  std::string StoredSettings(std::string_view previous) const;

  // The car and engine, as the Car and Engine window takes them: a field left with its
  // text gives the refusal, empty when it was taken.
  const std::string& LeaveCarField(CarField field, std::string_view text);
  void SetShiftAtLimit(bool atLimit);
  void SetCurveKind(CurveKind kind);
  // The curve's table replaced by a block pasted from a spreadsheet: rows of an RPM and a
  // torque or power, a heading line passed over.
  void PasteCurve(std::string_view block);
  // A two-column CSV file's rows in place of the table; why not, when it reads as no curve.
  std::string ImportCurve(std::string_view fileText);
  const CarEditor& Car() const { return editor_; }
  // The car's figures of the last complete report: the lines the command's --performance
  // prints, or the one line that says what keeps the model from them; then, after one empty
  // line, what keeps B's from them while a comparison is held.
  std::vector<std::string> PerformanceText() const;
  // The wheel force chart over the run chart of those figures, B dashed over A while a
  // comparison is held; the charts' message without.
  std::string PerformanceSvg(double width, double height, bool dark) const;
  // Best Final Drive's Search: false, with the status line saying why, when there is none
  // to make; else it starts, and SearchStep goes on with it a share at a time.
  bool StartSearch(const SearchChoice& choice);
  // Up to `sets` more gear sets searched; true once no search runs.
  bool SearchStep(std::size_t sets);
  void CancelSearch();
  bool Searching() const { return search_.has_value(); }
  // The share of the search done, 0 to 1: full once answered, none once cancelled.
  double SearchProgress() const {
    if (search_) return search_->Progress();
    return found_ ? 1 : 0;
  }
  // "Searching...", the best found, or why there is none.
  const std::string& SearchStatusLine() const { return searchStatus_; }
  // The last search's answer, as the command's --solve prints it; nothing before one.
  const std::optional<SearchResult>& SearchFound() const { return found_; }
  // Use: row `row` of the answer into the form, its gear set first in a search of the sets.
  void UseSearchRow(std::size_t row);

  // Variants' Show: each value given, the form's setup with that one change, side by side.
  // The table shown is made again after each Calculate and each change of the car.
  void ShowVariants(VariedInput what, std::vector<std::string> values);
  // The table shown; nothing before Show, or when no value was given.
  const std::optional<VariantTable>& Variants() const { return variants_; }
  // What Show said without a table; empty with one.
  const std::string& VariantsStatus() const { return variantsStatus_; }

  // Queries.
  const MainFormLogic& Form() const { return form_; }
  const std::vector<RatioBar>& Bars() const { return bars_; }
  // The boxes to show since the last call, in order.
  std::vector<PageMessage> TakeMessages();
  // The field a refused Calculate named, for the focus; taken once.
  std::optional<FieldId> TakeFocus();
  // A's name: that of the setup last opened or saved, "Current setup" before any, and
  // "(changed)" once its inputs differ.
  std::string CurrentName() const { return comparison_.CurrentName(); }
  const SecondSetup* B() const { return comparison_.B(); }
  // What the comparison shows: the table, or one line saying why there is none; nothing
  // without B. With the car's figures of both, the run's figures of A and B follow after one
  // empty line, as the command's --performance prints them after the comparison.
  std::vector<std::string> ComparisonText() const;
  // Save Report's bytes and Copy Report's text: the report, then the comparison.
  std::string ReportFile() const;
  std::string ReportCopy() const;
  // The gear chart of the last complete Calculate, with B dashed when there is one.
  std::string GearChartSvg(double width, double height, bool dark) const;
  std::string RatioChartSvg(double width, double height, bool dark) const;

 private:
  class View : public NullFormView {
   public:
    explicit View(Page& page) : page_(page) {}
    void ShowWarning(const std::string& text) override;
    void ChartClear() override;
    void ChartAdd(double value, const std::string& label) override;
    void FocusField(FieldId id) override;

   private:
    Page& page_;
  };

  // Runs one handler's worth of work; a fault ends only it and shows the error box.
  template <typename Step>
  bool Guarded(Step step);
  void Error(const std::string& text);
  // The car's figures for the report now on the page, and B's while it is compared; the
  // variants shown made again.
  void Perform();
  void Vary();
  // The car was edited: A's label and the figures follow.
  void CarChanged();
  // B came or went: its car is read from its setup and the figures follow.
  void ComparisonChanged();

  View view_;
  MainFormLogic form_;
  std::vector<PageMessage> messages_;
  std::vector<RatioBar> bars_;
  std::optional<FieldId> focus_;
  CarInputs car_;
  CarEditor editor_{car_, true};
  std::optional<FormPerformance> performance_;
  std::string carProblem_;
  // B's car: its setup's own, or none when it tells of none (B then runs on A's).
  CarInputs carOfB_;
  std::optional<FormPerformance> performanceOfB_;
  std::string carProblemOfB_;
  ComparisonSession comparison_{form_};
  std::optional<SteppedSearch> search_;
  std::optional<SearchResult> found_;
  std::string searchStatus_;
  std::optional<std::pair<VariedInput, std::vector<std::string>>> varied_;
  std::optional<VariantTable> variants_;
  std::string variantsStatus_;
};

}  // namespace ratiokit
