#include "settings/stored_inputs.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/arithmetic_fault.h"
#include "files/ini_text.h"
#include "settings/tyre_size_text.h"

namespace ratiokit {

namespace {

std::size_t IndexOf(std::string_view key) {
  return static_cast<std::size_t>(std::find(kInputKeys.begin(), kInputKeys.end(), key) -
                                  kInputKeys.begin());
}

// Indexes into kInputKeys.
constexpr std::size_t kFinal = 0, kRevMax = 1, kMaxPower = 2, kTyreDiam = 3, kTyreSize = 4,
                      kGear1 = 5, kLowRange = kGear1 + kMaxGears;

// The fault a step raised, if any: at start-up a fault is noted, never thrown.
template <typename Step>
std::optional<std::string> FaultOf(const Step& step) {
  try {
    step();
  } catch (const UncheckedError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

// Loads the fields a key fills, in order: one, or the three parts of a tyre size.
void LoadFieldsOf(MainFormLogic& form, std::size_t key, const std::string& value) {
  switch (key) {
    case kFinal:
      return form.LoadField(FieldId::FinalEdit, value);
    case kRevMax:
      return form.LoadField(FieldId::RevEdit, value);
    case kMaxPower:
      return form.LoadField(FieldId::MaxEdit, value);
    case kTyreDiam:
      return form.LoadField(FieldId::TDiamEdit, value);
    case kLowRange:
      return form.LoadField(FieldId::LowRangeEdit, value);
    case kTyreSize: {
      const TyreSizeTexts size = SplitTyreSize(value);
      form.LoadField(FieldId::TSWidthEdit, size.width);
      form.LoadField(FieldId::TSAspectEdit, size.aspect);
      return form.LoadField(FieldId::TSDiamEdit, size.rim);
    }
    default:
      return form.LoadField(GearEditId(static_cast<int>(key - kGear1) + 1), value);
  }
}

bool IsGear(std::size_t key) { return key >= kGear1 && key < kGear1 + kMaxGears; }

// Whether a final drive faults the start-up among neutral companions (a 1st gear of 1): a
// gear's change handler multiplies by the final drive, so its fault may be the final
// drive's.
std::optional<std::string> FinalFaultsOnItsOwn(const std::string& value) {
  NullFormView view;
  MainFormLogic scratch(view);
  scratch.BeginStartUp();
  return FaultOf([&] {
    scratch.LoadField(FieldId::FinalEdit, value);
    scratch.LoadField(FieldId::GearEdit1, "1");
    scratch.FinishLoading(true);
  });
}

// Start-up's steps from the inputs to the unit choice. A step that faults leaves its value
// out, and the steps go on.
class Loader {
 public:
  Loader(MainFormLogic& form, const StoredInputs& inputs) : form_(form), inputs_(inputs) {}

  std::vector<LeftOut> Run(bool metric) {
    for (std::size_t key = kFinal; key < kTyreSize; ++key) Load(key);
    // A stored diameter wins; the size is read only when the diameter came out empty.
    bool sizeRead = form_.TDiamEdit().Empty();
    if (sizeRead) Load(kTyreSize);
    for (std::size_t key = kGear1; key < kInputKeys.size(); ++key) Load(key);
    // The final drive's exit handler goes through every gear loaded with it.
    if (const auto fault = FaultOf([&] { form_.FinishLoading(true); })) {
      Note(kFinal, *fault);
      form_.FinishLoading(true);
    }
    // The switch multiplies the low range in: a fault there is the ratio's, which is left out.
    if (inputs_.lowRangeOn) {
      if (const auto fault = FaultOf([&] { form_.PickLowRange(true); })) {
        Note(kLowRange, *fault);
        form_.FinishLoading(true);
      }
    }
    for (std::size_t key = 0; key < kTeethKeys.size(); ++key) {
      if (const std::optional<ToothPair> pair = ParseToothPair(inputs_.teeth[key]))
        form_.LoadTeeth(TeethField(key), *pair);
    }
    // The unit handler derives the tyre from the size or else the diameter; a diameter left
    // out makes way for the size.
    std::optional<std::string> fault = FaultOf([&] { form_.LoadUnitChoice(metric); });
    if (fault && !sizeRead) {
      Note(kTyreDiam, *fault);
      sizeRead = true;
      Load(kTyreSize);
      fault = FaultOf([&] { form_.LoadUnitChoice(metric); });
    }
    if (fault) {
      Note(kTyreSize, *fault);
      form_.LoadUnitChoice(metric);
    }
    return std::move(leftOut_);
  }

 private:
  void Load(std::size_t key) {
    std::optional<std::string> fault = FaultOf([&] { Set(key, inputs_[key]); });
    if (fault && IsGear(key) && !form_.FinalEdit().Empty()) {
      if (const auto finalFault = FinalFaultsOnItsOwn(inputs_[kFinal])) {
        LeaveOutFinal(key, *finalFault);
        fault = FaultOf([&] { Set(key, inputs_[key]); });
      }
    }
    if (fault) Note(key, *fault);
  }

  void Set(std::size_t key, const std::string& value) { LoadFieldsOf(form_, key, value); }

  // Takes the final drive back before gear `key` loads. The gears before it were loaded
  // with the final drive and hold ratios made with it: they are emptied while it is still
  // there, then loaded again as they load without a final drive.
  void LeaveOutFinal(std::size_t key, const std::string& reason) {
    leftOut_.push_back({kInputKeys[kFinal], reason});
    for (std::size_t gear = kGear1; gear < key; ++gear) Set(gear, "");
    Set(kFinal, "");
    for (std::size_t gear = kGear1; gear < key; ++gear) Set(gear, inputs_[gear]);
  }

  // An empty field leaves no number for a handler to fault on.
  void Note(std::size_t key, const std::string& reason) {
    leftOut_.push_back({kInputKeys[key], reason});
    Set(key, "");
  }

  MainFormLogic& form_;
  const StoredInputs& inputs_;
  std::vector<LeftOut> leftOut_;
};

}  // namespace

// One pass over the section's keys, each matched against the names read, the first of a
// name kept: what a look-up of each name would find, without looking up each.
StoredInputs ReadStoredInputs(const IniDocument& ini) {
  StoredInputs inputs;
  std::string lowRangeOn;
  std::vector<std::pair<std::string_view, std::string*>> wanted;
  for (std::size_t key = 0; key < kInputKeys.size(); ++key)
    wanted.emplace_back(kInputKeys[key], &inputs[key]);
  wanted.emplace_back(kLowRangeOnKey, &lowRangeOn);
  for (std::size_t key = 0; key < kTeethKeys.size(); ++key)
    wanted.emplace_back(kTeethKeys[key], &inputs.teeth[key]);
  std::vector<bool> found(wanted.size(), false);
  for (const auto& [name, value] : ini.Text().SectionKeys(kDefaultsSection)) {
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      if (!found[i] && SameIniName(name, wanted[i].first)) {
        *wanted[i].second = value;
        found[i] = true;
        break;
      }
    }
  }
  inputs.lowRangeOn = ParseIniFlag(lowRangeOn).value_or(false);
  return inputs;
}

std::vector<LeftOut> LoadStoredInputs(MainFormLogic& form, const StoredInputs& inputs,
                                      bool metric) {
  std::vector<LeftOut> leftOut = Loader(form, inputs).Run(metric);
  std::stable_sort(leftOut.begin(), leftOut.end(), [](const LeftOut& a, const LeftOut& b) {
    return IndexOf(a.key) < IndexOf(b.key);
  });
  return leftOut;
}

}  // namespace ratiokit
