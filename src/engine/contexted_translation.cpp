#include "engine/contexted_translation.h"

#include <stdexcept>

#include "locale/locale_table.h"
#include "project/drc_parser.h"
#include "text/casefold.h"
#include "text/codepage.h"
#include "text/escapes.h"
#include "text/message_text.h"
#include "text/utf.h"

namespace lpj {

TContextedTranslation::TContextedTranslation(uint8_t characterSet) : CharacterSet(characterSet) {
  if (characterSet == 0)
    wide_ = std::make_unique<TKvWideStringList>();
  else
    ansi_ = std::make_unique<TKvStringList>();
}

void TContextedTranslation::AddString(const std::u16string& text, int codePage, bool native) {
  switch (CharacterSet) {
    case 0: wide_->Add(text); break;
    case 1: ansi_->Add(WideToAnsi(text, codePage)); break;
    default: ansi_->Add(WideToUnitUtf8(text)); break;  // the file's UTF-8: unit by unit
  }
  if (native) NativeText = text;
}

std::u16string TContextedTranslation::Key() const {
  return NativeText + u'\u007f' + Utf8ToWide(Context1) + u'\u007f' + Utf8ToWide(Context2);
}

std::vector<std::string> SplitName(const std::string& name) {
  auto isBlank = [](unsigned char c) { return c >= 1 && c <= 32; };
  std::string text = name;
  for (char& c : text)
    if (c == '.') c = ',';
  std::vector<std::string> items;
  size_t i = 0, n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  while (i < n) {
    std::string item;
    if (text[i] == '"') {
      ++i;
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      while (i < n && text[i] != ',' && !isBlank(text[i])) item += text[i++];
    }
    items.push_back(item);
    while (i < n && isBlank(text[i])) ++i;
    if (i < n && text[i] == ',') {
      ++i;
      if (i == n) items.emplace_back();  // a trailing comma ends with an empty item
      while (i < n && isBlank(text[i])) ++i;
    }
  }
  return items;
}

void SetFormContext(TContextedTranslation& translation, const std::vector<std::string>& items) {
  translation.Context1 = items.size() > 1 ? items[1] : std::string();
  if (items.size() < 4) return;
  size_t last = items.size() - 1;
  translation.Context2 = items[last - 1];
  if (items[last].rfind("Strings[", 0) == 0 && (items[last - 1] == "Items" || items[last - 1] == "Lines"))
    translation.Context2 = items[last - 2];
}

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

TRowBuilder::TRowBuilder(uint8_t characterSet, bool contextSensitive, const TDRCParser& drc,
                         const TLanguageList& languages, const std::string& nativeCode)
    : character_set_(characterSet), context_sensitive_(contextSensitive), drc_(drc), languages_(languages),
      native_code_page_(CodePageOfLanguage(nativeCode)) {
  // A translation takes the code page of its column's language as the
  // project lists it, whatever case the "lang" id is written in.
  for (int j = 0; j < languages.Count(); ++j) {
    column_code_pages_.push_back(CodePageOfLanguage(WideToUtf8(languages[j].Name)));
    columns_.emplace(FoldCase(languages[j].Name), j);
  }
}

std::unique_ptr<TContextedTranslation> TRowBuilder::BuildTranslation(TXmlElement row) {
  auto translation = std::make_unique<TContextedTranslation>(character_set_);

  TXmlElement native = FirstDescendant(row, "native");
  if (!native)
    throw std::runtime_error("The row '" + ForMessage(AttributeValueUtf8(row, "name")) + "' has no \"native\" element");
  translation->AddString(StripDoubleQuotes(ElementText(native)), native_code_page_, true);

  if (context_sensitive_) {
    std::string name = AttributeValueUtf8(row, "name");
    std::vector<std::string> items = SplitName(name);
    if (name.rfind("Forms.", 0) == 0) {
      std::string component = AttributeValueUtf8(row, "componentname");
      if (!component.empty()) {
        translation->Context1 = items[1];
        translation->Context2 = items.size() > 3 ? component : std::string();
      } else {
        SetFormContext(*translation, items);
        ++without_component_names_;
      }
    } else if (name.rfind("String.", 0) == 0) {
      SetResourceContext(*translation, items, drc_);
    }
  }

  std::vector<std::u16string> values(languages_.Count());
  std::vector<TXmlElement> langs;
  AllDescendants(row, "lang", langs);
  for (TXmlElement lang : langs) {
    std::u16string text = StripDoubleQuotes(ElementText(lang));
    if (text.empty()) continue;
    auto column = AttributeExists(lang, "id") ? columns_.find(FoldCase(AttributeValue(lang, "id"))) : columns_.end();
    if (column == columns_.end()) {
      ++dropped_translations_;
      continue;
    }
    values[column->second] = std::move(text);
  }
  for (size_t j = 0; j < values.size(); ++j) {
    if (!values[j].empty()) translation->HasTranslation = true;
    translation->AddString(values[j], column_code_pages_[j], false);
  }
  return translation;
}

}  // namespace lpj
