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

// The position of an offset in the parsed text.
using TPositionOf = std::function<TTextPosition(std::ptrdiff_t)>;

// A "lang" element of a row.
struct TRowLang {
  bool HasId = false;
  std::string Id;    // its "id" attribute, UTF-8
  std::string Text;  // its character data (ElementTextView), UTF-8
  // Where its "<" stands in the project file: as held (a joined row's), or
  // found from the element while the row's document is read (see
  // TProjectRow::Positions).
  TTextPosition At;
  TXmlElement Element;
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
  TTextPosition NativeAt;  // as TRowLang::At
  TXmlElement NativeElement;
  // Every "lang" descendant in document order (nested rows' too): the
  // first LangCount entries of Langs, which keeps its storage from row to
  // row.
  std::vector<TRowLang> Langs;
  size_t LangCount = 0;
  // While the row's document is read: where its elements stand, each
  // element's offset shifted by OffsetShift. Only findings ask, so most
  // rows are never placed. Null for a row whose positions are held.
  const TPositionOf* Positions = nullptr;
  std::ptrdiff_t OffsetShift = 0;

  TRowLang& AddLang();
  // The position of Langs[i] and of the native element (unknown without
  // one), found now or as held.
  TTextPosition LangPosition(size_t i) const;
  TTextPosition NativePosition() const;
};

// Reads `element` into `row`, reusing its storage. With `positionOf`, the
// row can tell the positions of its "native" and "lang" elements while
// `element`'s document lives, each element's offset shifted by
// `offsetShift` (a piece's document starts elsewhere in the text).
void ReadProjectRow(TXmlElement element, TProjectRow& row, std::ptrdiff_t offsetShift = 0,
                    const TPositionOf* positionOf = nullptr);

// What an element built in memory gives back when given `text`: as an
// attribute (AddAttribute), its UTF-8 form up to the first NUL; as
// character data (SetElementText, then ElementTextView), the same, empty
// when made only of characters up to U+0020.
std::string BuiltText(const std::u16string& text);
std::string BuiltElementText(const std::u16string& text);
// The same for a text already in UTF-8 as WideToUtf8 writes it.
std::string BuiltText(std::string utf8);
std::string BuiltElementText(std::string utf8);

}  // namespace lpj
