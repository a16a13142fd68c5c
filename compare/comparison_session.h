// A and the second setup B it is compared with, as a window or a page keeps them: the name A
// goes by, B brought into A's unit, the comparison and what it shows. A is "Current setup"
// until a setup is opened or saved, and "(changed)" once its inputs are not those it was
// named or held with.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/main_form_logic.h"
#include "car/car_inputs.h"
#include "compare/comparison.h"
#include "compare/second_setup.h"
#include "settings/inputs_snapshot.h"

namespace ratiokit {

class ComparisonSession {
 public:
  explicit ComparisonSession(const MainFormLogic& a) : a_(a) {}
  // A's car and engine, which its label looks at and a hold takes with it.
  void SetCar(const CarInputs* car) { car_ = car; }

  // A's inputs as start-up left them, or as a setup opened or saved under `name` holds them
  // (empty: "Current setup").
  void Named(std::string name);
  // Any input of A may have changed: its label follows. True when the label changed.
  bool InputsChanged();
  // B from now on; the comparison is made when both reports are there.
  void TakeB(std::unique_ptr<SecondSetup> b);
  // B from A's inputs now, under `name`, with a complete report: from now on A is told apart
  // from what was held. Empty when held; else why not, with nothing changed. Nothing happens
  // without a report of A's.
  std::string Hold(const std::string& name);
  void ClearB();
  // A's report changed: B follows A's unit and the comparison is made again.
  void ReportChanged();

  // A's label: the name with "(changed)" once its inputs differ.
  std::string CurrentName() const;
  // The name A was given, as a setup file names it; empty before any.
  const std::string& Name() const { return name_; }
  const SecondSetup* B() const { return b_.get(); }
  // Why B shows no report in A's unit, when it does not; empty otherwise.
  const std::string& Message() const { return bMessage_; }
  // A's last complete report against B's; nothing without both.
  const std::optional<Comparison>& Current() const { return comparison_; }
  // What the comparison shows: the table, or one line saying why there is none; nothing
  // without B.
  std::vector<std::string> Text() const;
  // What Save, Copy Report and Print write after the report: the table when there is one.
  std::vector<std::string> Appendix() const;

 private:
  void Make();

  const MainFormLogic& a_;
  const CarInputs* car_ = nullptr;
  std::string name_;
  InputsSnapshot labelled_;
  bool aChanged_ = false;
  std::unique_ptr<SecondSetup> b_;
  // Why B shows no report in A's unit, when it does not.
  std::string bMessage_;
  std::optional<Comparison> comparison_;
};

}  // namespace ratiokit
