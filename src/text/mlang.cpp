/*
 * Converts text between numbered code pages and UTF-16 through iconv, reporting failures as result
 * codes and exceptions. A code page number leads through a fixed table to an iconv name and from
 * there to a cached converter, which Pump and Flush drive into a growing Output. Both conversions
 * store their outcome in LastResult before Check may throw, and hold the converters' lock from the
 * lookup to the end. EnumCodePages and IconvCanConvert open short-lived converters of their own
 * instead, outside that cache and lock. The global instance is null until CreateGlobalMLang has
 * run.
 */
#include "text/mlang.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>

#include "text/codepage_table.h"
#include "text/utf.h"

namespace lpj {
namespace {

// UTF-16 in the machine's byte order, as std::u16string holds it.
constexpr const char* kWideName = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
// The value iconv_open returns on failure. It is const and not constexpr because a
// reinterpret_cast is not allowed in a constant expression.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// One supported code page. Several rows may share an iconvName, as 50220, 50221 and 50222 do, so
// only codePage identifies a row.
struct IconvCodePage {
  int32_t codePage;
  // The name handed to iconv_open; the other two texts are only passed on to the callback of
  // EnumCodePages.
  const char* iconvName;
  const char* webCharset;
  const char* description;
};

// The code pages of CodePageTable that glibc iconv has under some name.
// Missing here (no glibc converter): 720, 10001-10006, 10008, 10010, 10021,
// 10081, 10082, 20000-20005, 20105, 20833, 20838, 20924, 21027, 50931, 52936
// and the ISCII pages 57002-57011.
constexpr IconvCodePage kIconvCodePages[] = {
    {1252, "CP1252", "windows-1252", "Western European (Windows)"},
    {1250, "CP1250", "windows-1250", "Central European (Windows)"},
    {1251, "CP1251", "windows-1251", "Cyrillic (Windows)"},
    {1253, "CP1253", "windows-1253", "Greek (Windows)"},
    {1254, "CP1254", "windows-1254", "Turkish (Windows)"},
    {1255, "CP1255", "windows-1255", "Hebrew (Windows)"},
    {1256, "CP1256", "windows-1256", "Arabic (Windows)"},
    {1257, "CP1257", "windows-1257", "Baltic (Windows)"},
    {1258, "CP1258", "windows-1258", "Vietnamese (Windows)"},
    {874, "CP874", "windows-874", "Thai (Windows)"},
    {932, "CP932", "shift_jis", "Japanese (Shift-JIS)"},
    {936, "CP936", "gb2312", "Chinese Simplified (GB2312)"},
    {949, "CP949", "ks_c_5601-1987", "Korean"},
    {950, "CP950", "big5", "Chinese Traditional (Big5)"},
    {28591, "ISO-8859-1", "iso-8859-1", "Western European (ISO)"},
    {28592, "ISO-8859-2", "iso-8859-2", "Central European (ISO)"},
    {28593, "ISO-8859-3", "iso-8859-3", "Latin 3 (ISO)"},
    {28594, "ISO-8859-4", "iso-8859-4", "Baltic (ISO)"},
    {28595, "ISO-8859-5", "iso-8859-5", "Cyrillic (ISO)"},
    {28596, "ISO-8859-6", "iso-8859-6", "Arabic (ISO)"},
    {28597, "ISO-8859-7", "iso-8859-7", "Greek (ISO)"},
    {28598, "ISO-8859-8", "iso-8859-8", "Hebrew (ISO-Visual)"},
    {28599, "ISO-8859-9", "iso-8859-9", "Turkish (ISO)"},
    {28605, "ISO-8859-15", "iso-8859-15", "Latin 9 (ISO)"},
    {38598, "ISO-8859-8", "iso-8859-8-i", "Hebrew (ISO-Logical)"},
    {50220, "ISO-2022-JP", "iso-2022-jp", "Japanese (JIS)"},
    {50221, "ISO-2022-JP", "csISO2022JP", "Japanese (JIS-Allow 1 byte Kana)"},
    {50222, "ISO-2022-JP", "iso-2022-jp", "Japanese (JIS-Allow 1 byte Kana - SO/SI)"},
    {50225, "ISO-2022-KR", "iso-2022-kr", "Korean (ISO)"},
    {50227, "ISO-2022-CN", "x-cp50227", "Chinese Simplified (ISO-2022)"},
    {50229, "ISO-2022-CN-EXT", "x-cp50229", "Chinese Traditional (ISO-2022)"},
    {20269, "ISO_6937", "x-cp20269", "ISO-6937"},
    {10000, "MACINTOSH", "macintosh", "Western European (Mac)"},
    {10007, "CP10007", "x-mac-cyrillic", "Cyrillic (Mac)"},
    {10017, "MACUKRAINIAN", "x-mac-ukrainian", "Ukrainian (Mac)"},
    {10029, "MAC-CENTRALEUROPE", "x-mac-ce", "Central European (Mac)"},
    {10079, "MAC-IS", "x-mac-icelandic", "Icelandic (Mac)"},
    {708, "ASMO-708", "ASMO-708", "Arabic (ASMO 708)"},
    {737, "CP737", "ibm737", "Greek (DOS)"},
    {775, "CP775", "ibm775", "Baltic (DOS)"},
    {850, "CP850", "ibm850", "Western European (DOS)"},
    {852, "CP852", "ibm852", "Central European (DOS)"},
    {855, "CP855", "IBM855", "OEM Cyrillic"},
    {857, "CP857", "ibm857", "Turkish (DOS)"},
    {858, "CP858", "IBM00858", "OEM Multilingual Latin I"},
    {860, "CP860", "IBM860", "Portuguese (DOS)"},
    {861, "CP861", "ibm861", "Icelandic (DOS)"},
    {862, "CP862", "DOS-862", "Hebrew (DOS)"},
    {863, "CP863", "IBM863", "French Canadian (DOS)"},
    {864, "CP864", "IBM864", "Arabic (864)"},
    {865, "CP865", "IBM865", "Nordic (DOS)"},
    {866, "CP866", "cp866", "Cyrillic (DOS)"},
    {869, "CP869", "ibm869", "Greek, Modern (DOS)"},
    {870, "IBM870", "IBM870", "IBM EBCDIC (Multilingual Latin-2)"},
    {875, "IBM875", "cp875", "IBM EBCDIC (Greek Modern)"},
    {1026, "IBM1026", "IBM1026", "IBM EBCDIC (Turkish Latin-5)"},
    {1047, "IBM1047", "IBM01047", "IBM Latin-1"},
    {1140, "IBM1140", "IBM01140", "IBM EBCDIC (US-Canada-Euro)"},
    {1141, "IBM1141", "IBM01141", "IBM EBCDIC (Germany-Euro)"},
    {1142, "IBM1142", "IBM01142", "IBM EBCDIC (Denmark-Norway-Euro)"},
    {1143, "IBM1143", "IBM01143", "IBM EBCDIC (Finland-Sweden-Euro)"},
    {1144, "IBM1144", "IBM01144", "IBM EBCDIC (Italy-Euro)"},
    {1145, "IBM1145", "IBM01145", "IBM EBCDIC (Spain-Euro)"},
    {1146, "IBM1146", "IBM01146", "IBM EBCDIC (UK-Euro)"},
    {1147, "IBM1147", "IBM01147", "IBM EBCDIC (France-Euro)"},
    {1148, "IBM1148", "IBM01148", "IBM EBCDIC (International-Euro)"},
    {1149, "IBM1149", "IBM01149", "IBM EBCDIC (Icelandic-Euro)"},
    {20273, "IBM273", "IBM273", "IBM EBCDIC (Germany)"},
    {20277, "IBM277", "IBM277", "IBM EBCDIC (Denmark-Norway)"},
    {20278, "IBM278", "IBM278", "IBM EBCDIC (Finland-Sweden)"},
    {20280, "IBM280", "IBM280", "IBM EBCDIC (Italy)"},
    {20284, "IBM284", "IBM284", "IBM EBCDIC (Spain)"},
    {20285, "IBM285", "IBM285", "IBM EBCDIC (UK)"},
    {20290, "IBM290", "IBM290", "IBM EBCDIC (Japanese katakana)"},
    {20297, "IBM297", "IBM297", "IBM EBCDIC (France)"},
    {20420, "IBM420", "IBM420", "IBM EBCDIC (Arabic)"},
    {20423, "IBM423", "IBM423", "IBM EBCDIC (Greek)"},
    {20424, "IBM424", "IBM424", "IBM EBCDIC (Hebrew)"},
    {20871, "IBM871", "IBM871", "IBM EBCDIC (Icelandic)"},
    {20880, "IBM880", "IBM880", "IBM EBCDIC (Cyrillic Russian)"},
    {20905, "IBM905", "IBM905", "IBM EBCDIC (Turkish)"},
    {21025, "IBM1025", "cp1025", "IBM EBCDIC (Cyrillic Serbian-Bulgarian)"},
    {50930, "IBM930", "x-cp50930", "IBM EBCDIC (Japanese and Japanese Katakana)"},
    {50933, "IBM933", "x-cp50933", "IBM EBCDIC (Korean and Korean Extended)"},
    {50935, "IBM935", "x-cp50935", "IBM EBCDIC (Simplified Chinese)"},
    {50937, "IBM937", "x-cp50937", "IBM EBCDIC (US-Canada and Traditional Chinese)"},
    {50939, "IBM939", "x-cp50939", "IBM EBCDIC (Japanese and US-Canada)"},
    {65000, "UTF-7", "utf-7", "Unicode (UTF-7)"},
    {65001, "UTF-8", "utf-8", "Unicode (UTF-8)"},
    {1200, "UTF-16LE", "unicode", "Unicode"},
    {1201, "UTF-16BE", "unicodeFFFE", "Unicode (Big-Endian)"},
    {1361, "JOHAB", "Johab", "Korean (Johab)"},
    {20106, "ISO646-DE", "x-IA5-German", "German (IA5)"},
    {20107, "ISO646-SE", "x-IA5-Swedish", "Swedish (IA5)"},
    {20108, "ISO646-NO", "x-IA5-Norwegian", "Norwegian (IA5)"},
    {20127, "ANSI_X3.4-1968", "us-ascii", "US-ASCII"},
    {20261, "T.61-8BIT", "x-cp20261", "T.61"},
    {20866, "KOI8-R", "koi8-r", "Cyrillic (KOI8-R)"},
    {20932, "EUC-JP", "EUC-JP", "Japanese (JIS 0208-1990 and 0212-1990)"},
    {20936, "EUC-CN", "x-cp20936", "Chinese Simplified (GB2312-80)"},
    {20949, "EUC-KR", "x-cp20949", "Korean Wansung"},
    {21866, "KOI8-U", "koi8-u", "Cyrillic (KOI8-U)"},
    {51936, "EUC-CN", "EUC-CN", "Chinese Simplified (EUC)"},
    {51949, "EUC-KR", "euc-kr", "Korean (EUC)"},
    {51950, "EUC-TW", "x-euc-tw", "Chinese Traditional (EUC)"},
    {54936, "GB18030", "GB18030", "Chinese Simplified (GB18030)"},
};

// The result points into the static table, so it stays valid for the whole run and nobody frees
// it.
const IconvCodePage* FindIconvCodePage(int32_t codePage) {
  for (const IconvCodePage& e : kIconvCodePages)
    if (e.codePage == codePage) return &e;
  return nullptr;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// A growing output buffer for iconv().
class Output {
 public:
  // The extra 16 bytes also keep the buffer from being empty for an empty text; Grow doubles the
  // size, and doubling zero would never make room.
  explicit Output(size_t initialBytes) : bytes_(initialBytes + 16, '\0') {}
  char** Next() { return &next_; }
  size_t* Left() { return &left_; }
  // Has to run before the first iconv call: until then next_ is null and left_ is 0, and Used()
  // would report the whole buffer as filled.
  void Start() {
    next_ = bytes_.data();
    left_ = bytes_.size();
  }
  // Resizing may move the bytes, so next_ is worked out again from the count in use. With 16 bytes
  // and 3 left, 13 are used; afterwards there are 32 bytes, 19 of them left.
  void Grow() {
    size_t used = bytes_.size() - left_;
    bytes_.resize(bytes_.size() * 2);
    next_ = bytes_.data() + used;
    left_ = bytes_.size() - used;
  }
  size_t Used() const { return bytes_.size() - left_; }
  const char* Data() const { return bytes_.data(); }

 private:
  std::string bytes_;
  char* next_ = nullptr;
  // Unused bytes at the end of bytes_. iconv lowers it through Left() as it writes, and Used() is
  // derived from it.
  size_t left_ = 0;
};

// Converts all of in[0..inLeft) into out, growing it as needed. Stops at the
// first error other than a full buffer and returns its errno (0 when none).
int Pump(iconv_t cd, char*& in, size_t& inLeft, Output& out) {
  for (;;) {
    // iconv moves `in` and the output position past what it has converted, so a retry after Grow
    // resumes there and repeats nothing. On an error returned to the caller, `in` points at the
    // character that caused it.
    if (iconv(cd, &in, &inLeft, out.Next(), out.Left()) != static_cast<size_t>(-1)) return 0;
    if (errno != E2BIG) return errno;
    out.Grow();
  }
}

// Writes the shift state's closing sequence (ISO-2022, UTF-7).
int Flush(iconv_t cd, Output& out) {
  for (;;) {
    // A null input asks iconv for the closing sequence and returns the converter to its initial
    // state. It is needed only once the whole text is through, and may itself need a larger
    // buffer.
    if (iconv(cd, nullptr, nullptr, out.Next(), out.Left()) != static_cast<size_t>(-1)) return 0;
    if (errno != E2BIG) return errno;
    out.Grow();
  }
}

std::unique_ptr<TMLang>& GlobalMLangSlot() {
  // Built on the first call, so it can be used from other start-up code whatever the order in
  // which static objects are initialized.
  static std::unique_ptr<TMLang> slot;
  return slot;
}

}  // namespace

// Opened converters, one per code page and direction, kept until the TMLang
// goes. An iconv_t is not thread-safe: each conversion holds the lock.
struct TMLang::Converters {
  std::mutex lock;
  // The key is the code page and the direction, true meaning towards UTF-16. The map owns the
  // handles; callers of Get must not close them.
  std::map<std::pair<int32_t, bool>, iconv_t> open;

