// The main window's creation and close handlers: the start-up values, the inputs
// from a test data set or from RatioKit.ini, and the inputs written back at close.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/main_form_logic.h"

namespace ratiokit {

// `args` are the command-line arguments after the program name; only the first is
// looked at. `iniPath` is the settings file (empty: none). Reading reports no error.
void FormCreate(MainFormLogic& form, const std::vector<std::string>& args,
                const std::string& iniPath);

// Start-up without a test switch from the whole text of a settings file held in memory:
// the steps FormCreate takes for RatioKit.ini.
void StartUpFromText(MainFormLogic& form, std::string_view settingsText);

// Writes the unit choice and the inputs to `iniPath`. A refused write throws
// UncheckedError("Unable to write to <path>"); the writes before it stay, those
// after it are not made.
void FormClose(const MainFormLogic& form, const std::string& iniPath);

// `settingsText` after the close's writes, made in memory by the same rules and in the
// same order; from an empty text, the file a close writes from scratch.
std::string ClosedSettingsText(const MainFormLogic& form, std::string_view settingsText = {});

}  // namespace ratiokit
