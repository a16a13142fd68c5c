// The tyre notations that --tyre reads: a size as tyres and catalogues print it
// (175/65R14 and its other spellings) and the flotation size of off-road tyres (33x12.50R15).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ratiokit {

inline constexpr const char* kTyreNotations =
    "175/65x14, 175/65X14, 175/65R14, 175/65-14, 175/65 R 14 or 33x12.50R15";

// Width in mm / aspect ratio in per cent, rim in inches: the texts of the three size fields.
struct TyreSizeNotation {
  std::string width;
  std::string aspect;
  std::string rim;
};

// Overall diameter x width R rim, all in inches; only the diameter describes the tyre's
// rolling size, the other two are read and checked, nothing more.
struct FlotationNotation {
  std::string diameter;
  std::string width;
  std::string rim;
};

using TyreNotation = std::variant<TyreSizeNotation, FlotationNotation>;

// Blanks are allowed around the separators and the whole; nullopt for anything else.
std::optional<TyreNotation> ParseTyreNotation(std::string_view text);

// The flotation diameter as the diameter field is to receive it: the inches as written
// when the units are imperial, else turned into millimetres the way the tyre-size handler
// turns the rim's inches into millimetres, written with the field's `decimals`.
std::string FlotationDiameterText(std::string_view inches, bool metric, int decimals);

}  // namespace ratiokit
