#include "text/json_string.h"

#include <cstdio>

#include "text/utf.h"

namespace lpj {
namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void AppendUnitEscape(std::string& out, char16_t u) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(u));
  out += buffer;
}

}  // namespace

std::string JsonQuoted(std::u16string_view text) {
  std::string out = "\"";
  out.reserve(text.size() + 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    switch (u) {
      case u'\\': out += "\\\\"; continue;
      case u'"': out += "\\\""; continue;
      case u'\b': out += "\\b"; continue;
      case u'\f': out += "\\f"; continue;
      case u'\n': out += "\\n"; continue;
      case u'\r': out += "\\r"; continue;
      case u'\t': out += "\\t"; continue;
      default: break;
    }
    if (u < 0x20) {
      AppendUnitEscape(out, u);
    } else if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (IsHigh(u) && i + 1 < text.size() && IsLow(text[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (IsHigh(u) || IsLow(u)) {
      AppendUnitEscape(out, u);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out + "\"";
}

std::string JsonString(std::string_view utf8) {
  // Most texts (row names, codes) are printable ASCII without a quote or a
  // backslash: they stand as they are.
  for (unsigned char c : utf8)
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') return JsonQuoted(Utf8ToWide(utf8));
  std::string out;
  out.reserve(utf8.size() + 2);
  out += '"';
  out += utf8;
  out += '"';
  return out;
}

}  // namespace lpj
