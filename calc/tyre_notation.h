// The tyre notations as sidewalls and catalogues print them: a metric size (175/65R14,
// P215/75R15, LT265/75R16, 195/70R15C, 225/45ZR17, 205/55R16 91V and their other
// spellings) and the flotation size of off-road tyres (33x12.50R15, 31x10.50R15LT,
// 33x12.50-15). The letters tell the tyre's use and build; none changes its size.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ratiokit {

inline constexpr const char* kTyreNotations =
    "175/65x14, 175/65X14, 175/65R14, 175/65-14, 175/65 R 14 or 33x12.50R15, and as "
    "sidewalls print them P215/75R15, LT265/75R16, 195/70R15C, 225/45ZR17, 205/55R16 91V, "
    "31x10.50R15LT or 33x12.50-15";

// Width in mm / aspect ratio in per cent, rim in inches: the texts of the three size fields.
struct TyreSizeNotation {
  std::string width;
  std::string aspect;
  std::string rim;
  // The load index and speed rating after the size ("91V"), as written; empty without.
  std::string service;
};

// Overall diameter x width R rim, all in inches; only the diameter describes the tyre's
// rolling size, the other two are read and checked, nothing more.
struct FlotationNotation {
  std::string diameter;
  std::string width;
  std::string rim;
  std::string service;
};

using TyreNotation = std::variant<TyreSizeNotation, FlotationNotation>;

// Letters in any case. A metric size may have a P, LT, T or ST in front and a C, LT or
// XL behind, R, ZR, x or - before the rim; a flotation size an LT in front or behind, R
// or - before the rim. Either may end in a load index and speed rating (91V, 104/102R).
// Blanks are allowed around the separators and the whole; nullopt for anything else.
std::optional<TyreNotation> ParseTyreNotation(std::string_view text);

// The load index and speed rating the notation carries, empty without.
const std::string& ServiceDescription(const TyreNotation& tyre);

// The flotation diameter as the diameter field is to receive it: the inches as written
// when the units are imperial, else turned into millimetres the way the tyre-size handler
// turns the rim's inches into millimetres, written with the field's `decimals`.
std::string FlotationDiameterText(std::string_view inches, bool metric, int decimals);

}  // namespace ratiokit
