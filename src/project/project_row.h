// A project's "row" element as a value: what the pre-processor, the row
// builder and the checks read of it, taken out of the document, so that a
// row can outlive the piece of the file it was parsed from.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "project/text_positions.h"
#include "project/xml.h"

namespace lpj {

// A "lang" element of a row.
struct TRowLang {
  bool HasId = false;
  std::string Id;    // its "id" attribute, UTF-8
  std::string Text;  // its character data (ElementTextView), UTF-8
  TTextPosition At;  // of its "<" in the project file, when asked for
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
  TTextPosition NativeAt;
  // Every "lang" descendant in document order (nested rows' too): the
  // first LangCount entries of Langs, which keeps its storage from row to
  // row.
  std::vector<TRowLang> Langs;
  size_t LangCount = 0;

  TRowLang& AddLang();
};

// The position of an offset in the parsed text; asked for in ascending
// order of offsets within a row and from row to row.
using TPositionOf = std::function<TTextPosition(std::ptrdiff_t)>;

// Reads `element` into `row`, reusing its storage. With `positionOf`, the
// positions of the "native" and "lang" elements are taken, each element's
// offset shifted by `offsetShift` (a piece's document starts elsewhere in
// the text).
void ReadProjectRow(TXmlElement element, TProjectRow& row, std::ptrdiff_t offsetShift = 0,
                    const TPositionOf* positionOf = nullptr);

// What an element built in memory gives back when given `text`: as an
// attribute (AddAttribute), its UTF-8 form up to the first NUL; as
// character data (SetElementText, then ElementTextView), the same, empty
// when made only of characters up to U+0020.
std::string BuiltText(const std::u16string& text);
std::string BuiltElementText(const std::u16string& text);

}  // namespace lpj
