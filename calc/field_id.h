// Names the form's twenty numeric fields, in the window's tab order, then the six
// overall-ratio fields.
#pragma once

#include <array>
#include <cstddef>

namespace ratiokit {

enum class FieldId {
  FinalEdit,
  RevEdit,
  MaxEdit,
  TSWidthEdit,
  TSAspectEdit,
  TSDiamEdit,
  TDiamEdit,
  TCircEdit,
  GearEdit1,
  GearEdit2,
  GearEdit3,
  GearEdit4,
  GearEdit5,
  GearEdit6,
  CRatio1,
  CRatio2,
  CRatio3,
  CRatio4,
  CRatio5,
  CRatio6,
};

inline constexpr std::size_t kFieldCount = 20;

// Every field, in the order above.
constexpr std::array<FieldId, kFieldCount> AllFields() {
  std::array<FieldId, kFieldCount> ids{};
  for (std::size_t i = 0; i < kFieldCount; ++i) ids[i] = static_cast<FieldId>(i);
  return ids;
}

// The gear field and the overall-ratio field of gear `n`, 1 to 6.
constexpr FieldId GearEditId(int n) {
  return static_cast<FieldId>(static_cast<int>(FieldId::GearEdit1) + (n - 1) % 6);
}
constexpr FieldId CRatioId(int n) {
  return static_cast<FieldId>(static_cast<int>(FieldId::CRatio1) + (n - 1) % 6);
}

}  // namespace ratiokit
