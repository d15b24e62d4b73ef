// A project's "row" element as a value: what the pre-processor, the row
// builder and the checks read of it, taken out of the document, so that a
// row can outlive the piece of the file it was parsed from.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "project/xml.h"

namespace lpj {

// A "lang" element of a row.
struct TRowLang {
  bool HasId = false;
  std::string Id;    // its "id" attribute, UTF-8
  std::string Text;  // its character data (ElementTextView), UTF-8
  std::ptrdiff_t Offset = -1;  // of its "<" in the parsed text
};

struct TProjectRow {
  std::string Name;           // the "name" attribute, UTF-8
  std::string ComponentName;  // "componentname"
  std::string ComponentType;  // "componenttype"
  // Joined from memo lines by the pre-processor (it has no component name
  // by construction).
  bool Built = false;
  // The first "native" descendant's character data and offset.
  bool HasNative = false;
  std::string Native;
  std::ptrdiff_t NativeOffset = -1;
  // Every "lang" descendant in document order (nested rows' too): the
  // first LangCount entries of Langs, which keeps its storage from row to
  // row.
  std::vector<TRowLang> Langs;
  size_t LangCount = 0;

  TRowLang& AddLang();
};

// Reads `element` into `row`, reusing its storage. `offsetShift` is added to
// each element's offset (a piece's documents start elsewhere in the text).
void ReadProjectRow(TXmlElement element, TProjectRow& row, std::ptrdiff_t offsetShift = 0);

// What an element built in memory gives back when given `text`: as an
// attribute (AddAttribute), its UTF-8 form up to the first NUL; as
// character data (SetElementText, then ElementTextView), the same, empty
// when made only of characters up to U+0020.
std::string BuiltText(const std::u16string& text);
std::string BuiltElementText(const std::u16string& text);

}  // namespace lpj
