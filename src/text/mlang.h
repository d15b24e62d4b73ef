// TMLang: conversions for code pages that ICU cannot convert, on glibc iconv.
//
// It keeps the result codes of the converter service it stands in for:
// kSOk for success, kSFalse when a code page is not supported ("Unknown code
// page"), kEFail when iconv fails. In iconv terms kEFail means: iconv_open
// failed for a reason other than an unknown name (EMFILE, ENOMEM, ...), or
// iconv() rejected the input: bytes that are not valid in the source code page
// (EILSEQ), or a multi-byte sequence cut short at the end of the text (EINVAL).
// Characters that the target code page cannot hold, and lone surrogates,
// become "?" as in the system route; they are not failures.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lpj {

using HResult = int32_t;
inline constexpr HResult kSOk = 0;
inline constexpr HResult kSFalse = 1;
inline constexpr HResult kEFail = static_cast<HResult>(0x80004005u);

// Code page number, web charset name, description.
using TCodePageCallback =
    std::function<void(int32_t codePage, const std::u16string& webCharset, const std::u16string& description)>;

class TMLang {
 public:
  TMLang();
  ~TMLang();
  TMLang(const TMLang&) = delete;
  TMLang& operator=(const TMLang&) = delete;

  // Bytes of the code page to UTF-16. Throws "Unknown code page" when iconv
  // does not know the code page, "Could not initialize converter" or "Could
  // convert the string" on kEFail (and Available turns false).
  std::u16string ConvertToWide(std::string_view text, int32_t codePage);
  // UTF-16 to bytes of the code page; the buffer grows as multi-byte code
  // pages need. Throws as ConvertToWide.
  std::string ConvertFromWide(std::u16string_view text, int32_t codePage);

  // Calls back once for each code page of CodePageTable that iconv can open,
  // in table order. A null callback only walks the list.
  void EnumCodePages(const TCodePageCallback& callback);

  // LastResult kEFail: Available := false and throws failMessage; kSFalse:
  // throws unknownMessage; any other value counts as success.
  void CheckResult(const std::string& failMessage, const std::string& unknownMessage);

  // Result of the last tested call.
  std::atomic<HResult> LastResult{kSOk};
  // False once a conversion failed; the extended pair then stops using it.
  std::atomic<bool> Available{true};

 private:
  void Check(HResult result, const std::string& failMessage, const std::string& unknownMessage);

  struct Converters;
  std::unique_ptr<Converters> Converters_;
};

// The process's TMLang; null before start-up and after shut-down.
TMLang* GlobalMLang();
// Creates it (replacing any earlier one) and frees it.
void CreateGlobalMLang();
void DestroyGlobalMLang();

// The iconv name of a code page, or null when we know none.
const char* IconvNameOf(int32_t codePage);
// True when iconv can open a converter for the code page.
bool IconvCanConvert(int32_t codePage);

}  // namespace lpj
