// A number's decimal digits appended to a text, as std::to_string writes
// them, without a string of its own: the reports write one per field.
#pragma once

#include <charconv>
#include <string>

namespace lpj {

template <typename TInteger>
void AppendNumber(std::string& out, TInteger n) {
  char digits[24];  // any 64-bit integer with its sign
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

}  // namespace lpj
