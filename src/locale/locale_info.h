// Locale data by Windows locale identifier, answered from ICU: the stand-in
// for the Windows locale queries (GetLocaleInfoW / GetLocaleInfoA).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lpj {

// Item numbers of the Windows locale query (LOCALE_* constants).
constexpr int kLocaleSNativeLangName = 0x04;         // LOCALE_SNATIVELANGNAME
constexpr int kLocaleSNativeCtryName = 0x08;         // LOCALE_SNATIVECTRYNAME
constexpr int kLocaleSIso639LangName = 0x59;         // LOCALE_SISO639LANGNAME
constexpr int kLocaleSIso3166CtryName = 0x5A;        // LOCALE_SISO3166CTRYNAME
constexpr int kLocaleSEngLanguage = 0x1001;          // LOCALE_SENGLANGUAGE
constexpr int kLocaleIDefaultAnsiCodePage = 0x1004;  // LOCALE_IDEFAULTANSICODEPAGE

// The ICU locale name of a Windows locale identifier; empty when ICU does not
// know the identifier (including unknown sub-languages, which ICU would
// otherwise map to the bare language).
std::string IcuLocaleOfLcid(int localeId);

// One item for one locale; nothing when the locale or the item is unknown or
// the locale data has no value for it. Supports the six items above.
std::optional<std::u16string> QueryLocaleInfo(int localeId, int item);

// The wide query: the item's text, or `fallback` when there is none. The code
// page only mattered to the 8-bit route of old systems and is not used.
std::u16string LocaleInfoText(int localeId, int item, std::u16string_view fallback, int codePage);

// The 8-bit query: the item's text in the locale's default ANSI code page (the
// process's ANSI code page for Unicode-only locales), or `defaultText` when
// there is none.
std::string LocaleInfoAnsi(int localeId, int item, const std::string& defaultText);

// The native name of a language, asked for its neutral locale (the number as
// given); "norsk" for Norwegian (primary language 20) whatever the data says;
// empty when the locale data has none.
std::u16string NativeLanguageName(int primaryLanguage, int codePage);

}  // namespace lpj
