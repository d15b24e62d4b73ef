#include "text/unit_table.h"

#include <unicode/uset.h>

#include <cstring>

namespace lpj {
namespace {

bool IsSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }

}  // namespace

std::unique_ptr<TUnitTable> TUnitTable::For(UConverter* converter) {
  // Stateless code pages of one or two bytes a character whose mappings are
  // all one to one: the result of a text is then the results of its units,
  // joined.
  UConverterType type = ucnv_getType(converter);
  if (type != UCNV_SBCS && type != UCNV_DBCS && type != UCNV_MBCS) return nullptr;
  if (ucnv_getMaxCharSize(converter) > 2) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  USet* set = uset_openEmpty();
  ucnv_getUnicodeSet(converter, set, UCNV_ROUNDTRIP_AND_FALLBACK_SET, &status);
  bool strings = U_FAILURE(status) || uset_hasStrings(set);
  uset_close(set);
  if (strings) return nullptr;
  auto table = std::unique_ptr<TUnitTable>(new TUnitTable);
  table->bytes_.assign(0x10000, 0);
  table->lengths_.assign(0x10000, kUnknown);
  return table;
}

bool TUnitTable::Convert(std::u16string_view text, std::string& out) const {
  out.resize(text.size() * 2);
  char* to = out.data();
  for (char16_t u : text) {
    const uint8_t length = lengths_[u];
    if (length == kUnknown) return false;
    // Both bytes written, `length` of them kept (the room is two a unit).
    const uint8_t b[2] = {static_cast<uint8_t>(bytes_[u] & 0xFF), static_cast<uint8_t>(bytes_[u] >> 8)};
    std::memcpy(to, b, 2);
    to += length;
  }
  out.resize(static_cast<size_t>(to - out.data()));
  return true;
}

bool TUnitTable::ConvertUtf8(std::string_view text, std::string& out) const {
  // A character takes at least one byte of UTF-8 and at most two of the code page.
  out.resize(text.size() * 2);
  char* to = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  while (p < end) {
    // Decoded as Utf8ToWide decodes: ASCII and well-formed sequences of two
    // and three bytes here; what it reads as a pair or as U+FFFD is left to it.
    char32_t c;
    if (*p < 0x80) {
      c = *p++;
      if (c == 0) break;
    } else if (*p >= 0xC2 && *p < 0xE0 && end - p > 1 && (p[1] & 0xC0) == 0x80) {
      c = ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
      p += 2;
    } else if ((*p & 0xF0) == 0xE0 && end - p > 2 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80 &&
               (*p != 0xE0 || p[1] >= 0xA0)) {
      c = ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
      p += 3;
    } else {
      return false;
    }
    const uint8_t length = lengths_[c];
    if (length == kUnknown) return false;  // surrogates too: never learnt
    // Both bytes written, `length` of them kept: a character has taken at
    // least one byte of the text, so two more stay within the room.
    const uint8_t b[2] = {static_cast<uint8_t>(bytes_[c] & 0xFF), static_cast<uint8_t>(bytes_[c] >> 8)};
    std::memcpy(to, b, 2);
    to += length;
  }
  out.resize(static_cast<size_t>(to - out.data()));
  return true;
}

std::string TUnitTable::ConvertAndLearn(UConverter* converter, std::u16string_view text) {
  std::string out(text.size() * 4 + 8, '\0');
  std::vector<int32_t> offsets(out.size(), -1);
  char* target = out.data();
  const UChar* source = text.data();
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(converter);
  ucnv_fromUnicode(converter, &target, out.data() + out.size(), &source, text.data() + text.size(),
                   offsets.data(), true, &status);
  if (U_FAILURE(status)) return {};
  size_t produced = static_cast<size_t>(target - out.data());

  // The bytes of each unit, told by the offsets. A unit may give none: the
  // substitution skips default ignorable characters that the code page lacks.
  std::vector<uint8_t> counts(text.size(), 0);
  std::vector<uint16_t> values(text.size(), 0);
  bool unitByUnit = true;
  for (size_t k = 0; k < produced && unitByUnit; ++k) {
    int32_t at = offsets[k];
    if (at < 0 || static_cast<size_t>(at) >= text.size() || counts[at] == 2) {
      unitByUnit = false;
      break;
    }
    values[at] |= static_cast<uint16_t>(static_cast<uint8_t>(out[k]) << (8 * counts[at]));
    ++counts[at];
  }
  if (unitByUnit) {
    for (size_t i = 0; i < text.size(); ++i) {
      char16_t u = text[i];
      if (IsSurrogate(u) || lengths_[u] != kUnknown) continue;
      lengths_[u] = counts[i];
      bytes_[u] = values[i];
    }
  }
  out.resize(produced);
  return out;
}

}  // namespace lpj
