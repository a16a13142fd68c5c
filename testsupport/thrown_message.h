// The message of the UncheckedError that `body` throws, for tests that compare it.
#pragma once

#include <functional>
#include <string>

#include "calc/arithmetic_fault.h"

namespace ratiokit::testing {

inline std::string ThrownMessage(const std::function<void()>& body) {
  try {
    body();
  } catch (const UncheckedError& error) {
    return error.what();
  }
  return "(nothing thrown)";
}

}  // namespace ratiokit::testing
