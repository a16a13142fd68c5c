// The two fixed input sets that the first command-line argument "-test1" or
// "-test2" loads instead of the stored inputs.
#pragma once

#include <span>
#include <string_view>

#include "calc/field_id.h"

namespace ratiokit {

// One field's text; the fields of a set are filled in the order of its inputs.
struct TestInput {
  FieldId field;
  const char* text;
};

struct TestDataSet {
  const char* argument;
  std::span<const TestInput> inputs;
};

std::span<const TestDataSet> TestDataSets();
// The set whose switch is exactly `argument` (case-sensitive, the whole text), or null.
const TestDataSet* FindTestDataSet(std::string_view argument);

}  // namespace ratiokit
