#include "export/text_sink.h"

namespace ratiokit {

TextSink::~TextSink() = default;

void StringSink::Append(std::string_view text) { bytes_.append(text); }

void StringSink::EndLine() { bytes_.append(lineEnd_); }

}  // namespace ratiokit
