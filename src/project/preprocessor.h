// TLPJ_PreProcessor joins the line rows of string-list properties (a memo's
// Lines.Strings[0], [1], ...) into one row per property whose texts are the
// lines joined with CR LF.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "project/project_row.h"
#include "project/xml.h"
#include "text/arena.h"
#include "text/name_value_list.h"

namespace lpj {

class TLPJ_PreProcessor {
 public:
  // Each joined row's "lang" records where its text comes from: the "lang"
  // of the property's lowest line with a text in that language; its native
  // text, the "native" of the lowest line.
  explicit TLPJ_PreProcessor(const TLanguageList& languages);

  // Files one line row under its property; the row is kept as a value.
  void AddRow(TXmlElement row);
  void AddRow(const TProjectRow& row);
  // Appends one joined row per property, properties in case-blind name order;
  // each is marked Built.
  void AppendJoinedRows(std::vector<TProjectRow>& rows);
  // The same rows built one at a time: each is handed to `take`, and its
  // property's lines are let go, before the next is built; `take` returns
  // false to stop. The properties handed over are gone afterwards.
  void TakeJoinedRows(const std::function<bool(const TProjectRow&)>& take);

  // The part of a row name before the first ".Strings[" (empty without one).
  static std::string PropertyName(const std::string& name);
  // The line index in a row name, or -1.
  static int LineIndex(const std::string& name);

  // Translations whose "lang" names no project language, of the lines that
  // are not joined. Those of the joined lines go with the joined row, as
  // "lang" elements of their own ids: the row reader drops (and counts)
  // them there.
  int DroppedTranslations() const { return dropped_translations_; }

 private:
  // A line row as held until its property is joined: its native text and
  // its "lang" elements that have a text (the others add nothing), all
  // their bytes in one string, so that a project's memo lines take little
  // more than their texts.
  struct HeldLang {
    int Column;  // the project language its id names, or -1
    bool HasId;
    uint32_t IdSize, TextSize;  // its id's bytes, then its text's, follow the previous lang's
    TTextPosition At;
  };
  struct Line {
    int Index;
    TTextPosition NativeAt;
    std::string_view Bytes;  // the native text, then each lang's id and text; in arena_
    size_t NativeSize;
    const HeldLang* Langs;  // in arena_
    size_t LangCount;
    std::span<const HeldLang> HeldLangs() const { return {Langs, LangCount}; }
  };
  // A held lang of no project language, with its bytes.
  struct UnknownLang {
    const HeldLang* Lang;
    std::string_view Id, Text;
  };
  struct Property {
    std::string Name;  // UTF-8, as first seen
    std::vector<Line> Lines;  // in arrival order
    int MaxLine = -1;
  };
  // The project language a "lang" id names (the first whose name folds
  // alike), or -1.
  int ColumnOf(const char* id) const;
  // The non-empty "lang" elements of a line that name no project language.
  void UnknownLangs(const Line& line, std::vector<UnknownLang>& unknown) const;
  // The property's lines 0 to MaxLine; a missing line is null.
  std::vector<const Line*> CollectLines(const Property& property) const;
  TProjectRow BuildRow(const Property& property);

  const TLanguageList& languages_;
  std::unordered_map<std::u16string, int> columns_;  // folded language name -> first entry
  std::vector<std::pair<std::string, int>> exact_ids_;  // per entry: its name in UTF-8, its column
  std::map<std::u16string, Property> properties_;  // by case-folded name
  TProjectRow read_;  // reused from row to row
  // The lines' bytes and langs, until every property is joined.
  TArena arena_;
  std::string bytes_;               // a line's bytes as they are put together
  std::vector<HeldLang> langs_;     // and its langs
  int dropped_translations_ = 0;
};

}  // namespace lpj
