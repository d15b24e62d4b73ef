// Turns the stored texts of a dictionary into UTF-16 for display, each with
// the code page it was written in (in a code-page dictionary):
//   native texts (column 0)   the native code page (given; the file does not record it)
//   translation i             the code page of language record i
//   context strings           UTF-8
//   a language's native name  the record's code page
//   every other text          the ANSI code page
// UTF-16 and UTF-8 dictionaries decode directly.
#pragma once

#include <set>
#include <string>

#include "qdx/reader.h"

namespace lpj {

class TQdxTextDecoder {
 public:
  TQdxTextDecoder(const TQdxDictionary& dictionary, int nativeCodePage);

  std::u16string Native(const TQdxText& text) const;
  std::u16string Translation(const TQdxText& text, size_t languageIndex) const;
  std::u16string Context(const TQdxText& text) const;
  std::u16string NativeName(const TQdxLanguageRecord& record) const;
  std::u16string Ansi(const TQdxText& text) const;
  // A Fixed2 field without its zero padding.
  std::u16string Fixed2(const TQdxText& text) const;

  // Code pages that texts asked for but that cannot be converted here (their
  // bytes above 0x7F were shown as U+FFFD).
  const std::set<int>& MissingCodePages() const { return missing_; }

 private:
  std::u16string InCodePage(const TQdxText& text, int codePage) const;

  const TQdxDictionary& dictionary_;
  uint8_t encoding_;
  int native_code_page_;
  mutable std::set<int> missing_;
};

}  // namespace lpj
