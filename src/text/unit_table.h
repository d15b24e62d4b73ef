// Conversion from UTF-16 to a code page that learns, from the converter's
// own results, what each UTF-16 unit becomes. For code pages where every
// character converts on its own (single- and double-byte code pages without
// m:n mappings) a text whose units have all been seen before is converted
// from the table, with exactly the converter's bytes, at a fraction of the
// cost of a converter call.
#pragma once

#include <unicode/ucnv.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lpj {

class TUnitTable {
 public:
  // An empty table for the converter, or null when its code page does not
  // convert unit by unit.
  static std::unique_ptr<TUnitTable> For(UConverter* converter);

  // Converts a text without NUL from the table; false (and `out`
  // unspecified) when a unit has not been seen yet or is a surrogate (a pair
  // is one character, which only the converter handles).
  bool Convert(std::u16string_view text, std::string& out) const;
  // The same for the UTF-16 that Utf8ToWide makes of `text`, which ends at
  // its first NUL; false also for a character past U+FFFF and for bytes
  // that are not UTF-8.
  bool ConvertUtf8(std::string_view text, std::string& out) const;
  // Converts a text without NUL with the converter (reset first) and learns
  // its units. An empty result when the conversion fails.
  std::string ConvertAndLearn(UConverter* converter, std::u16string_view text);

 private:
  static constexpr uint8_t kUnknown = 0xFF;
  std::vector<uint16_t> bytes_;   // per unit: the first byte, then the second in the high half
  std::vector<uint8_t> lengths_;  // per unit: 0 to 2 bytes, or kUnknown
};

}  // namespace lpj
