// Functions of 8-byte reals made of + - * / and sqrt alone, which IEEE 754 rounds exactly, or
// of tables, so that a chart is the same to the last bit on every platform: the C libraries'
// pow, log10, hypot, cos and sin are not exact, and glibc's and emscripten's differ in their
// last bits.
#pragma once

namespace ratiokit {

inline constexpr int kMinPowerOfTen = -308;
inline constexpr int kMaxPowerOfTen = 308;

// The double nearest 10^k; 0 below kMinPowerOfTen and infinity above kMaxPowerOfTen.
double PowerOfTen(int k);
// The k whose PowerOfTen(k) is at or below `value` and PowerOfTen(k + 1) above it, for a
// value from PowerOfTen(kMinPowerOfTen) to the largest double; the nearest double to a
// power of ten counts as that power.
int DecimalExponent(double value);
// sqrt(x^2 + y^2), rounded correctly but in cases too rare to have been seen; an infinity
// or NaN comes back as x + y of their sizes.
double Hypotenuse(double x, double y);

inline constexpr int kSixteenthTurns = 16;

struct CosSin {
  double cos = 1;
  double sin = 0;
};
// The cosine and sine of 2 pi i / 16 (i from 0 to 15), each angle computed in doubles from
// the double nearest pi, to the last bit as glibc's cos and sin give them.
CosSin SixteenthTurn(int i);

}  // namespace ratiokit
