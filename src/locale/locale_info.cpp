/*
 * Turns a Windows locale identifier into an ICU locale name and answers queries about it, taking
 * codes and display names from ICU and the ANSI code page from WindowsAnsiCodePageOf. Queries
 * resolve the identifier with IcuLocaleOfLcid, then pass the name to QueryLocale, which picks the
 * source by item number. A missing value travels as nullopt until LocaleInfoText or LocaleInfoAnsi
 * puts the caller's default in its place.
 */
#include "locale/locale_info.h"

#include <unicode/uloc.h>

#include "locale/locale_helpers.h"
#include "locale/windows_codepages.h"
#include "text/codepage.h"
#include "text/utf.h"

namespace lpj {
namespace {

// Gives an empty string when ICU fails or the name leaves no room for its terminator. The root
// locale names no language, so it counts as unknown too.
std::string LocaleForLcid(int lcid) {
  char name[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = uloc_getLocaleForLCID(static_cast<uint32_t>(lcid), name, sizeof name, &status);
  if (U_FAILURE(status) || n <= 0 || n >= static_cast<int32_t>(sizeof name)) return {};
  std::string result(name, n);
  return result == "root" ? std::string() : result;
}

using DisplayFunction = int32_t (*)(const char*, const char*, UChar*, int32_t, UErrorCode*);

// A display name of `locale` in `displayLocale`. Nothing when ICU has no
// name in that locale's data: ICU would then answer from the process's
// default locale, which would make the result depend on the machine.
std::optional<std::u16string> DisplayName(DisplayFunction function, const std::string& locale,
                                          const std::string& displayLocale) {
  // 64 units are a first guess. On overflow ICU returns the length it needs and the second call
  // gets exactly that; the status is reset first because ICU functions return at once on a failing
  // one. The exact fit leaves no terminator, which ICU reports as a warning, not a failure.
  std::u16string text(64, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = function(locale.c_str(), displayLocale.c_str(), reinterpret_cast<UChar*>(text.data()),
                       static_cast<int32_t>(text.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    text.assign(n, u'\0');
    status = U_ZERO_ERROR;
    n = function(locale.c_str(), displayLocale.c_str(), reinterpret_cast<UChar*>(text.data()), n,
                 &status);
  }
  if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || n <= 0) return std::nullopt;
  text.resize(n);
  return text;
}

// Maps an empty ICU answer to no value, so the country code of a bare "de" becomes the caller's
// default, not an empty text.
std::optional<std::u16string> Ascii(const char* text) {
  if (!*text) return std::nullopt;
  return Utf8ToWide(text);
}

std::optional<std::u16string> QueryLocale(const std::string& locale, int item) {
  UErrorCode status = U_ZERO_ERROR;
  switch (item) {
    case kLocaleSIso639LangName: {
      char language[ULOC_LANG_CAPACITY] = {};
      uloc_getLanguage(locale.c_str(), language, sizeof language, &status);
      return U_SUCCESS(status) ? Ascii(language) : std::nullopt;
    }
    case kLocaleSIso3166CtryName: {
      char country[ULOC_COUNTRY_CAPACITY] = {};
      uloc_getCountry(locale.c_str(), country, sizeof country, &status);
      return U_SUCCESS(status) ? Ascii(country) : std::nullopt;
    }
    case kLocaleSEngLanguage:
      return DisplayName(uloc_getDisplayLanguage, locale, "en");
    case kLocaleSNativeLangName:
      return DisplayName(uloc_getDisplayLanguage, locale, locale);
    case kLocaleSNativeCtryName: {
      char country[ULOC_COUNTRY_CAPACITY] = {};
      uloc_getCountry(locale.c_str(), country, sizeof country, &status);
      if (U_FAILURE(status) || !*country) return std::nullopt;
      return DisplayName(uloc_getDisplayCountry, locale, locale);
    }
    // A Unicode-only language gives "0" and an unlisted one gives nothing; DefaultCodePage goes to
    // its fallback table for both.
    case kLocaleIDefaultAnsiCodePage:
      if (auto codePage = WindowsAnsiCodePageOf(locale)) return Utf8ToWide(std::to_string(*codePage));
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string IcuLocaleOfLcid(int localeId) {
  // Ten bits of language, six of sub-language, four of sort order.
  if (localeId <= 0 || localeId > 0xFFFFF) return {};
  std::string locale = LocaleForLcid(localeId);
  // ICU maps an identifier it does not know to its primary language; Windows
  // would not know such an identifier at all.
  int neutral = PrimaryLanguageOf(localeId);
  // 1031 has primary language 7, and de_DE differs from de, so it is kept. A neutral identifier
  // such as 7 must skip the comparison, since it would equal itself and be rejected.
  if (!locale.empty() && localeId != neutral && locale == LocaleForLcid(neutral)) return {};
  return locale;
}

std::optional<std::u16string> QueryLocaleInfo(int localeId, int item) {
  std::string locale = IcuLocaleOfLcid(localeId);
  if (locale.empty()) return std::nullopt;
  return QueryLocale(locale, item);
}

std::u16string LocaleInfoText(int localeId, int item, std::u16string_view fallback, int) {
  if (auto text = QueryLocaleInfo(localeId, item)) return *text;
  return std::u16string(fallback);
}

// Resolves the name here instead of through QueryLocaleInfo because the code page lookup needs it
// again. The default text is returned as given, without conversion.
std::string LocaleInfoAnsi(int localeId, int item, const std::string& defaultText) {
  std::string locale = IcuLocaleOfLcid(localeId);
  if (locale.empty()) return defaultText;
  auto text = QueryLocale(locale, item);
  if (!text) return defaultText;
  return WideToAnsi(*text, WindowsAnsiCodePageOf(locale).value_or(0));
}

// The mask lets a full identifier match too: 1044 & 0x3FF is 20.
std::u16string NativeLanguageName(int primaryLanguage, int codePage) {
  if (PrimaryLanguageOf(primaryLanguage) == kLangNorwegian) return u"norsk";
  return LocaleInfoText(primaryLanguage, kLocaleSNativeLangName, u"", codePage);
}

}  // namespace lpj
