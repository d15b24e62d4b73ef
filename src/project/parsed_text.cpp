#include "project/parsed_text.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "text/message_text.h"
#include "text/utf.h"

namespace lpj {
namespace {

// The encoding named by the XML declaration, lower case; empty when there is
// none or when a byte order mark decides.
std::string DeclaredEncoding(std::string_view bytes) {
  if (bytes.size() >= 2 && ((bytes[0] == '\xff' && bytes[1] == '\xfe') || (bytes[0] == '\xfe' && bytes[1] == '\xff')))
    return {};
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xef\xbb\xbf") == 0) return {};
  if (bytes.compare(0, 5, "<?xml") != 0) return {};
  size_t end = bytes.find("?>");
  std::string decl(bytes.substr(0, end == std::string::npos ? std::min<size_t>(bytes.size(), 200) : end));
  size_t at = decl.find("encoding");
  if (at == std::string::npos) return {};
  size_t quote = decl.find_first_of("\"'", at);
  if (quote == std::string::npos) return {};
  size_t close = decl.find(decl[quote], quote + 1);
  if (close == std::string::npos) return {};
  std::string name = decl.substr(quote + 1, close - quote - 1);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

bool IsUnicodeName(const std::string& name) {
  return name.empty() || name == "utf-8" || name == "utf8" || name == "utf-16" || name == "utf16";
}

// Converts bytes in a legacy encoding to UTF-8 with ICU.
std::string ToUtf8(std::string_view bytes, const std::string& encoding, const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(encoding.c_str(), &status);
  if (U_FAILURE(status))
    throw std::runtime_error("The project file '" + name + "' names the unknown encoding '" + ForMessage(encoding) + "'");
  std::u16string wide(bytes.size() * 2 + 2, u'\0');
  int32_t n = ucnv_toUChars(converter, wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
                            static_cast<int32_t>(bytes.size()), &status);
  ucnv_close(converter);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
    throw std::runtime_error("The project file '" + name + "' could not be read as '" + ForMessage(encoding) + "'");
  wide.resize(n);
  return WideToUtf8(wide);
}

// The Unicode encodings told apart by the first four bytes, as pugixml
// guesses them.
enum class TUnitEncoding { Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

TUnitEncoding GuessEncoding(std::string_view text) {
  if (text.size() < 4) return TUnitEncoding::Utf8;
  const auto b = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned d0 = b(0), d1 = b(1), d2 = b(2), d3 = b(3);
  if (d0 == 0 && d1 == 0 && d2 == 0xfe && d3 == 0xff) return TUnitEncoding::Utf32Be;
  if (d0 == 0xff && d1 == 0xfe && d2 == 0 && d3 == 0) return TUnitEncoding::Utf32Le;
  if (d0 == 0xfe && d1 == 0xff) return TUnitEncoding::Utf16Be;
  if (d0 == 0xff && d1 == 0xfe) return TUnitEncoding::Utf16Le;
  if (d0 == 0 && d1 == 0 && d2 == 0 && d3 == '<') return TUnitEncoding::Utf32Be;
  if (d0 == '<' && d1 == 0 && d2 == 0 && d3 == 0) return TUnitEncoding::Utf32Le;
  if (d0 == 0 && d1 == '<') return TUnitEncoding::Utf16Be;  // "<?" and "<" then a name alike
  if (d0 == '<' && d1 == 0) return TUnitEncoding::Utf16Le;
  return TUnitEncoding::Utf8;
}

uint32_t Unit(const unsigned char* at, size_t width, bool bigEndian) {
  uint32_t value = 0;
  for (size_t k = 0; k < width; ++k) value = (value << 8) | at[bigEndian ? k : width - 1 - k];
  return value;
}

// Writes a code point as pugixml does: one to three bytes below U+10000
// (a surrogate too), four above, whatever the value.
template <typename Sink>
void Put(Sink& sink, uint32_t c) {
  if (c < 0x80) {
    sink(c);
  } else if (c < 0x800) {
    sink(0xC0 | (c >> 6)), sink(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    sink(0xE0 | (c >> 12)), sink(0x80 | ((c >> 6) & 0x3F)), sink(0x80 | (c & 0x3F));
  } else {
    sink(0xF0 | (c >> 18)), sink(0x80 | ((c >> 12) & 0x3F)), sink(0x80 | ((c >> 6) & 0x3F)), sink(0x80 | (c & 0x3F));
  }
}

// Decodes UTF-16 or UTF-32 into `sink`, one byte of UTF-8 a call.
template <typename Sink>
void Decode(std::string_view bytes, TUnitEncoding encoding, Sink& sink) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const bool bigEndian = encoding == TUnitEncoding::Utf16Be || encoding == TUnitEncoding::Utf32Be;
  if (encoding == TUnitEncoding::Utf32Le || encoding == TUnitEncoding::Utf32Be) {
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) Put(sink, Unit(data + i, 4, bigEndian));
    return;
  }
  const size_t n = bytes.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t lead = Unit(data + 2 * i, 2, bigEndian);
    if (lead < 0xD800 || lead >= 0xE000) {
      Put(sink, lead);
    } else if (lead < 0xDC00 && i + 1 < n) {
      const uint32_t next = Unit(data + 2 * i + 2, 2, bigEndian);
      if (next >= 0xDC00 && next < 0xE000) {
        Put(sink, 0x10000 + ((lead & 0x3FF) << 10) + (next & 0x3FF));
        ++i;
      }
    }
  }
}

// Two passes: the size, then the bytes straight into the parser's buffer.
TPugiBuffer DecodeUnits(std::string_view bytes, TUnitEncoding encoding) {
  size_t size = 0;
  auto count = [&size](uint32_t) { ++size; };
  Decode(bytes, encoding, count);
  TPugiBuffer text(size);
  char* to = text.Data();
  auto write = [&to](uint32_t byte) { *to++ = static_cast<char>(static_cast<uint8_t>(byte)); };
  Decode(bytes, encoding, write);
  return text;
}

}  // namespace

TPugiBuffer ParsedText(TPugiBuffer bytes, const std::string& fileName) {
  const std::string declared = DeclaredEncoding(bytes.View());
  if (!IsUnicodeName(declared)) return TPugiBuffer::CopyOf(ToUtf8(bytes.View(), declared, fileName));
  const TUnitEncoding encoding = GuessEncoding(bytes.View());
  if (encoding == TUnitEncoding::Utf8) return bytes;
  return DecodeUnits(bytes.View(), encoding);
}

}  // namespace lpj
