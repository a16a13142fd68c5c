// Variants of a setup side by side: each a form of its own that starts from the setup's
// inputs, takes one change as a user types it and calculates; its column holds what the
// report and, with an engine curve, the car's model make of it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/main_form_logic.h"
#include "car/car_inputs.h"
#include "car/car_parameters.h"
#include "car/variant_table.h"

namespace ratiokit {

// A change made on a variant's form; returns why it could not be made, empty when it was.
using VariantEdit = std::function<std::string(MainFormLogic& form)>;

struct VariantRequest {
  std::string what;  // "final drive", "tyre", "RPM limit"
  std::vector<std::string> labels;
  std::vector<std::vector<VariantEdit>> edits;  // one list per label
  // How a problem of the car's model is told in a variant's column; its text without one.
  std::function<std::string(const CarProblem&)> carProblemText;
};

VariantTable RunVariants(const MainFormLogic& form, const CarInputs& car,
                         const VariantRequest& request);

// The table as CSV records, side by side as it is shown: a heading of the values, then a
// record per figure ("" where a variant has none), then each variant's problem.
std::string VariantTableCsv(const VariantTable& table);

// What the window varies, and the edit a user makes for one value of it.
enum class VariedInput { FinalDrive, Tyre, RpmLimit };
// "final drive", "tyre", "RPM limit".
const char* VariedName(VariedInput what);
// The final drive or the RPM limit typed into its field and left, or a tyre size entered in
// any notation the tyre fields take.
VariantEdit EditFor(VariedInput what, std::string value);
// What a Variants form's value fields ask for: each value given, trimmed, an edit of its own;
// the empty fields passed over. No labels when no value is given.
VariantRequest VariantsOf(VariedInput what, const std::vector<std::string>& values);

}  // namespace ratiokit
