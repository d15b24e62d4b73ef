/*
 * Turns a project row into the strings of a dictionary row: the native text first, then one string
 * per project language, in the dictionary's character set. TRowBuilder matches "lang" ids to
 * columns, collects the texts as views and appends them in column order, so string j + 1 belongs
 * to language j. The context strings come from the dotted row name, by way of SplitName and then
 * SetFormContext or SetResourceContext. A row given back through Recycle is emptied and refilled
 * by the next BuildTranslation.
 */
#include "engine/contexted_translation.h"

#include <algorithm>
#include <stdexcept>

#include "locale/locale_table.h"
#include "project/drc_parser.h"
#include "text/casefold.h"
#include "text/codepage.h"
#include "text/escapes.h"
#include "text/message_text.h"
#include "text/utf.h"

namespace lpj {

TContextedTranslation::TContextedTranslation(uint8_t characterSet)
    : CharacterSet(static_cast<TCharacterSet>(characterSet)) {
  // Exactly one of the two lists exists for the row's whole life; the other methods test the
  // pointers to learn which form the row has.
  if (CharacterSet == csUnicode)
    wide_ = std::make_unique<TKvWideStringList>();
  else
    ansi_ = std::make_unique<TKvStringList>();
}

// A native text is also kept as UTF-16 in NativeText, whatever form the list stores, because Key
// compares rows by it.
void TContextedTranslation::AddString(const std::u16string& text, int codePage, bool native) {
  switch (CharacterSet) {
    case csUnicode: wide_->Add(text); break;
    case csCodePage: ansi_->Add(WideToAnsi(text, codePage)); break;
    default: ansi_->Add(WideToUnitUtf8(text)); break;  // the file's UTF-8: unit by unit
  }
  if (native) NativeText = text;
}

// Takes the shortest route for the form. Native texts of a code-page row go through AddString,
// since NativeText needs the UTF-16 anyway; so does UTF-8 that IsUnitUtf8 turns down, to be
// rewritten unit by unit.
void TContextedTranslation::AddUtf8String(std::string_view text, int codePage, bool native) {
  // Written into the list's next slot, in the room a recycled row left there.
  if (CharacterSet == csUnicode) {
    std::u16string& wide = wide_->AddSlot();
    Utf8ToWide(text, wide);
    if (native) NativeText = wide;
  } else if (CharacterSet == csUtf8 && IsUnitUtf8(text)) {
    ansi_->AddSlot().assign(text);  // already the file's UTF-8
    if (native) NativeText = Utf8ToWide(text);
  } else if (CharacterSet == csCodePage && !native) {
    std::string& bytes = ansi_->AddSlot();
    // When the table conversion declines, the assignment replaces whatever it had put into the
    // slot.
    if (!Utf8ToAnsiFromTable(text, codePage, bytes)) bytes = WideToAnsi(Utf8ToWide(text), codePage);
  } else {
    AddString(Utf8ToWide(text), codePage, native);
  }
}

// The character set and the list object stay, so a recycled row suits only a builder with the same
// character set.
void TContextedTranslation::Reuse() {
  if (ansi_) ansi_->Reuse();
  if (wide_) wide_->Reuse();
  Context1.clear();
  Context2.clear();
  HasTranslation = false;
  NativeText.clear();
}

// The string is overwritten, not removed: taking it out would shift the later languages to the
// wrong column.
void TContextedTranslation::Blank(int i) {
  if (ansi_)
    ansi_->Put(i, std::string());
  else
    wide_->Put(i, std::u16string());
}

void TContextedTranslation::Reserve(int count) {
  if (ansi_)
    ansi_->SetCapacity(count);
  else
    wide_->SetCapacity(count);
}

// The U+007F marks keep the parts apart: without them, "ab" with context "c" would equal "a" with
// context "bc". Case is left as it is, so folding is up to the caller.
std::u16string TContextedTranslation::Key() const {
  std::u16string key;
  key.reserve(NativeText.size() + Context1.size() + Context2.size() + 2);
  key += NativeText;
  key += u'\u007f';
  key += Utf8ToWide(Context1);
  key += u'\u007f';
  key += Utf8ToWide(Context2);
  return key;
}

// Blanks end an item just as separators do: "a b.c" gives a, b and c, while "a..b" gives a, an
// empty item and b. An empty name gives no items.
std::vector<std::string> SplitName(const std::string& name) {
  // The dots read as commas; items are cut straight out of the name.
  auto isBlank = [](unsigned char c) { return c >= 1 && c <= 32; };
  auto isSeparator = [](char c) { return c == '.' || c == ','; };
  const std::string& text = name;
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(std::count_if(text.begin(), text.end(), isSeparator)) + 1);
  size_t i = 0, n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  while (i < n) {
    if (text[i] == '"') {
      std::string item;
      ++i;
      while (i < n) {
        if (text[i] == '"') {
          // A doubled quote inside a quoted item stands for one quote: "x""y" in the name yields
          // x"y. A quote that is not closed runs to the end of the name.
          if (i + 1 < n && text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        // A dot becomes a comma even inside quotes, where it does not split the item.
        item += text[i] == '.' ? ',' : text[i];
        ++i;
      }
      items.push_back(std::move(item));
    } else {
      size_t start = i;
      while (i < n && !isSeparator(text[i]) && !isBlank(text[i])) ++i;
      items.emplace_back(text, start, i - start);
    }
    while (i < n && isBlank(text[i])) ++i;
    if (i < n && isSeparator(text[i])) {
      ++i;
      if (i == n) items.emplace_back();  // a trailing comma ends with an empty item
      while (i < n && isBlank(text[i])) ++i;
    }
  }
  return items;
}

// For Forms.TForm1.Button1.Caption the contexts are TForm1 and Button1. With fewer than four items
// Context2 keeps its value, which is empty in a fresh or reused row.
void SetFormContext(TContextedTranslation& translation, const std::vector<std::string>& items) {
  translation.Context1 = items.size() > 1 ? items[1] : std::string();
  if (items.size() < 4) return;
  size_t last = items.size() - 1;
  translation.Context2 = items[last - 1];
  // A line of a list names its owner instead of the list property:
  // Forms.TForm1.ListBox1.Items.Strings[0] gives ListBox1, not Items. Four items at least were
  // checked above, so last - 2 is in range.
  if (items[last].rfind("Strings[", 0) == 0 && (items[last - 1] == "Items" || items[last - 1] == "Lines"))
    translation.Context2 = items[last - 2];
}

// For String.Unit1.SHello, an id found in the DRC data becomes the sole context; otherwise the
// contexts are Unit1 and SHello. A single item changes nothing.
void SetResourceContext(TContextedTranslation& translation, const std::vector<std::string>& items,
                        const TDRCParser& drc) {
  if (items.size() == 2) {
    translation.Context1.clear();
    translation.Context2 = items[1];
  } else if (items.size() >= 3) {
    std::string id;
    if (drc.FindId(items[1], items[2], id)) {
      translation.Context1.clear();
      translation.Context2 = id;
    } else {
      translation.Context1 = items[1];
      translation.Context2 = items[2];
    }
  }
}

// The DRC data and the language list are held by reference and must outlive the builder. The list
// must be complete by now, because the column tables are filled once, here.
TRowBuilder::TRowBuilder(uint8_t characterSet, bool contextSensitive, const TDRCParser& drc,
                         const TLanguageList& languages, const std::string& nativeCode)
    : character_set_(characterSet), context_sensitive_(contextSensitive), drc_(drc), languages_(languages),
      native_code_page_(CodePageOfLanguage(nativeCode)) {
  // A translation takes the code page of its column's language as the
  // project lists it, whatever case the "lang" id is written in.
  for (int j = 0; j < languages.Count(); ++j) {
    column_code_pages_.push_back(CodePageOfLanguage(WideToUtf8(languages[j].Name)));
    // emplace keeps an existing entry, so if DEU is column 0 and deu column 1, both spellings lead
    // to column 0.
    columns_.emplace(FoldCase(languages[j].Name), j);
  }
  // An id spelled exactly as a language is found without folding; it goes to
  // the first column whose name folds alike, as a folded lookup would.
  for (int j = 0; j < languages.Count(); ++j)
    exact_ids_.push_back({WideToUtf8(languages[j].Name), columns_.at(FoldCase(languages[j].Name))});
}

// Tries the guessed column, then the exact spellings, and folds case last, as that needs a
// conversion to UTF-16. An `expected` past the last column is allowed and merely skips the guess.
int TRowBuilder::ColumnOfId(std::string_view id, size_t expected) const {
  if (expected < exact_ids_.size() && exact_ids_[expected].first == id) return exact_ids_[expected].second;
  for (const auto& [name, column] : exact_ids_)
    if (name == id) return column;
  auto folded = columns_.find(FoldCase(Utf8ToWide(id)));
  return folded == columns_.end() ? -1 : folded->second;
}

// The row is read into a member rather than a local because the views LastValues returns point
// into its texts after this call.
std::unique_ptr<TContextedTranslation> TRowBuilder::BuildTranslation(TXmlElement row) {
  ReadProjectRow(row, read_);
  return BuildTranslation(read_);
}

std::unique_ptr<TContextedTranslation> TRowBuilder::BuildTranslation(const TProjectRow& row) {
  // The spare is moved out, so if building throws, the half-filled row is freed and the next call
  // makes a new one.
  std::unique_ptr<TContextedTranslation> translation = std::move(spare_);
  if (translation)
    translation->Reuse();
  else
    translation = std::make_unique<TContextedTranslation>(character_set_);
  translation->Reserve(languages_.Count() + 1);

  if (!row.HasNative) throw std::runtime_error("The row '" + ForMessage(row.Name) + "' has no \"native\" element");
  std::string_view nativeText = StripDoubleQuotes(std::string_view(row.Native));
  if (keep_texts_) last_native_.assign(nativeText);
  translation->AddUtf8String(nativeText, native_code_page_, true);

  if (context_sensitive_) {
    const std::string& name = row.Name;
    std::vector<std::string> items = SplitName(name);
    if (name.rfind("Forms.", 0) == 0) {
      if (!row.ComponentName.empty()) {
        translation->Context1 = items[1];
        translation->Context2 = items.size() > 3 ? row.ComponentName : std::string();
      } else {
        SetFormContext(*translation, items);
        if (!row.Built) ++without_component_names_;
      }
    } else if (name.rfind("String.", 0) == 0) {
      SetResourceContext(*translation, items, drc_);
    }
  }

  // Each column's text, viewed in the row.
  values_.assign(static_cast<size_t>(languages_.Count()), std::string_view());
  if (keep_texts_) {
    last_langs_.assign(values_.size(), -1);
    last_unknown_langs_.clear();
  }
  size_t expected = 0;
  for (size_t i = 0; i < row.LangCount; ++i) {
    const TRowLang& lang = row.Langs[i];
    std::string_view text = StripDoubleQuotes(std::string_view(lang.Text));
    // An empty text is not counted as dropped and does not replace an earlier text for the same
    // column.
    if (text.empty()) continue;
    int column = lang.HasId ? ColumnOfId(lang.Id, expected) : -1;
    if (column < 0) {
      ++dropped_translations_;
      if (keep_texts_) last_unknown_langs_.push_back(static_cast<int>(i));
      continue;
    }
    expected = static_cast<size_t>(column) + 1;
    // Of several non-empty texts for one column, the last one in the row wins.
    values_[column] = text;
    if (keep_texts_) last_langs_[column] = static_cast<int>(i);
  }
  // Columns without a text get an empty string too, which keeps the later languages at their
  // index.
  for (size_t j = 0; j < values_.size(); ++j) {
    if (!values_[j].empty()) translation->HasTranslation = true;
    translation->AddUtf8String(values_[j], column_code_pages_[j], false);
  }
  return translation;
}

}  // namespace lpj
