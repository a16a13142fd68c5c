/*
 * Keeps the field's states in a list with an index at the current one: an edit cuts what lies
 * after the index and appends, while undo and redo only move the index.
 */
#include "app/edit_history.h"

namespace ratiokit {

void EditHistory::Reset(const std::string& text, int caret) {
  steps_.assign(1, Step{text, caret});
  current_ = 0;
}

void EditHistory::Record(const std::string& text, int caret) {
  // An unchanged text only moves the caret, so the steps open to redo survive.
  if (text == steps_[current_].text) {
    steps_[current_].caret = caret;
    return;
  }
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, steps_.end());
  steps_.push_back(Step{text, caret});
  // At 102 steps the oldest goes; current_ is set only afterwards, to 100.
  if (steps_.size() > kMaxSteps + 1) steps_.pop_front();
  current_ = steps_.size() - 1;
}

const EditHistory::Step& EditHistory::Undo() {
  if (current_ > 0) --current_;
  return steps_[current_];
}

const EditHistory::Step& EditHistory::Redo() {
  if (CanRedo()) ++current_;
  return steps_[current_];
}

}  // namespace ratiokit
