// Replacing a file so that a refused, failed or killed write never leaves it damaged:
// RatioKit.ini and saved reports are written this way.
#pragma once

#include <string>
#include <string_view>

#include "files/io_result.h"
#include "files/system_calls.h"

namespace ratiokit {

// Writes `bytes` as the whole new content of `path`. The new content is written and flushed
// to a file with no name (O_TMPFILE) or, where the file system has none, to a hidden
// ".<name>.<hex>.tmp" beside the target, and takes the target's place only when complete;
// on failure the target stays as it was, nothing is left behind and the result holds the
// reason ("Permission denied"). A successful write also removes the temporaries a killed
// writer left beside the same target.
// A symbolic link is followed and its target written; the old permission bits are kept; a
// target the user may not write is refused; when the folder refuses a temporary file but
// the target is writable, the target is written in place. What is not a regular file (a
// device, a pipe, a socket, /dev/stdout, /dev/fd/N) is written to as a stream.
IoResult<> SafeWriteFile(const std::string& path, std::string_view bytes);

// The same through `calls`, which a test makes fail.
IoResult<> SafeWriteFile(const std::string& path, std::string_view bytes, SystemCalls& calls);

}  // namespace ratiokit
