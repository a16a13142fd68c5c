// Reads a fuzzer's bytes as a little program: small numbers, chosen lengths, texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ratiokit::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  bool Empty() const { return rest_.empty(); }
  // The next byte, 0 once the input is used up.
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }
  // A text of up to `max` bytes, its length taken from the input first.
  std::string Text(std::size_t max = 64) {
    std::size_t n = Byte();
    if (n == 255) n = static_cast<std::size_t>(Byte()) << 8 | Byte();
    return Take(n < max ? n : max);
  }
  // Up to `n` of the remaining bytes.
  std::string Take(std::size_t n) {
    if (n > rest_.size()) n = rest_.size();
    std::string out(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return out;
  }
  std::string Rest() { return Take(rest_.size()); }

 private:
  std::string_view rest_;
};

}  // namespace ratiokit::fuzz
