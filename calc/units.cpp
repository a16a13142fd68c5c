#include "calc/units.h"

namespace ratiokit {

// Each chain is evaluated left to right exactly as written: the last bit decides
// how a value at an exact half rounds in the report.

long double InchesToCm(long double x) { return (x * kMetresPerInch) * 100; }

long double CmToInches(long double x) { return x / (kMetresPerInch * 100); }

long double KmToMiles(long double x) { return (((x * 1000) / kMetresPerInch) / 36) / 1760; }

long double KmhToMph(long double x) {
  const long double metresPerSecond = (x * (1.0L / 3600)) * 1000;
  const long double feetPerMetre = (1 / kMetresPerInch) / 12;
  const long double milesPerFoot = 1.0L / 5280;
  return ((metresPerSecond * feetPerMetre) * milesPerFoot) * 3600;
}

}  // namespace ratiokit