  ~Converters() {
    for (auto& [key, cd] : open) iconv_close(cd);
  }

  // The converter, or kNoConverter with the result code of the failure.
  iconv_t Get(int32_t codePage, bool toWide, HResult& result) {
    result = kSOk;
    auto key = std::make_pair(codePage, toWide);
    // A cached converter may still carry the shift state of an earlier conversion, so whoever gets
    // it has to reset it before use. The caller must also hold `lock`, since Get does not take it.
    if (auto it = open.find(key); it != open.end()) return it->second;
    const char* name = IconvNameOf(codePage);
    // A code page without a table row is reported like one that iconv does not know. Failures are
    // not cached, so the next call tries again.
    if (!name) {
      result = kSFalse;
      return kNoConverter;
    }
    iconv_t cd = toWide ? iconv_open(kWideName, name) : iconv_open(name, kWideName);
    if (cd == kNoConverter) {
      // EINVAL means that iconv lacks this conversion, a property of the code page. Other errors,
      // such as no memory or no file descriptors left, count as a failure of the converter itself.
      result = errno == EINVAL ? kSFalse : kEFail;
      return kNoConverter;
    }
    open.emplace(key, cd);
    return cd;
  }
};

TMLang::TMLang() : Converters_(std::make_unique<Converters>()) {}
// Defined here because destroying the unique_ptr needs the complete Converters type, which exists
// only in this source.
TMLang::~TMLang() = default;

// Turns a result code into an exception. Only kEFail also clears Available; an unknown code page
// says nothing about the other ones, so it leaves the flag alone. Any other code returns normally.
void TMLang::Check(HResult result, const std::string& failMessage, const std::string& unknownMessage) {
  if (result == kEFail) {
    Available = false;
    throw std::runtime_error(failMessage);
  }
  if (result == kSFalse) throw std::runtime_error(unknownMessage);
}

// Judges whatever outcome was stored last on this object, by a conversion or by EnumCodePages.
void TMLang::CheckResult(const std::string& failMessage, const std::string& unknownMessage) {
  Check(LastResult.load(), failMessage, unknownMessage);
}

// Strict, unlike ConvertFromWide: an invalid byte sequence or a character cut off at the end makes
// the whole call throw, and no partial text is returned.
std::u16string TMLang::ConvertToWide(std::string_view text, int32_t codePage) {
  // Held until return, because the converter's shift state must not be touched by another
  // conversion midway. An exception from Check releases it too.
  std::lock_guard lock(Converters_->lock);
  HResult result;
  iconv_t cd = Converters_->Get(codePage, true, result);
  LastResult = result;
  Check(result, "Could not initialize converter", "Unknown code page");

  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // initial shift state
  // Room for one UTF-16 unit per input byte: 10 bytes of text start with 20 + 16 = 36 bytes of
  // buffer.
  Output out(text.size() * sizeof(char16_t));
  out.Start();
  // iconv takes a non-const pointer by its signature but does not write to the input.
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  int error = Pump(cd, in, inLeft, out);
  if (error == 0) error = Flush(cd, out);
  result = error == 0 ? kSOk : kEFail;
  LastResult = result;
  Check(result, "Could convert the string", "Unknown code page");

  // Used() counts bytes, so 12 bytes make 6 units. The copy goes through memcpy because the buffer
  // holds chars, not char16_t objects.
  std::u16string wide(out.Used() / sizeof(char16_t), u'\0');
  std::memcpy(wide.data(), out.Data(), wide.size() * sizeof(char16_t));
  return wide;
}

std::string TMLang::ConvertFromWide(std::u16string_view text, int32_t codePage) {
  std::lock_guard lock(Converters_->lock);
  HResult result;
  iconv_t cd = Converters_->Get(codePage, false, result);
  LastResult = result;
  Check(result, "Could not initialize converter", "Unknown code page");

  // Clears any shift state left by an earlier call, including one that stopped at an error before
  // its Flush.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Room for multi-byte code pages from the start (up to four bytes per unit
  // in GB18030); the buffer still grows for escape sequences.
  Output out(text.size() * 4);
  out.Start();
  // Stays at the start of the text while `in` advances; their distance in bytes, halved, is the
  // index of the unit where iconv stopped.
  const char* base = reinterpret_cast<const char*>(text.data());
  char* in = const_cast<char*>(base);
  size_t inLeft = text.size() * sizeof(char16_t);
  int error = 0;
  // EILSEQ stands for a character that cannot be converted, EINVAL for input ending inside one,
  // such as a high surrogate as the last unit. Each pass removes at least one unit, so the loop
  // ends.
  while ((error = Pump(cd, in, inLeft, out)) == EILSEQ || error == EINVAL) {
    // A character the code page cannot hold, or a lone surrogate: write "?"
    // and go on after it.
    size_t unit = static_cast<size_t>(in - base) / sizeof(char16_t);
    // A surrogate pair is one character and gets one "?": D83D DE00 towards 1252 skips two units,
    // a lone D83D just one. Two are skipped only when the second exists, so inLeft cannot wrap
    // below zero.
    size_t skip = unit + 1 < text.size() && IsHighSurrogate(text[unit]) && IsLowSurrogate(text[unit + 1]) ? 2 : 1;
    in += skip * sizeof(char16_t);
    inLeft -= skip * sizeof(char16_t);
    // The "?" goes through the same converter instead of being appended as a byte, since its code
    // differs in EBCDIC pages and a stateful encoding may have to shift first.
    char16_t question = u'?';
    char* q = reinterpret_cast<char*>(&question);
    size_t qLeft = sizeof question;
    // `error` still holds EILSEQ or EINVAL after this break, which skips the Flush and makes the
    // result kEFail.
    if (Pump(cd, q, qLeft, out) != 0) break;  // not even "?": a failure
  }
  if (error == 0) error = Flush(cd, out);
  result = error == 0 ? kSOk : kEFail;
  LastResult = result;
  Check(result, "Could convert the string", "Unknown code page");
  // The length is passed explicitly because the output may contain zero bytes, as UTF-16 from code
  // page 1200 does.
  return std::string(out.Data(), out.Used());
}

// Reports code pages in the order of CodePageTable. The lock is not taken, so the callback may
// convert text with this same object without a deadlock.
void TMLang::EnumCodePages(const TCodePageCallback& callback) {
  std::set<int32_t> listed;
  for (int32_t codePage : CodePageTable) {
    const IconvCodePage* e = FindIconvCodePage(codePage);
    // The insert fails for a number already seen, so 20932, which the table has twice, is reported
    // once.
    if (!e || !listed.insert(codePage).second) continue;
    iconv_t cd = iconv_open(kWideName, e->iconvName);
    if (cd == kNoConverter) {
      if (errno == EINVAL) continue;  // this glibc lacks it
      LastResult = kEFail;
      throw std::runtime_error("Could not list the code pages");
    }
    // Closed before the callback runs, so an exception thrown there leaks no converter.
    iconv_close(cd);
    if (callback) callback(codePage, Utf8ToWide(e->webCharset), Utf8ToWide(e->description));
  }
  LastResult = kSFalse;  // no more code pages
}

// The slot keeps ownership. The pointer must not be used after DestroyGlobalMLang or another
// CreateGlobalMLang.
TMLang* GlobalMLang() { return GlobalMLangSlot().get(); }

// The new object is complete before the assignment destroys the previous one, so if construction
// throws, the old one stays.
void CreateGlobalMLang() { GlobalMLangSlot() = std::make_unique<TMLang>(); }

void DestroyGlobalMLang() { GlobalMLangSlot().reset(); }

const char* IconvNameOf(int32_t codePage) {
  const IconvCodePage* e = FindIconvCodePage(codePage);
  return e ? e->iconvName : nullptr;
}

// Tries only the direction towards UTF-16. It needs no TMLang and so works before the global one
// exists, but each call pays for opening a converter.
bool IconvCanConvert(int32_t codePage) {
  const char* name = IconvNameOf(codePage);
  if (!name) return false;
  iconv_t cd = iconv_open(kWideName, name);
  if (cd == kNoConverter) return false;
  iconv_close(cd);
  return true;
}

}  // namespace lpj
