// Windows language and locale identifiers, default code pages, character
// sets and qualified language names.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lpj {

// A language identifier is a 10-bit primary language plus a 6-bit
// sub-language shifted left by 10; a locale identifier adds a sort identifier
// shifted left by 16.
constexpr int MakeLanguageId(int primary, int sub) { return primary | (sub << 10); }
constexpr int MakeLocaleId(int languageId, int sortId) { return languageId | (sortId << 16); }
constexpr int PrimaryLanguageOf(int id) { return id & 0x3FF; }
constexpr int SubLanguageOf(int id) { return (id >> 10) & 0x3F; }

// Primary language numbers that the helpers treat specially.
constexpr int kLangArabic = 1;
constexpr int kLangChinese = 4;
constexpr int kLangHebrew = 13;
constexpr int kLangJapanese = 17;
constexpr int kLangKorean = 18;
constexpr int kLangNorwegian = 20;
constexpr int kLangSerbian = 26;  // Serbian and Croatian
constexpr int kLangFarsi = 41;

// One row per bit of the code-page field of a locale's font signature.
struct TCharsetRow {
  uint8_t Charset;
  uint32_t CodePage;
  uint32_t RightToLeft;  // 1 for the two right-to-left scripts
};
extern const std::array<TCharsetRow, 32> CharsetTable;

// 950 for the sub-languages 1, 3 and 5 (Taiwan, Hong Kong, Macao), else 936.
int ChineseCodePage(int id);
// The code page of a language when the locale data names none, by primary
// language (and sub-language for Serbian, Azeri and Uzbek).
int FallbackCodePage(int id);
// The locale's default ANSI code page; Chinese by sub-language alone; the
// fallback table for locales without one (Unicode-only or unknown).
int DefaultCodePage(int localeId);
// The character set of the first CharsetTable row with that code page; 1
// when there is none (so 0 gives 0).
int CharsetOfCodePage(int codePage);
// 2 right-to-left (Arabic, Hebrew, Farsi), 1 Far East (Chinese, Japanese,
// Korean), 0 otherwise.
int LanguageKindOf(int localeId);
// The name cut to the language alone where the locale data adds a variant,
// followed by ", " and the script that the code page implies, if any.
// Names are never translated: there is no runtime dictionary here.
std::string QualifiedLanguageName(const std::string& name, int primaryLanguage, int codePage);

}  // namespace lpj
