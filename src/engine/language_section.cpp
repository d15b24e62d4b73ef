#include "engine/language_section.h"

#include <stdexcept>

#include "engine/sections.h"
#include "locale/locale_info.h"
#include "locale/locale_table.h"
#include "log/events.h"
#include "text/codepage.h"
#include "text/message_text.h"
#include "text/utf.h"

namespace lpj {

std::string CapitalizeName(const std::string& name) {
  std::string s = name;
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 32);
  size_t start = 0, end = s.size();
  while (start < end && static_cast<unsigned char>(s[start]) <= 32) ++start;
  while (end > start && static_cast<unsigned char>(s[end - 1]) <= 32) --end;
  return s.substr(start, end - start);
}

std::unique_ptr<TKvLanguage> LanguageFromCode(const std::string& code) {
  const TLxLocaleData* row = code.empty() ? nullptr : FindLocale(code);
  if (!row)
    throw std::runtime_error(code.empty() ? std::string("The project lists an empty language code")
                                          : "The language code '" + ForMessage(code) + "' is not known");
  auto language = std::make_unique<TKvLanguage>();
  language->Update();
  language->PrimaryLanguage = row->PrimaryLanguage;
  language->LanguageCode = code;
  language->SubLanguage = row->SubLanguage;
  language->CountryCode = row->CountryCode;
  language->SetCodePage(CodePageOfCharset(row->Charset));
  language->EnglishName = row->UpperName.empty() ? std::string() : CapitalizeName(std::string(row->UpperName));
  // Unicode dictionaries store the name as the locale data gives it;
  // code-page dictionaries its bytes in the language's code page.
  language->WideNativeName = NativeLanguageName(row->PrimaryLanguage, language->CodePage);
  language->NativeName = WideToAnsi(language->WideNativeName, language->CodePage);
  return language;
}

void WriteLanguageSection(const TXmlDocument& document, TKvWriteableQDXFile& writer, TLanguageList& languages,
                          TConversionProgress* progress) {
  if (progress && progress->Cancelled()) return;
  if (progress) progress->SetTaskDescription(u"Writing languages...");

  TKvLanguage native;
  native.Update();
  writer.WriteLanguage(native);

  TXmlElement languagesElement = FirstDescendant(RootElement(document), "languages");
  if (!languagesElement) throw std::runtime_error("The project has no \"languages\" element");
  std::vector<TXmlElement> elements;
  AllDescendants(languagesElement, "language", elements);
  for (TXmlElement element : elements) {
    languages.Add(ElementText(element));
    std::string code = ElementTextUtf8(element);
    size_t start = 0, end = code.size();
    while (start < end && static_cast<unsigned char>(code[start]) <= 32) ++start;
    while (end > start && static_cast<unsigned char>(code[end - 1]) <= 32) --end;
    code = code.substr(start, end - start);
    std::unique_ptr<TKvLanguage> language = LanguageFromCode(code);
    if (writer.LanguageCount() == 0xFFFF)
      throw std::runtime_error("The language '" + ForMessage(code) + "' cannot be written: a dictionary holds at most 65535 languages");
    writer.WriteLanguage(*language);
  }
  EventLog().AddEvent(TLxEventKind::Info,
                      Utf8ToWide("Writing " + std::to_string(elements.size()) + " language(s) to file."));
}

}  // namespace lpj
