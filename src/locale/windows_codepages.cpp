/*
 * Finds the Windows ANSI code page for an ICU locale name by completing the name with its likely
 * script and scanning a constant table for the language and script. The region counts just through
 * the script it implies: zh_TW becomes zh_Hant_TW and gives 950, while plain zh becomes zh_Hans_CN
 * and gives 936. A result of 0 is a real answer, distinct from nullopt for a language or script
 * without a row.
 */
#include "locale/windows_codepages.h"

#include <unicode/uloc.h>

#include <string>

namespace lpj {
namespace {

// Both texts are compared exactly, case included, with what ICU returns. A language that has
// script rows but no catch-all, such as sd or tzm, has no answer in its other scripts.
struct AnsiCodePageRow {
  std::string_view Language;  // ICU language code
  std::string_view Script;    // ISO 15924 script; empty = any script
  int CodePage;               // 0 = Unicode only
};

// Windows values. Rows with a script come before the language's catch-all.
constexpr AnsiCodePageRow kAnsiCodePages[] = {
    // Latin script, Western European
    {"af", "", 1252}, {"br", "", 1252}, {"ca", "", 1252}, {"co", "", 1252}, {"cy", "", 1252},
    {"da", "", 1252}, {"de", "", 1252}, {"en", "", 1252}, {"es", "", 1252}, {"eu", "", 1252},
    {"fi", "", 1252}, {"fil", "", 1252}, {"fo", "", 1252}, {"fr", "", 1252}, {"fy", "", 1252},
    {"ga", "", 1252}, {"gd", "", 1252}, {"gl", "", 1252}, {"gsw", "", 1252}, {"ha", "", 1252},
    {"id", "", 1252}, {"ig", "", 1252}, {"is", "", 1252}, {"it", "", 1252}, {"kl", "", 1252},
    {"lb", "", 1252}, {"moh", "", 1252}, {"ms", "", 1252}, {"nb", "", 1252}, {"nl", "", 1252},
    {"nn", "", 1252}, {"no", "", 1252}, {"nso", "", 1252}, {"oc", "", 1252}, {"pt", "", 1252},
    {"qu", "", 1252}, {"quc", "", 1252}, {"rm", "", 1252}, {"rw", "", 1252}, {"se", "", 1252},
    {"sma", "", 1252}, {"smj", "", 1252}, {"smn", "", 1252}, {"sms", "", 1252}, {"sv", "", 1252},
    {"sw", "", 1252}, {"tn", "", 1252}, {"ts", "", 1252}, {"wo", "", 1252}, {"xh", "", 1252},
    {"yo", "", 1252}, {"zu", "", 1252}, {"arn", "", 1252}, {"hsb", "", 1252}, {"dsb", "", 1252},
    {"iu", "Latn", 1252}, {"tzm", "Latn", 1252},
    // Central European
    {"cs", "", 1250}, {"hr", "", 1250}, {"hu", "", 1250}, {"pl", "", 1250}, {"ro", "", 1250},
    {"sk", "", 1250}, {"sl", "", 1250}, {"sq", "", 1250}, {"tk", "", 1250},
    {"bs", "Cyrl", 1251}, {"bs", "", 1250}, {"sr", "Latn", 1250}, {"sr", "", 1251},
    // Cyrillic
    {"ba", "", 1251}, {"be", "", 1251}, {"bg", "", 1251}, {"kk", "", 1251}, {"ky", "", 1251},
    {"mk", "", 1251}, {"ru", "", 1251}, {"sah", "", 1251}, {"tg", "", 1251}, {"tt", "", 1251},
    {"uk", "", 1251}, {"mn", "Cyrl", 1251}, {"mn", "", 0},
    // Turkic in Latin script, or Cyrillic
    {"az", "Cyrl", 1251}, {"az", "", 1254}, {"uz", "Cyrl", 1251}, {"uz", "", 1254}, {"tr", "", 1254},
    // Greek, Hebrew, Arabic script, Baltic, Vietnamese, Thai
    {"el", "", 1253}, {"he", "", 1255}, {"ar", "", 1256}, {"fa", "", 1256}, {"ur", "", 1256},
    {"ug", "", 1256}, {"ckb", "", 1256}, {"pa", "Arab", 1256}, {"sd", "Arab", 1256},
    {"et", "", 1257}, {"lt", "", 1257}, {"lv", "", 1257}, {"vi", "", 1258}, {"th", "", 874},
    // East Asian
    {"ja", "", 932}, {"ko", "", 949}, {"zh", "Hant", 950}, {"zh", "", 936},
    // Unicode only
    {"am", "", 0}, {"as", "", 0}, {"bn", "", 0}, {"bo", "", 0}, {"dv", "", 0}, {"gu", "", 0},
    {"hi", "", 0}, {"hy", "", 0}, {"ii", "", 0}, {"iu", "", 0}, {"ka", "", 0}, {"km", "", 0},
    {"kn", "", 0}, {"kok", "", 0}, {"lo", "", 0}, {"mi", "", 0}, {"ml", "", 0}, {"mr", "", 0},
    {"mt", "", 0}, {"ne", "", 0}, {"or", "", 0}, {"pa", "", 0}, {"ps", "", 0}, {"sa", "", 0},
    {"si", "", 0}, {"syr", "", 0}, {"ta", "", 0}, {"te", "", 0}, {"ti", "", 0},
};

}  // namespace

std::optional<int> WindowsAnsiCodePageOf(std::string_view icuLocale) {
  // ICU takes a C string, and a string_view need not end in a NUL, so the name is copied.
  std::string name(icuLocale);
  char full[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  // Without this step a name like pa_PK would carry no script and match the catch-all row with 0;
  // completed to pa_Arab_PK it reaches 1256.
  uloc_addLikelySubtags(name.c_str(), full, sizeof full, &status);
  if (U_FAILURE(status)) return std::nullopt;
  char language[ULOC_LANG_CAPACITY] = {};
  char script[ULOC_SCRIPT_CAPACITY] = {};
  // Both calls share one status: ICU leaves a failing status alone and does nothing, so the single
  // check below covers the two.
  uloc_getLanguage(full, language, sizeof language, &status);
  uloc_getScript(full, script, sizeof script, &status);
  if (U_FAILURE(status)) return std::nullopt;
  // The first match wins, so row order matters. If the catch-all for bs stood before its Cyrl row,
  // bs_Cyrl_BA would get 1250 instead of 1251.
  for (const auto& row : kAnsiCodePages)
    if (row.Language == language && (row.Script.empty() || row.Script == script)) return row.CodePage;
  return std::nullopt;
}

}  // namespace lpj
