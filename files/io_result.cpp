/*
 * Turns an errno value into an IoError carrying the generic category's message.
 */
#include "files/io_result.h"

#include <system_error>

namespace ratiokit {

IoError SystemError(int error) { return {std::generic_category().message(error)}; }

}  // namespace ratiokit
