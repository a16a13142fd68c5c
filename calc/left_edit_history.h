// The form's undo history across fields: one step for each field the user left with
// another text than it had when the editing began, so that Undo after leaving a field
// brings its text back; a gear set put in with its final drive is one step too. The
// field's own typing is undone by its widget.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/field_id.h"

namespace ratiokit {

struct FieldEdit {
  FieldId field;
  std::string before;
  std::string after;
};

struct LeftEdit {
  // In the order they were changed, which undoing and redoing keep.
  std::vector<FieldEdit> fields;
  // The gear set's name before and after, for a step that put a gear set in.
  std::optional<std::pair<std::string, std::string>> gearSetName;
};

class LeftEditHistory {
 public:
  // Steps kept; the oldest go first.
  static constexpr std::size_t kMaxSteps = 100;

  // A field was left with `after` where it had `before`; what was undone is gone.
  void Record(LeftEdit step);
  // The step to undo or redo, moved to the other side; nothing when there is none.
  std::optional<LeftEdit> Undo();
  std::optional<LeftEdit> Redo();
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The inputs changed otherwise (a setup opened, a gear set or a unit picked): the
  // texts of the steps held no longer tell what was there.
  void Clear();

 private:
  std::deque<LeftEdit> undo_;
  std::deque<LeftEdit> redo_;
};

}  // namespace ratiokit
