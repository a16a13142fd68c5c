// Replacing a file so that a refused or interrupted write never leaves it damaged:
// RatioKit.ini and saved reports are written this way.
#pragma once

#include <string>
#include <string_view>

#include "files/io_result.h"

namespace ratiokit {

// Writes `bytes` as the whole new content of `path`. The target is replaced only
// once everything is written and flushed; on failure it stays as it was, no
// temporary file is left and the result holds the reason ("Permission denied").
// A symbolic link is followed and its target written; the old permission bits are
// kept; a target the user may not write is refused; when the folder refuses a
// temporary file but the target is writable, the target is written in place.
IoResult<> SafeWriteFile(const std::string& path, std::string_view bytes);

}  // namespace ratiokit
