#include <algorithm>
#include <exception>
#include <iterator>
#include <map>
#include <string_view>
#include <typeinfo>

#include "check/check.h"
#include "check/codepage.h"
#include "fuzz_support.h"
#include "report/baseline.h"
#include "report/json_report.h"
#include "text/codepage.h"
#include "text/utf.h"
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

// How many findings of each kind, leaving out those that look at one side
// only: punctuation (a language's own marks) and lines left empty in the
// translation.
std::map<TCheckKind, size_t> SymmetricKinds(const std::vector<TCheckFinding>& findings) {
  std::map<TCheckKind, size_t> kinds;
  for (const TCheckFinding& finding : findings) {
    if (finding.Kind == TCheckKind::Punctuation) continue;
    if (finding.Kind == TCheckKind::Lines && finding.Message.rfind("line breaks differ", 0) != 0) continue;
    ++kinds[finding.Kind];
  }
  return kinds;
}

// Code pages whose bytes hold 0x3F only for "?" (no byte of a longer
// character is 0x3F), so that the "?" of the written text can be counted.
constexpr int kCodePages[] = {1252, 1251, 1250, 1253, 874, 932, 936, 949, 950, 20127};

// The code page check agrees with the conversion: the conversion writes one
// "?" for each "?" of the text and for each character the check names, and
// no other.
void RequireCodePageAgrees(std::string_view text, int codePage) {
  const std::string written = WideToAnsi(Utf8ToWide(text), codePage);
  const std::u32string unheld = UnheldCharacters(text, codePage, written);
  const std::u16string wide = Utf8ToWide(text.substr(0, std::min(text.find('\0'), text.size())));
  size_t expected = 0;
  for (size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    }
    if (c == U'?' || unheld.find(c) != std::u32string::npos) ++expected;
  }
  Require(static_cast<size_t>(std::count(written.begin(), written.end(), '?')) == expected,
          "the code page check and the conversion disagree on the characters written as \"?\"");
  const TWrittenText target{codePage, written};
  const std::vector<TCheckFinding> findings = CheckNativeText(text, target);
  Require(findings.size() == (unheld.empty() ? 0u : 1u), "the code page check's finding and its characters disagree");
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
              kinds[TCheckKind::Whitespace] <= 2 && kinds[TCheckKind::Punctuation] <= 1 &&
              kinds[TCheckKind::Lines] <= 1 && kinds[TCheckKind::CodePage] <= 1 && kinds[TCheckKind::Language] == 0,
          "a check reported more than it can");
}

// A baseline made from the findings' own report knows every one of them:
// the report's JSON strings read back to the texts the run compares, however
// hostile. The native text stands in for the row name, the language for the
// language code, and each finding is there twice (a baseline finding is
// known once).
void RequireBaselineKnowsAll(const std::vector<TCheckFinding>& findings, std::string_view row,
                             std::string_view language) {
  TConversionResult result;
  for (int copy = 0; copy < 2; ++copy)
    for (const TCheckFinding& f : findings)
      result.Findings.push_back({std::string(row), std::string(language), f.Kind, f.Severity, f.Message, 1, 1});
  TReportInput input;
  input.ProjectFile = "fuzz.lpj";
  input.Result = &result;
  const TBaseline baseline = TBaseline::FromJson(ReportJson(input), "the fuzz report");
  Require(baseline.Size() == result.Findings.size(), "the baseline lost a finding of its report");
  const std::vector<bool> known = baseline.Known(result.Findings);
  Require(std::all_of(known.begin(), known.end(), [](bool k) { return k; }),
          "a finding of the baseline's own report is not known");
  result.Findings.push_back({std::string(row), std::string(language), TCheckKind::Language,
                             TCheckSeverity::Warning, "a finding the baseline lacks", 1, 1});
  Require(!baseline.Known(result.Findings).back(), "the baseline knows a finding it lacks");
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
    Require(SymmetricKinds(findings) == SymmetricKinds(swapped),
            "swapping the texts changed a finding that compares both sides");
    Require(CheckTranslation(native, native, language).empty(), "a text checked against itself gives a finding");
    // The code page check, with a code page the language's length picks.
    const int codePage = kCodePages[language.size() % std::size(kCodePages)];
    RequireCodePageAgrees(translation, codePage);
    const std::string written = WideToAnsi(Utf8ToWide(translation), codePage);
    const TWrittenText target{codePage, written};
    const std::vector<TCheckFinding> withCodePage = CheckTranslation(native, translation, language, &target);
    RequireWellFormed(withCodePage);
    Require(withCodePage.size() == findings.size() + CheckNativeText(translation, target).size(),
            "the code page check changed another check's findings");
    RequireBaselineKnowsAll(withCodePage, native, language);
  } catch (const std::exception& e) {
    ReportUnexpected(typeid(e).name(), e.what());
  }
}

}  // namespace lpj::fuzz
