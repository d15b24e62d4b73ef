// One translation row of the dictionary: the native text, one translation per
// project language (in the order of the language list) and the two context
// strings that tell equal texts of different places apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "text/name_value_list.h"
#include "project/project_row.h"
#include "project/xml.h"
#include "qdx/format.h"
#include "qdx/string_list.h"

namespace lpj {

class TDRCParser;

class TContextedTranslation {
 public:
  explicit TContextedTranslation(uint8_t characterSet);

  // Appends the text in the row's form: UTF-16 (csUnicode), bytes of
  // `codePage` (csCodePage; 0 is the ANSI code page) or UTF-8 (csUtf8).
  void AddString(const std::u16string& text, int codePage, bool native);
  // AddString for UTF-8 text, without a detour through UTF-16 where the
  // row's form does not need one.
  void AddUtf8String(std::string_view text, int codePage, bool native);
  // Empties string i: the application shows the native text in its place.
  void Blank(int i);
  // Room for `count` strings.
  void Reserve(int count);
  // Empties the row for another, keeping the room of its strings.
  void Reuse();
  // Native text, U+007F, first context, U+007F, second context: two rows
  // with equal keys (ignoring case) are duplicates.
  std::u16string Key() const;

  // The row's strings: WideStrings for csUnicode, else AnsiStrings.
  const TKvStringList& AnsiStrings() const { return *ansi_; }
  const TKvWideStringList& WideStrings() const { return *wide_; }
  int Count() const { return ansi_ ? ansi_->Count() : wide_->Count(); }
  // The length of string i as the dictionary stores it: UTF-16 units or bytes.
  size_t Length(int i) const { return ansi_ ? ansi_->Get(i).size() : wide_->Get(i).size(); }

  std::string Context1;  // UTF-8
  std::string Context2;  // UTF-8
  const TCharacterSet CharacterSet;
  bool HasTranslation = false;
  std::u16string NativeText;

 private:
  std::unique_ptr<TKvStringList> ansi_;
  std::unique_ptr<TKvWideStringList> wide_;
};

// What building the rows of one conversion needs, worked out once.
class TRowBuilder {
 public:
  TRowBuilder(uint8_t characterSet, bool contextSensitive, const TDRCParser& drc, const TLanguageList& languages,
              const std::string& nativeCode);

  // Builds one row. Translations whose "lang" has no "id", or an id that is
  // not a project language, are dropped and counted. A form row without a
  // component name counts as such, unless the pre-processor joined it (it
  // has none by construction).
  std::unique_ptr<TContextedTranslation> BuildTranslation(const TProjectRow& row);
  std::unique_ptr<TContextedTranslation> BuildTranslation(TXmlElement row);
  // Takes back a row built here and done with: the next row is built in it,
  // in the room its strings have.
  void Recycle(std::unique_ptr<TContextedTranslation> row) { spare_ = std::move(row); }

  // What the last row built holds, for the checks; valid until the next
  // BuildTranslation and while that row is unchanged. LastValues: each
  // column's text, quotes stripped. With `keep` set (KeepTexts), also its
  // native text (quotes stripped), the index in the row's Langs of the
  // "lang" that gave each column's text (-1 where none) and, in document
  // order, the indexes of the non-empty "lang" elements of no project
  // language.
  void KeepTexts(bool keep) { keep_texts_ = keep; }
  const std::string& LastNative() const { return last_native_; }
  const std::vector<std::string_view>& LastValues() const { return values_; }
  const std::vector<int>& LastLangs() const { return last_langs_; }
  const std::vector<int>& LastUnknownLangs() const { return last_unknown_langs_; }

  // The code page of the native texts and of column j's translations in a
  // code-page dictionary (0: the ANSI code page).
  int NativeCodePage() const { return native_code_page_; }
  int ColumnCodePage(size_t j) const { return column_code_pages_[j]; }

  int RowsWithoutComponentNames() const { return without_component_names_; }
  int DroppedTranslations() const { return dropped_translations_; }

 private:
  // The column of a "lang" id, or -1; `expected` is tried first (ids mostly
  // come in the order of the language list).
  int ColumnOfId(std::string_view id, size_t expected) const;

  uint8_t character_set_;
  bool context_sensitive_;
  const TDRCParser& drc_;
  const TLanguageList& languages_;
  int native_code_page_;
  std::vector<int> column_code_pages_;           // per language list entry
  std::unordered_map<std::u16string, int> columns_;  // folded language name -> first entry
  std::vector<std::pair<std::string, int>> exact_ids_;  // per entry: its name in UTF-8, its column
  TProjectRow read_;                                    // an element's row, reused
  std::vector<std::string_view> values_;               // the last row's text in each column
  bool keep_texts_ = false;
  std::string last_native_;
  std::vector<int> last_langs_;
  std::vector<int> last_unknown_langs_;
  int without_component_names_ = 0;
  int dropped_translations_ = 0;
  std::unique_ptr<TContextedTranslation> spare_;  // a recycled row to build the next in
};

// The items of a dotted row name ("Forms.TForm1.Button1.Caption" gives four).
std::vector<std::string> SplitName(const std::string& name);
void SetFormContext(TContextedTranslation& translation, const std::vector<std::string>& items);
void SetResourceContext(TContextedTranslation& translation, const std::vector<std::string>& items,
                        const TDRCParser& drc);

}  // namespace lpj
