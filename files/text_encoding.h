// How a settings file's bytes hold its text: 8-bit, UTF-8 after a byte-order mark, or UTF-16
// in either byte order after one. The text is worked on as 8-bit/UTF-8 and written back in
// the encoding it came in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ratiokit {

enum class TextEncoding { EightBit, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

struct DecodedText {
  TextEncoding encoding = TextEncoding::EightBit;
  // Without the byte-order mark; UTF-16 turned into UTF-8.
  std::string text;
};

// nullopt when the bytes are not text in the encoding their mark names (UTF-16 with an odd
// number of bytes or a surrogate without its pair). Bytes without a mark are 8-bit text,
// whatever they hold.
std::optional<DecodedText> DecodeText(std::string bytes);

// The bytes of `text` in `encoding`, its byte-order mark first.
std::string EncodeText(std::string_view text, TextEncoding encoding);

}  // namespace ratiokit
