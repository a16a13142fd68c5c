// The programs' stance on the file size limit (ulimit -f): a write past it is a failed write.
#pragma once

namespace ratiokit {

// Ignores SIGXFSZ, so that a write past the limit fails with EFBIG ("File too large") and is
// reported like any other failed write instead of ending the program without a word.
void IgnoreFileSizeSignal();

}  // namespace ratiokit
