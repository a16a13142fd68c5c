// The undo history of one numeric field: the user's own edits since the text the program
// last set. The line edit's built-in history is never used, since it would also hold the
// program's changes and grow for as long as the window is open.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace ratiokit {

class EditHistory {
 public:
  struct Step {
    std::string text;
    int caret = 0;
  };

  // Steps kept besides the start; older edits are forgotten first.
  static constexpr std::size_t kMaxSteps = 100;

  // The program set the text: the history starts again from it.
  void Reset(const std::string& text, int caret);
  // A user's edit left `text`; anything that was undone is gone.
  void Record(const std::string& text, int caret);

  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ + 1 < steps_.size(); }
  // The step to go back or forward to; only valid when CanUndo() or CanRedo().
  const Step& Undo();
  const Step& Redo();

  // Steps held, the start included.
  std::size_t Size() const { return steps_.size(); }

 private:
  std::deque<Step> steps_{Step{}};
  std::size_t current_ = 0;
};

}  // namespace ratiokit
