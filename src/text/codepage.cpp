#include "text/codepage.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "text/unit_table.h"

namespace lpj {
namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// ICU names for code pages that the patterns windows-N, cpN and ibm-N do not
// find, or find as something else. An entry here wins over the patterns.
struct IcuAlias {
  int codePage;
  const char* name;
};
constexpr IcuAlias kIcuAliases[] = {
    {932, "ibm-943_P15A-2003"}, {936, "windows-936-2000"}, {949, "windows-949-2000"},
    {950, "windows-950-2000"}, {708, "ASMO-708"}, {1200, "UTF-16LE"}, {1201, "UTF-16BE"},
    {10000, "macintosh"}, {20127, "US-ASCII"}, {20866, "KOI8-R"}, {21866, "KOI8-U"},
    {20932, "EUC-JP"}, {51932, "EUC-JP"}, {20936, "GB2312"}, {51936, "GB2312"},
    {20949, "EUC-KR"}, {51949, "EUC-KR"}, {51950, "EUC-TW"}, {52936, "HZ"}, {54936, "GB18030"},
    {38598, "ISO-8859-8-I"}, {50220, "ISO-2022-JP"}, {50221, "ISO-2022-JP"},
    {50222, "ISO-2022-JP"}, {50225, "ISO-2022-KR"}, {50227, "ISO-2022-CN"},
    {50229, "ISO-2022-CN-EXT"}, {65000, "UTF-7"}, {65001, "UTF-8"},
    // EBCDIC pages that Windows numbers 20000 + the IBM number, and the
    // Japanese, Korean and Chinese host code pages 50930-50939.
    {20273, "ibm-273"}, {20277, "ibm-277"}, {20278, "ibm-278"}, {20280, "ibm-280"},
    {20284, "ibm-284"}, {20285, "ibm-285"}, {20290, "ibm-290"}, {20297, "ibm-297"},
    {20420, "ibm-420"}, {20423, "ibm-423"}, {20424, "ibm-424"}, {20833, "ibm-833"},
    {20838, "ibm-838"}, {20871, "ibm-871"}, {20880, "ibm-880"}, {20905, "ibm-905"},
    {20924, "ibm-924"}, {21025, "ibm-1025"}, {50930, "ibm-930"}, {50931, "ibm-931"},
    {50933, "ibm-933"}, {50935, "ibm-935"}, {50937, "ibm-937"}, {50939, "ibm-939"},
};

std::string IcuAliasOf(int codePage) {
  for (const IcuAlias& a : kIcuAliases)
    if (a.codePage == codePage) return a.name;
  if (codePage >= 28591 && codePage <= 28606) return "ISO-8859-" + std::to_string(codePage - 28590);
  return {};
}

UConverter* OpenByNumber(int codePage) {
  UErrorCode status = U_ZERO_ERROR;
  // Opening, not an alias lookup: ICU's alias table names converters (such
  // as Johab) whose data this ICU build does not carry.
  if (std::string alias = IcuAliasOf(codePage); !alias.empty()) {
    UConverter* c = ucnv_open(alias.c_str(), &status);
    if (U_SUCCESS(status)) return c;
  }
  for (const char* pattern : {"windows-%d", "cp%d", "ibm-%d"}) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, codePage);
    status = U_ZERO_ERROR;
    UConverter* c = ucnv_open(name, &status);
    if (U_SUCCESS(status)) return c;
  }
  return nullptr;
}

// An opened converter and, once it has served enough texts to be worth one,
// its unit table.
struct TConverterEntry {
  ConverterPtr converter;
  std::unique_ptr<TUnitTable> table;
  int conversions = 0;
};

// Finding out whether a code page converts unit by unit takes a moment; a
// handful of texts is converted without a table.
constexpr int kConversionsBeforeTable = 64;

// Opened converters, one set per thread: a UConverter is not thread-safe.
TConverterEntry& EntryFor(int codePage) {
  thread_local std::map<int, TConverterEntry> cache;
  thread_local std::pair<int, TConverterEntry*> last{0, nullptr};  // the one asked for before
  if (last.second && last.first == codePage) return *last.second;
  auto it = cache.find(codePage);
  if (it == cache.end()) {
    UConverter* c = codePage > 0 ? OpenByNumber(codePage) : nullptr;
    if (c) {
      // What the target cannot hold becomes "?" written in the target's own
      // encoding (0x6F in EBCDIC), never ICU's SUB 0x1A; no fallback (best-fit)
      // mappings in either direction. Bytes that are invalid in the source
      // become U+FFFD.
      UErrorCode status = U_ZERO_ERROR;
      ucnv_setSubstString(c, u"?", 1, &status);
      ucnv_setFallback(c, false);
      status = U_ZERO_ERROR;
      ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
      status = U_ZERO_ERROR;
      ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
    }
    it = cache.emplace(codePage, TConverterEntry{ConverterPtr(c), nullptr, 0}).first;
  }
  last = {codePage, &it->second};
  return it->second;
}

