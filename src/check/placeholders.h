// Finding the placeholders of a text: printf-style formats as Delphi's
// Format and C's printf read them, and Java message formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lpj {

// What a format's conversion letter takes, upper and lower case alike.
enum class TArgumentClass { Integer, Floating, String, Pointer, LetterN, LetterM };

// "%" [index (":" | "$")] [flags "-+#0'I"] [width digits | "*"]
// ["." [digits | "*"]] [length "hh h ll l L q j z t"] letter
struct TFormatPlaceholder {
  size_t Position = 0;              // of the "%", in bytes
  std::string Text;                 // as written, UTF-8
  std::optional<uint64_t> Index;    // the argument index, when written
  bool DollarIndex = false;         // the index ends in "$" (C), not ":" (Delphi)
  int Stars = 0;                    // "*" for width and precision, each an argument
  TArgumentClass Class = TArgumentClass::Integer;
  std::string Length;               // the length modifier as written
};

// "{" N "}" or "{" N "," type-word ["," style] "}", the style with
// balanced braces.
struct TJavaPlaceholder {
  size_t Position = 0;
  std::string Text;
  uint64_t Index = 0;
  std::string Type;                 // lower case; empty for "{N}"
};

struct TPlaceholders {
  std::vector<TFormatPlaceholder> Format;
  std::vector<TJavaPlaceholder> Java;
};

// Argument indexes past this value all count as this value.
inline constexpr uint64_t kLargestArgumentIndex = 1'000'000'000'000'000'000ull;

// The placeholders of a UTF-8 text. Their syntax is all ASCII, so the text
// is read byte by byte: no byte of a longer sequence, nor an ill-formed
// byte, is taken for one of its characters.
TPlaceholders FindPlaceholders(std::string_view text);

}  // namespace lpj
