// Unit conversions, each computed by its fixed chain in 80-bit extended precision.
#pragma once

namespace ratiokit {

// The extended value nearest to pi (mantissa C90FDAA22168C235).
inline constexpr long double kPi =
    3.14159265358979323851280895940618620443274267017841339111328125L;
inline constexpr long double kMetresPerInch = 0.0254L;

long double InchesToCm(long double x);
long double CmToInches(long double x);
long double KmToMiles(long double x);
long double KmhToMph(long double x);

}  // namespace ratiokit
