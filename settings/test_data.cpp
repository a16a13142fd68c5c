/*
 * Keeps two fixed lists of field texts as constants and looks one up by its command-line switch.
 * Start-up passes its first argument to the lookup: on a match it loads the listed texts through
 * LoadField in table order, and a null result sends it to the stored inputs instead.
 */
#include "settings/test_data.h"

namespace ratiokit {

namespace {

using F = FieldId;

// Fields a set leaves out stay empty; "0.000" empties the 6th gear, so both sets
// are five-speed sets.
constexpr TestInput kTest1[] = {
    {F::FinalEdit, "3.650"}, {F::RevEdit, "6500"},    {F::TSWidthEdit, "175"},
    {F::TSAspectEdit, "65"}, {F::TSDiamEdit, "14"},   {F::GearEdit1, "3.462"},
    {F::GearEdit2, "1.950"}, {F::GearEdit3, "1.393"}, {F::GearEdit4, "1.061"},
    {F::GearEdit5, "0.878"}, {F::GearEdit6, "0.000"},
};

// Gives the tyre as a diameter where the first set gives width, aspect and rim. The final drive
// comes before the gears because a gear's change handler multiplies by it.
constexpr TestInput kTest2[] = {
    {F::FinalEdit, "3.620"}, {F::RevEdit, "8500"},    {F::TDiamEdit, "22.50"},
    {F::GearEdit1, "2.580"}, {F::GearEdit2, "1.650"}, {F::GearEdit3, "1.230"},
    {F::GearEdit4, "1.000"}, {F::GearEdit5, "0.882"}, {F::GearEdit6, "0.000"},
};

constexpr TestDataSet kSets[] = {{"-test1", kTest1}, {"-test2", kTest2}};

}  // namespace

std::span<const TestDataSet> TestDataSets() { return kSets; }

const TestDataSet* FindTestDataSet(std::string_view argument) {
  for (const TestDataSet& set : kSets)
    if (argument == set.argument) return &set;
  return nullptr;
}

}  // namespace ratiokit
