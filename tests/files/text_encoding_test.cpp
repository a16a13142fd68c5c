#include "files/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ratiokit {
namespace {

using namespace std::string_literals;

struct EncodingCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  std::string text;
};

// "é" is U+00E9, "€" U+20AC, "𝄞" U+1D11E (a surrogate pair in UTF-16).
TEST(TextEncoding, DecodesByTheMarkAndEncodesBackToTheSameBytes) {
  const std::vector<EncodingCase> cases = {
      {"8-bit", "[Main]\r\nMetric=0\r\n\xe9\xff\0"s, TextEncoding::EightBit,
       "[Main]\r\nMetric=0\r\n\xe9\xff\0"s},
      {"empty", "", TextEncoding::EightBit, ""},
      {"UTF-8 with a mark", "\xEF\xBB\xBF[Main]\r\nK=\xC3\xA9\r\n", TextEncoding::Utf8WithMark,
       "[Main]\r\nK=\xC3\xA9\r\n"},
      {"the UTF-8 mark alone", "\xEF\xBB\xBF", TextEncoding::Utf8WithMark, ""},
      {"UTF-16 little-endian", "\xFF\xFE[\0M\0]\0\r\0\n\0\xAC\x20\x34\xD8\x1E\xDD"s,
       TextEncoding::Utf16LittleEndian, "[M]\r\n\xE2\x82\xAC\xF0\x9D\x84\x9E"},
      {"UTF-16 big-endian", "\xFE\xFF\0[\0M\0]\0=\x20\xAC\xD8\x34\xDD\x1E\0\xE9"s,
       TextEncoding::Utf16BigEndian, "[M]=\xE2\x82\xAC\xF0\x9D\x84\x9E\xC3\xA9"},
      {"the UTF-16 mark alone", "\xFF\xFE", TextEncoding::Utf16LittleEndian, ""},
      {"UTF-16 holding a NUL",
       "\xFF\xFE"
       "a\0\0\0b\0"s,
       TextEncoding::Utf16LittleEndian, "a\0b"s},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<DecodedText> decoded = DecodeText(c.bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->encoding, c.encoding);
    EXPECT_EQ(decoded->text, c.text);
    EXPECT_EQ(EncodeText(decoded->text, decoded->encoding), c.bytes);
  }
}

TEST(TextEncoding, BrokenUtf16IsNoText) {
  for (const std::string& bytes : {"\xFF\xFE"
                                   "a"s,
                                   "\xFF\xFE"
                                   "a\0b"s,
                                   "\xFF\xFE\x34\xD8"s,  // high surrogate at the end
                                   "\xFF\xFE\x34\xD8"
                                   "a\0"s,  // high surrogate unpaired
                                   "\xFF\xFE\x1E\xDD"
                                   "a\0"s,  // low surrogate first
                                   "\xFE\xFF\xDD\x1E\xD8\x34"s}) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_FALSE(DecodeText(bytes));
  }
}

TEST(TextEncoding, TextThatIsNoUtf8GoesToUtf16AsReplacementCharacters) {
  EXPECT_EQ(EncodeText("a\xff"
                       "b\xC3",
                       TextEncoding::Utf16LittleEndian),
            "\xFF\xFE"
            "a\0\xFD\xFF"
            "b\0\xFD\xFF"s);
}

}  // namespace
}  // namespace ratiokit
