/*
 * Resolves a language code to a row of the locale table, a script number or a code page. A code is
 * first split into parts, and its script comes from the abbreviation or else from the table.
 * Searches run in table order and the first fitting row wins, so the order of rows decides what an
 * incomplete code finds.
 */
#include <array>

#include "locale/locale_table.h"
#include "text/language_code.h"

namespace lpj {
namespace {

// Folds A to Z only, so the result does not depend on the C locale.
bool SameAsciiCaseBlind(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// An empty wanted part fits any field, but an empty field does not fit a wanted part.
bool Fits(std::string_view wanted, std::string_view field) { return wanted.empty() || wanted == field; }

}  // namespace

TLanguageCodeParts ParseLanguageCode(std::string_view code) {
  const TLanguageCodeFields fields = SplitLanguageCode(code);
  TLanguageCodeParts parts{std::string(fields.Language), std::string(fields.Country), std::string(fields.Variant)};
  parts.Script = ScriptOfAbbreviation(fields.Script, DefaultScript(fields.Language, fields.Country, fields.Variant));
  return parts;
}

// Widens the search step by step: an unknown variant falls back to the country's first row, an
// unknown country to the language's first row, and an unknown language to script 1.
int DefaultScript(std::string_view language, std::string_view country, std::string_view variant) {
  if (language.empty()) return 1;
  const TLxLocaleData* row = FindLocaleRow(language, country, variant, 0);
  if (!row) row = FindLocaleRow(language, country, "", 0);
  if (!row) row = FindLocaleRow(language, "", "", 0);
  return row ? row->Script : 1;
}

int ScriptOfAbbreviation(std::string_view abbreviation, int fallback) {
  if (abbreviation.empty()) return fallback;
  // The position in ScriptTable is the script number, so reordering that table changes the
  // numbers.
  for (size_t i = 0; i < ScriptTable.size(); ++i)
    if (SameAsciiCaseBlind(ScriptTable[i].Abbreviation, abbreviation)) return static_cast<int>(i);
  return fallback;
}

// Script 0 means any script. An empty language is accepted only with a script, and then the first
// row with that script which fits the other parts is returned.
const TLxLocaleData* FindLocaleRow(std::string_view language, std::string_view country,
                                   std::string_view variant, int script) {
  if (language.empty() && script == 0) return nullptr;
  for (const auto& row : LocaleTable) {
    if (row.LanguageCode.empty()) break;  // end marker
    if (Fits(language, row.LanguageCode) && Fits(country, row.CountryCode) &&
        Fits(variant, row.Variant) && (script == 0 || script == row.Script))
      return &row;
  }
  return nullptr;
}

// Does not widen as DefaultScript does: a country absent from the table gives nullptr even when
// its language is there.
const TLxLocaleData* FindLocale(std::string_view code) {
  TLanguageCodeParts parts = ParseLanguageCode(code);
  return FindLocaleRow(parts.Language, parts.Country, parts.Variant, parts.Script);
}

int CodePageOfCharset(int charset) {
  for (const auto& pair : CharsetCodePages)
    if (pair.Charset == charset) return static_cast<int>(pair.CodePage);
  return 0;
}

int CodePageOfLanguage(std::string_view code) {
  TLanguageCodeParts parts = ParseLanguageCode(code);
  for (const auto& row : LocaleTable) {
    if (row.LanguageCode.empty()) break;  // end marker
    // The language must match exactly here, so a code without one finds no row and takes the code
    // page of charset 1.
    if (row.LanguageCode == parts.Language && Fits(parts.Country, row.CountryCode) &&
        Fits(parts.Variant, row.Variant) && (parts.Script == 0 || parts.Script == row.Script))
      return CodePageOfCharset(row.Charset);
  }
  return CodePageOfCharset(1);
}

}  // namespace lpj
