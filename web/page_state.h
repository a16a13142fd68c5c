// The page's state as its script shows it, written as JSON: what every control shows, the
// report and the comparison, the boxes to show; and the gear sets a search lists.
#pragma once

#include <string>
#include <string_view>

#include "web/page.h"

namespace ratiokit {

// One object: "fields" (each with its id, text, hint, whether it is read-only and the tooth
// pair its ratio was entered from, in the order of FieldId), "gearRows", "metric", "lowRange",
// "caption", "gearSet", "setupName", "results" (the report's lines, each ending in a line feed, as
// ratiokit-report prints them), "comparison", "bars", "saveEnabled", "calcFirst", "key" (`key`,
// what the last key or paste did) and "messages", which it takes from the page.
std::string PageStateJson(Page& page, const KeyOutcome& key);

// The gear sets whose handler, name, caption or path hold `typed`: an array of objects with
// the catalogue row, the path, the name and the ratio texts.
std::string GearSetSearchJson(std::string_view typed);

}  // namespace ratiokit
