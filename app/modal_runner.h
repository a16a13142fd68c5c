// Runs a dialog modally; tests replace it so that nothing waits for a user.
#pragma once

class QDialog;

namespace ratiokit {

class ModalRunner {
 public:
  virtual ~ModalRunner() = default;
  virtual void Run(QDialog& dialog) = 0;
};

class QtModalRunner : public ModalRunner {
 public:
  void Run(QDialog& dialog) override;
};

}  // namespace ratiokit
