/*
 * Turns the stored texts of one dictionary into UTF-16. Most methods only choose a code page for
 * InCodePage, which matters just for dictionaries with the encoding csCodePage. Pages that are not
 * installed are collected in missing_ during conversion.
 */
#include "tools/text_decoder.h"

#include "qdx/format.h"
#include "text/codepage.h"
#include "text/utf.h"

namespace lpj {

TQdxTextDecoder::TQdxTextDecoder(const TQdxDictionary& dictionary, int nativeCodePage)
    : dictionary_(dictionary),
      encoding_(dictionary.Header.TextEncoding()),
      native_code_page_(nativeCodePage) {}

std::u16string TQdxTextDecoder::InCodePage(const TQdxText& text, int codePage) const {
  if (text.Wide) return text.Units;
  if (encoding_ != csCodePage) return Utf8ToWide(text.Bytes);
  if (codePage == 0) codePage = AnsiCodePage();
  bool known = IsCodePageInstalled(codePage);
  // Converted piece by piece between NULs, which the conversion would stop at.
  std::u16string out;
  size_t start = 0;
  // "a", NUL, "b" gives two pieces joined by a NUL again. The <= admits an empty last piece, so a
  // NUL at the end is kept too.
  while (start <= text.Bytes.size()) {
    size_t end = text.Bytes.find('\0', start);
    if (end == std::string::npos) end = text.Bytes.size();
    std::string_view piece(text.Bytes.data() + start, end - start);
    if (known) {
      out += AnsiToWide(piece, codePage);
    } else {
      for (unsigned char b : piece) {
        // Only bytes from 0x80 up depend on the page, so pure ASCII text does not report it as
        // missing.
        if (b >= 0x80) missing_.insert(codePage);
        out += b < 0x80 ? static_cast<char16_t>(b) : u'\uFFFD';
      }
    }
    if (end == text.Bytes.size()) break;
    out += u'\0';
    start = end + 1;
  }
  return out;
}

std::u16string TQdxTextDecoder::Native(const TQdxText& text) const { return InCodePage(text, native_code_page_); }

std::u16string TQdxTextDecoder::Translation(const TQdxText& text, size_t languageIndex) const {
  // An index beyond the languages falls back to 0, the ANSI code page.
  int codePage = languageIndex < dictionary_.Languages.size() ? dictionary_.Languages[languageIndex].CodePage : 0;
  return InCodePage(text, codePage);
}

// Contexts ignore code pages: bytes are read as UTF-8 even in a code-page dictionary.
std::u16string TQdxTextDecoder::Context(const TQdxText& text) const {
  return text.Wide ? text.Units : Utf8ToWide(text.Bytes);
}

std::u16string TQdxTextDecoder::NativeName(const TQdxLanguageRecord& record) const {
  return InCodePage(record.NativeName, record.CodePage);
}

std::u16string TQdxTextDecoder::Ansi(const TQdxText& text) const { return InCodePage(text, 0); }

std::u16string TQdxTextDecoder::Fixed2(const TQdxText& text) const {
  std::u16string value = Ansi(text);
  while (!value.empty() && value.back() == u'\0') value.pop_back();
  return value;
}

}  // namespace lpj
