#include "compare/comparison_session.h"

namespace ratiokit {

void ComparisonSession::Named(std::string name) {
  name_ = std::move(name);
  labelled_.Take(a_, car_);
  aChanged_ = false;
  Make();
}

bool ComparisonSession::InputsChanged() {
  const bool changed = labelled_.ChangedIn(a_, car_);
  if (changed == aChanged_) return false;
  aChanged_ = changed;
  // A's label is part of the comparison.
  Make();
  return true;
}

void ComparisonSession::TakeB(std::unique_ptr<SecondSetup> b) {
  b_ = std::move(b);
  bMessage_.clear();
  Make();
}

std::string ComparisonSession::Hold(const std::string& name) {
  if (a_.Tables().Empty()) return {};
  std::string message;
  std::unique_ptr<SecondSetup> b = SecondSetup::Hold(a_, name, message, car_);
  if (b) message = b->CalculateIn(a_.MetricUnits());
  if (!message.empty()) return message;
  labelled_.Take(a_, car_);
  aChanged_ = false;
  TakeB(std::move(b));
  return {};
}

void ComparisonSession::ClearB() {
  b_.reset();
  bMessage_.clear();
  Make();
}

void ComparisonSession::ReportChanged() {
  if (b_ && !a_.Tables().Empty()) bMessage_ = b_->CalculateIn(a_.Tables().inputs.metric);
  Make();
}

void ComparisonSession::Make() {
  comparison_.reset();
  if (b_ && bMessage_.empty()) comparison_ = Compare(a_, *b_, CurrentName());
}

std::string ComparisonSession::CurrentName() const {
  return LabelOfA(name_.empty() ? std::string("Current setup") : name_, aChanged_);
}

std::vector<std::string> ComparisonSession::Text() const {
  if (!b_) return {};
  if (!bMessage_.empty()) return {"Compared with " + b_->Name() + ": " + bMessage_};
  if (!comparison_) return {"Press Calculate to compare with " + b_->Name() + "."};
  return ComparisonLines(*comparison_);
}

std::vector<std::string> ComparisonSession::Appendix() const {
  return comparison_ ? ComparisonLines(*comparison_) : std::vector<std::string>();
}

}  // namespace ratiokit