UConverter* ConverterFor(int codePage) { return EntryFor(codePage).converter.get(); }

int DefaultCodePageForLanguage(const std::string& lang) {
  static const std::map<std::string, int> table = {
      {"ja", 932},  {"zh_TW", 950}, {"zh_HK", 950}, {"zh_MO", 950}, {"zh", 936},
      {"ko", 949},  {"th", 874},    {"ru", 1251},   {"uk", 1251},   {"bg", 1251},
      {"be", 1251}, {"mk", 1251},   {"sr", 1251},   {"kk", 1251},   {"ky", 1251},
      {"mn", 1251}, {"tt", 1251},   {"cs", 1250},   {"pl", 1250},   {"hu", 1250},
      {"ro", 1250}, {"sk", 1250},   {"sl", 1250},   {"hr", 1250},   {"bs", 1250},
      {"sq", 1250}, {"el", 1253},   {"tr", 1254},   {"az", 1254},   {"uz", 1254},
      {"he", 1255}, {"iw", 1255},   {"ar", 1256},   {"fa", 1256},   {"ur", 1256},
      {"et", 1257}, {"lv", 1257},   {"lt", 1257},   {"vi", 1258}};
  // Try "ll_CC" first, then "ll".
  if (auto it = table.find(lang.substr(0, 5)); it != table.end()) return it->second;
  if (auto it = table.find(lang.substr(0, 2)); it != table.end()) return it->second;
  return 1252;
}

std::atomic<int>& AnsiCodePageSlot() {
  static std::atomic<int> slot{AnsiCodePageFromEnvironment()};
  return slot;
}

}  // namespace

int AnsiCodePageFromEnvironment() {
  if (const char* v = std::getenv("LPJ2QDX_ANSI_CODEPAGE"); v && *v) {
    char* end = nullptr;
    long cp = std::strtol(v, &end, 10);
    if (end && *end == 0 && cp > 0 && cp < 100000 && IsCodePageInstalled(static_cast<int>(cp)))
      return static_cast<int>(cp);
  }
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v) continue;
    std::string locale(v);
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return 1252;
    return DefaultCodePageForLanguage(locale);
  }
  return 1252;
}

int AnsiCodePage() { return AnsiCodePageSlot().load(std::memory_order_relaxed); }

void SetAnsiCodePage(int codePage) { AnsiCodePageSlot().store(codePage); }

bool IsCodePageInstalled(int codePage) { return codePage > 0 && ConverterFor(codePage) != nullptr; }

std::u16string AnsiToWide(std::string_view text, int codePage) {
  text = text.substr(0, text.find('\0'));
  if (text.empty()) return {};
  UConverter* c = ConverterFor(codePage == 0 ? AnsiCodePage() : codePage);
  if (!c) return {};
  ucnv_reset(c);
  std::u16string out(text.size() * 2 + 4, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_toUChars(c, out.data(), static_cast<int32_t>(out.size()), text.data(),
                            static_cast<int32_t>(text.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    out.assign(n, u'\0');
    status = U_ZERO_ERROR;
    ucnv_reset(c);
    n = ucnv_toUChars(c, out.data(), n, text.data(), static_cast<int32_t>(text.size()), &status);
  }
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return {};
  out.resize(n);
  return out;
}

bool Utf8ToAnsiFromTable(std::string_view text, int codePage, std::string& out) {
  const TConverterEntry& entry = EntryFor(codePage == 0 ? AnsiCodePage() : codePage);
  return entry.table && entry.table->ConvertUtf8(text, out);
}

std::string WideToAnsi(std::u16string_view text, int codePage) {
  text = text.substr(0, text.find(u'\0'));
  if (text.empty()) return {};
  TConverterEntry& entry = EntryFor(codePage == 0 ? AnsiCodePage() : codePage);
  UConverter* c = entry.converter.get();
  if (!c) return {};
  // Counted only up to the threshold: a long-lived thread converts far more
  // texts than an int counts.
  if (entry.conversions < kConversionsBeforeTable && ++entry.conversions == kConversionsBeforeTable)
    entry.table = TUnitTable::For(c);
  if (entry.table) {
    std::string out;
    if (entry.table->Convert(text, out)) return out;
    return entry.table->ConvertAndLearn(c, text);
  }
  ucnv_reset(c);
  std::string out(text.size() * 4 + 8, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(c, out.data(), static_cast<int32_t>(out.size()), text.data(),
                              static_cast<int32_t>(text.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    out.assign(n, '\0');
    status = U_ZERO_ERROR;
    ucnv_reset(c);
    n = ucnv_fromUChars(c, out.data(), n, text.data(), static_cast<int32_t>(text.size()), &status);
  }
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return {};
  out.resize(n);
  return out;
}

}  // namespace lpj
