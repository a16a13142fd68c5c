#include "compare/second_setup.h"

#include "calc/arithmetic_fault.h"

namespace ratiokit {

std::unique_ptr<SecondSetup> SecondSetup::Load(const SetupFile& setup, std::string name,
                                               std::string& message) {
  std::unique_ptr<SecondSetup> b(new SecondSetup(std::move(name)));
  try {
    LoadSetup(b->form_, setup);
  } catch (const UncheckedError& fault) {
    message = std::string(fault.what()) + ".";
    return nullptr;
  }
  return b;
}

std::unique_ptr<SecondSetup> SecondSetup::Hold(const MainFormLogic& form, std::string name,
                                               std::string& message) {
  SetupFile held{{}, SetupFileText(form, name)};
  return Load(held, std::move(name), message);
}

std::string SecondSetup::CalculateIn(bool metric) {
  if (!form_.Tables().Empty() && form_.Tables().inputs.metric == metric) return {};
  form_.PickUnitItem(metric ? kMetricItem : kImperialItem);
  view_.warnings.clear();
  try {
    form_.CalcBtnClick();
  } catch (const UncheckedError& fault) {
    return std::string(fault.what()) + ".";
  }
  return view_.warnings.empty() ? std::string() : view_.warnings.front();
}

}  // namespace ratiokit
