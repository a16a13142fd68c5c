/*
 * Holds the single throw that the inline arithmetic checks share.
 */
#include "calc/arithmetic_fault.h"

namespace ratiokit {

void RaiseUnchecked(const char* message) { throw UncheckedError(message); }

}  // namespace ratiokit
