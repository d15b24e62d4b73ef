/*
 * Writes the dictionary's language records and fills the language list that later fixes the column
 * order of the translations. WriteLanguageSection walks the project's "language" elements, and
 * LanguageFromCode builds a record for each from the locale table. It has to run before a
 * TRowBuilder is made from the list.
 */
#include "engine/language_section.h"

#include <stdexcept>

#include "engine/sections.h"
#include "locale/locale_info.h"
#include "locale/locale_table.h"
#include "log/events.h"
#include "text/codepage.h"
#include "text/escapes.h"
#include "text/message_text.h"
#include "text/utf.h"

namespace lpj {

// Works on bytes and changes ASCII letters alone, whose two cases are 32 apart; bytes of other
// characters pass through.
std::string CapitalizeName(const std::string& name) {
  std::string s = name;
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 32);
  return std::string(TrimControls(s));
}

// An empty code skips the lookup and gets its own message, since quoting it would show nothing.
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
  // The code page is set before the native name is fetched and converted, because both steps below
  // read it.
  language->SetCodePage(CodePageOfCharset(row->Charset));
  language->EnglishName = row->UpperName.empty() ? std::string() : CapitalizeName(std::string(row->UpperName));
  // Unicode dictionaries store the name as the locale data gives it;
  // code-page dictionaries its bytes in the language's code page.
  language->WideNativeName = NativeLanguageName(row->PrimaryLanguage, language->CodePage);
  language->NativeName = WideToAnsi(language->WideNativeName, language->CodePage);
  return language;
}

// A cancel is noticed at the start only; once begun, the loop writes the whole list.
void WriteLanguageSection(const TXmlDocument& document, TKvWriteableQDXFile& writer, TLanguageList& languages,
                          TConversionProgress* progress) {
  TConversionProgress& p = ProgressOrNone(progress);
  if (p.Cancelled()) return;
  p.SetTaskDescription(u"Writing languages...");

  TKvLanguage native;
  native.Update();
  // A record with no project language goes first and stands for the native text, so language j of
  // the list is record j + 1, matching the order of a row's strings.
  writer.WriteLanguage(native);

  TXmlElement languagesElement = FirstDescendant(RootElement(document), "languages");
  if (!languagesElement) throw std::runtime_error("The project has no \"languages\" element");
  std::vector<TXmlElement> elements;
  AllDescendants(languagesElement, "language", elements);
  for (TXmlElement element : elements) {
    languages.Add(ElementText(element));
    std::string code(TrimControls(ElementTextUtf8(element)));
    std::unique_ptr<TKvLanguage> language = LanguageFromCode(code);
    // A limit error is rethrown with the language's code in front; other errors pass through
    // unchanged.
    try {
      writer.WriteLanguage(*language);
    } catch (const TQdxLimitError& e) {
      throw std::runtime_error("The language '" + ForMessage(code) + "' cannot be written: " + LowerFirst(e.what()));
    }
  }
  // The count leaves out the native record.
  LogEvent(TLxEventKind::Info, "Writing " + std::to_string(elements.size()) + " language(s) to file.");
}

}  // namespace lpj
