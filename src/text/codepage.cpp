#include "text/codepage.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace lpj {
namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// ICU names for code pages that are not found as windows-N, cpN or ibm-N.
const char* AliasOf(int codePage) {
  switch (codePage) {
    case 20127: return "US-ASCII";
    case 65001: return "UTF-8";
    case 65000: return "UTF-7";
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 20932: return "EUC-JP";
    case 51932: return "EUC-JP";
    case 50220: case 50221: case 50222: return "ISO-2022-JP";
    case 50225: return "ISO-2022-KR";
    case 50227: return "ISO-2022-CN";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 54936: return "GB18030";
    case 936: return "windows-936-2000";
    case 949: return "windows-949-2000";
    case 950: return "windows-950-2000";
    case 932: return "ibm-943_P15A-2003";
    case 51949: return "EUC-KR";
    case 51936: return "GB2312";
    case 52936: return "HZ-GB-2312";
    case 10000: return "macintosh";
    default:
      if (codePage >= 28591 && codePage <= 28606) {
        static thread_local char name[16];
        std::snprintf(name, sizeof name, "ISO-8859-%d", codePage - 28590);
        return name;
      }
      return nullptr;
  }
}

UConverter* OpenByNumber(int codePage) {
  UErrorCode status = U_ZERO_ERROR;
  if (const char* alias = AliasOf(codePage)) {
    UConverter* c = ucnv_open(alias, &status);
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

// Opened converters, one set per thread: a UConverter is not thread-safe.
UConverter* ConverterFor(int codePage) {
  thread_local std::map<int, ConverterPtr> cache;
  auto it = cache.find(codePage);
  if (it == cache.end()) {
    UConverter* c = codePage > 0 ? OpenByNumber(codePage) : nullptr;
    if (c) {
      UErrorCode status = U_ZERO_ERROR;
      ucnv_setSubstChars(c, "?", 1, &status);
      ucnv_setFallback(c, false);
      // Ill-formed input: U+FFFD, never U+001A.
      status = U_ZERO_ERROR;
      ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
    }
    it = cache.emplace(codePage, ConverterPtr(c)).first;
  }
  return it->second.get();
}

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

std::string WideToAnsi(std::u16string_view text, int codePage) {
  text = text.substr(0, text.find(u'\0'));
  if (text.empty()) return {};
  UConverter* c = ConverterFor(codePage == 0 ? AnsiCodePage() : codePage);
  if (!c) return {};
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
