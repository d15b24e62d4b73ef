// Language codes (de, en_US, es_ES_MOD, sr_RS.lat) and the built-in tables
// that turn them into Windows language numbers, character sets and code
// pages.
//
// A language code is language[_country[_variant]][.script]: language, country
// and variant match the locale table exactly (case matters); the script is
// the three-letter abbreviation of a ScriptTable row, in any ASCII case.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lpj {

// One script; its index in ScriptTable is the script number.
struct TLxScriptData {
  std::string_view Name;
  std::string_view Keyword;
  std::string_view Abbreviation;
};
extern const std::array<TLxScriptData, 24> ScriptTable;

// One locale of LocaleTable.
struct TLxLocaleData {
  std::string_view LanguageCode;  // empty only in the end marker
  std::string_view CountryCode;
  std::string_view Variant;
  uint8_t Script;  // index into ScriptTable
  int32_t PrimaryLanguage;
  int32_t SubLanguage;
  uint8_t Charset;  // Windows character set of the language's ANSI code page
  std::string_view UpperName;  // English name in capitals; often empty
};
// 165 locales and the end marker. Lookups take the first row that matches.
extern const std::array<TLxLocaleData, 166> LocaleTable;

struct TCharsetCodePage {
  uint8_t Charset;
  uint32_t CodePage;
};
extern const std::array<TCharsetCodePage, 15> CharsetCodePages;

struct TLanguageCodeParts {
  std::string Language;
  std::string Country;
  std::string Variant;
  int Script = 0;
};

// Splits at "." (locale part, script part), then the locale part at "_"
// (language, country, variant); missing pieces are empty, further pieces are
// ignored. The script is the abbreviation's, else the language's default.
TLanguageCodeParts ParseLanguageCode(std::string_view code);
// The script of the best table row for the parts (with script 0); 1 (Latin)
// for an empty language or when no row fits.
int DefaultScript(std::string_view language, std::string_view country, std::string_view variant);
// The script whose abbreviation matches (ASCII case-blind); `fallback` when
// none does.
int ScriptOfAbbreviation(std::string_view abbreviation, int fallback);
// The first row whose fields equal the non-empty arguments (script: when not
// 0); nullptr when there is none or when language and script are both empty.
const TLxLocaleData* FindLocaleRow(std::string_view language, std::string_view country,
                                   std::string_view variant, int script);
// FindLocaleRow for the parts of a language code. An empty code finds the
// first Latin-script row (ca ES).
const TLxLocaleData* FindLocale(std::string_view code);
// The code page of a character set; 0 for one outside CharsetCodePages.
int CodePageOfCharset(int charset);
// The code page of the first row of the code's language (which must be given)
// that fits the other parts; 0 when there is none.
int CodePageOfLanguage(std::string_view code);

}  // namespace lpj
