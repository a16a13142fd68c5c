#include "compare/variants.h"

#include <memory>
#include <variant>

#include "calc/arithmetic_fault.h"
#include "calc/number_text.h"
#include "car/form_performance.h"
#include "export/csv_writer.h"
#include "settings/setup_file.h"

namespace ratiokit {
namespace {

// Keeps Calculate's warnings, the only thing it shows besides the report.
class VariantView : public NullFormView {
 public:
  void ShowWarning(const std::string& text) override { warning = text; }
  std::string warning;
};

}  // namespace

VariantTable RunVariants(const MainFormLogic& form, const CarInputs& car,
                         const VariantRequest& request) {
  const SetupFile held{{}, SetupFileText(form, "")};
  std::vector<std::unique_ptr<VariantView>> views;
  std::vector<std::unique_ptr<MainFormLogic>> forms;
  std::vector<VariantColumn> columns;
  for (std::size_t i = 0; i < request.labels.size(); ++i) {
    views.push_back(std::make_unique<VariantView>());
    forms.push_back(std::make_unique<MainFormLogic>(*views.back()));
    MainFormLogic& variant = *forms.back();
    VariantColumn column{request.labels[i], &variant, std::nullopt, {}};
    try {
      LoadSetup(variant, held);
      for (const VariantEdit& edit : request.edits[i]) {
        if (column.problem.empty()) column.problem = edit(variant);
      }
      if (column.problem.empty()) variant.CalcBtnClick();
    } catch (const UncheckedError& fault) {
      column.problem = std::string(fault.what()) + ".";
    }
    if (column.problem.empty() && !views.back()->warning.empty())
      column.problem = views.back()->warning;
    if (column.problem.empty() && car.curve) {
      std::variant<FormPerformance, CarProblem> figures = PerformanceOf(variant, car);
      if (auto* figured = std::get_if<FormPerformance>(&figures)) {
        column.performance = std::move(figured->texts);
      } else {
        const CarProblem& problem = std::get<CarProblem>(figures);
        column.problem = request.carProblemText ? request.carProblemText(problem) : problem.text;
      }
    }
    columns.push_back(std::move(column));
  }
  return MakeVariantTable(request.what, columns, form.MetricUnits());
}

std::string VariantTableCsv(const VariantTable& table) {
  std::string csv;
  std::vector<std::string> heading = {"Variants of the " + table.what};
  heading.insert(heading.end(), table.labels.begin(), table.labels.end());
  AppendCsvRecord(csv, heading);
  for (const VariantRow& row : table.rows) {
    std::vector<std::string> record = {row.name};
    record.insert(record.end(), row.values.begin(), row.values.end());
    AppendCsvRecord(csv, record);
  }
  for (const std::string& problem : table.problems) AppendCsvRecord(csv, {problem});
  return csv;
}

const char* VariedName(VariedInput what) {
  switch (what) {
    case VariedInput::FinalDrive:
      return "final drive";
    case VariedInput::Tyre:
      return "tyre";
    case VariedInput::RpmLimit:
      return "RPM limit";
  }
  return "";
}

VariantEdit EditFor(VariedInput what, std::string value) {
  if (what == VariedInput::Tyre) {
    return [value](MainFormLogic& form) {
      return form.EnterTyreNotation(value) ? std::string() : "'" + value + "' is not a tyre size";
    };
  }
  const FieldId field = what == VariedInput::FinalDrive ? FieldId::FinalEdit : FieldId::RevEdit;
  return [value, field](MainFormLogic& form) {
    return form.EnterField(field, value) ? std::string()
                                         : "'" + value + "' is not a value the field takes";
  };
}

VariantRequest VariantsOf(VariedInput what, const std::vector<std::string>& values) {
  VariantRequest request{VariedName(what), {}, {}, {}};
  for (const std::string& text : values) {
    std::string value = TrimmedText(text);
    if (value.empty()) continue;
    request.edits.push_back({EditFor(what, value)});
    request.labels.push_back(std::move(value));
  }
  return request;
}

}  // namespace ratiokit
