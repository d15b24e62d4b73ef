#include "locale/locale_helpers.h"

#include <charconv>

#include "locale/locale_info.h"

namespace lpj {

// Rows not listed are empty.
const std::array<TCharsetRow, 32> CharsetTable = {{
    {0, 1252, 0},    // 0  Latin 1
    {238, 1250, 0},  // 1  Latin 2, Central Europe
    {204, 1251, 0},  // 2  Cyrillic
    {161, 1253, 0},  // 3  Greek
    {162, 1254, 0},  // 4  Turkish
    {177, 1255, 1},  // 5  Hebrew
    {178, 1256, 1},  // 6  Arabic
    {186, 1257, 0},  // 7  Baltic
    {163, 1258, 0},  // 8  Vietnamese
    {}, {}, {}, {}, {}, {}, {},
    {222, 874, 0},   // 16 Thai
    {128, 932, 0},   // 17 Japanese
    {134, 936, 0},   // 18 Chinese, simplified
    {129, 949, 0},   // 19 Korean (Wansung)
    {136, 950, 0},   // 20 Chinese, traditional
    {130, 1361, 0},  // 21 Korean (Johab)
}};

int ChineseCodePage(int id) {
  switch (SubLanguageOf(id)) {
    case 1: case 3: case 5: return 950;
    default: return 936;
  }
}

int FallbackCodePage(int id) {
  int sub = SubLanguageOf(id);
  switch (PrimaryLanguageOf(id)) {
    case 1: case 41: return 1256;  // Arabic, Farsi
    case 4: return ChineseCodePage(id);
    case 5: case 14: case 21: case 24: case 27: case 28: case 36:
      return 1250;  // Czech, Hungarian, Polish, Romanian, Slovak, Albanian, Slovenian
    case 8: return 1253;   // Greek
    case 13: return 1255;  // Hebrew
    case 17: return 932;   // Japanese
    case 18: return 949;   // Korean
    case 26: return sub == 1 || sub == 2 ? 1250 : 1251;  // Croatian and Serbian, Latin; Cyrillic
    case 2: case 25: case 34: case 35: return 1251;  // Bulgarian, Russian, Ukrainian, Belarusian
    case 30: return 874;  // Thai
    case 37: case 38: case 39: return 1257;  // Estonian, Latvian, Lithuanian
    case 42: return 1258;  // Vietnamese
    case 31: return 1254;  // Turkish
    case 44: case 67: return sub == 2 ? 1251 : 1254;  // Azeri, Uzbek: Cyrillic; Latin
    default: return 1252;
  }
}

int DefaultCodePage(int localeId) {
  int codePage = 0;
  if (PrimaryLanguageOf(localeId) == kLangChinese) {
    codePage = ChineseCodePage(localeId);
  } else {
    std::string text = LocaleInfoAnsi(localeId, kLocaleIDefaultAnsiCodePage, "0");
    std::from_chars(text.data(), text.data() + text.size(), codePage);
  }
  return codePage >= 1 ? codePage : FallbackCodePage(localeId);
}

int CharsetOfCodePage(int codePage) {
  for (const auto& row : CharsetTable)
    if (static_cast<int64_t>(row.CodePage) == codePage) return row.Charset;
  return 1;
}

int LanguageKindOf(int localeId) {
  switch (PrimaryLanguageOf(localeId)) {
    case kLangArabic: case kLangHebrew: case kLangFarsi: return 2;
    case kLangChinese: case kLangJapanese: case kLangKorean: return 1;
    default: return 0;
  }
}

namespace {

// The text before the first `c`: all of it when `c` does not occur.
std::string Before(const std::string& text, char c) { return text.substr(0, text.find(c)); }

}  // namespace

std::string QualifiedLanguageName(const std::string& name, int primaryLanguage, int codePage) {
  std::string result = name;
  std::string qualifier;
  switch (primaryLanguage) {
    case 4:  // Chinese
      result = Before(name, '(');
      if (codePage == 950) qualifier = "Traditional";
      if (codePage == 936) qualifier = "Simplified";
      break;
    case 10: case 20:  // Spanish, Norwegian
      result = Before(name, ' ');
      break;
    case 18:  // Korean
      result = Before(name, '(');
      if (codePage == 1361) qualifier = "Johab";
      break;
    case 26:  // Serbian and Croatian
      result = Before(name, ' ');
      if (codePage == 1250) qualifier = "Latin";
      if (codePage == 1251) qualifier = "Cyrillic";
      break;
    case 44: case 67:  // Azeri, Uzbek
      result = Before(name, ' ');
      if (codePage == 1254) qualifier = "Latin";
      if (codePage == 1251) qualifier = "Cyrillic";
      break;
    default:
      break;
  }
  if (!qualifier.empty()) result += ", " + qualifier;
  return result;
}

}  // namespace lpj
