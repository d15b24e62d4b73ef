#include <algorithm>
#include <exception>
#include <map>
#include <string_view>
#include <typeinfo>

#include "check/check.h"
#include "fuzz_support.h"
#include "targets.h"

namespace lpj::fuzz {
namespace {

// The part of `rest` before the next `separator`; `rest` moves past it.
std::string_view NextPart(std::string_view& rest, char separator) {
  const size_t end = std::min(rest.find(separator), rest.size());
  std::string_view part = rest.substr(0, end);
  rest.remove_prefix(std::min(end + 1, rest.size()));
  return part;
}

// How many findings of each kind, leaving out punctuation.
std::map<TCheckKind, size_t> KindsBesidesPunctuation(const std::vector<TCheckFinding>& findings) {
  std::map<TCheckKind, size_t> kinds;
  for (const TCheckFinding& finding : findings)
    if (finding.Kind != TCheckKind::Punctuation) ++kinds[finding.Kind];
  return kinds;
}

void RequireWellFormed(const std::vector<TCheckFinding>& findings) {
  std::map<TCheckKind, size_t> kinds;
  for (size_t i = 0; i < findings.size(); ++i) {
    const TCheckFinding& finding = findings[i];
    Require(i == 0 || findings[i - 1].Kind <= finding.Kind, "findings are out of the order of the checks");
    Require((finding.Severity == TCheckSeverity::Error) == (finding.Kind == TCheckKind::Placeholders),
            "a finding has the wrong severity");
    Require(!finding.Message.empty(), "a finding has no message");
    ++kinds[finding.Kind];
  }
  Require(kinds[TCheckKind::Placeholders] <= 1 && kinds[TCheckKind::Accelerator] <= 1 &&
              kinds[TCheckKind::Whitespace] <= 2 && kinds[TCheckKind::Punctuation] <= 1,
          "a check reported more than it can");
}

}  // namespace

void FuzzCheck(const uint8_t* data, size_t size) {
  if (size < 1) return;
  const char separator = static_cast<char>(data[0]);
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view native = NextPart(rest, separator);
  const std::string_view translation = NextPart(rest, separator);
  const std::string_view language = rest;
  // The checks throw nothing: every text is valid input.
  try {
    const std::vector<TCheckFinding> findings = CheckTranslation(native, translation, language);
    RequireWellFormed(findings);
    const std::vector<TCheckFinding> swapped = CheckTranslation(translation, native, language);
    RequireWellFormed(swapped);
    Require(KindsBesidesPunctuation(findings) == KindsBesidesPunctuation(swapped),
            "swapping the texts changed a finding other than punctuation");
    Require(CheckTranslation(native, native, language).empty(), "a text checked against itself gives a finding");
  } catch (const std::exception& e) {
    ReportUnexpected(typeid(e).name(), e.what());
  }
}

}  // namespace lpj::fuzz
