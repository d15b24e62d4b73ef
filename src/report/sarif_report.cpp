/*
 * Writes a run's findings as a SARIF log, appended piece by piece to the sink. WriteReportSarif
 * settles the sorted rules first, because each result refers to its rule by position, then writes
 * the tool with its rules and one result per finding, draining the sink after each. The project's
 * URI is made once and shared by the results. Each result also carries a digest of what was found
 * but not of where, so a finding that only moves to another line keeps its fingerprint.
 */
#include "report/sarif_report.h"

#include <algorithm>
#include <filesystem>

#include "check/check.h"
#include "text/append_number.h"
#include "text/json_string.h"
#include "report/finding_text.h"
#include "text/sha256.h"

namespace lpj {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// A kind without a case here gets an empty description.
const char* RuleText(TCheckKind kind) {
  switch (kind) {
    case TCheckKind::Placeholders: return "The translation's placeholders match the native text's";
    case TCheckKind::Accelerator: return "The translation has as many accelerator marks (&) as the native text";
    case TCheckKind::Whitespace: return "The translation starts and ends with white space where the native text does";
    case TCheckKind::Punctuation: return "The translation ends with the same kind of punctuation as the native text";
    case TCheckKind::Lines: return "The translation has the native text's line breaks and no line left empty";
    case TCheckKind::CodePage: return "The dictionary's code page holds every character of the text";
    case TCheckKind::Language: return "A translation's language is a language of the project";
  }
  return "";
}

// The quotes are part of the text, so callers append it as a complete JSON value.
std::string_view Level(TCheckSeverity severity) {
  return severity == TCheckSeverity::Error ? "\"error\""sv : "\"warning\""sv;
}

// The bytes FindingFingerprint digests, in `bytes` (what it held is dropped).
void FingerprintBytes(std::string& bytes, const TFinding& f) {
  // Each field is preceded by its size, so that different fields cannot run together into the same
  // bytes: "ab" and "c" give "2:ab1:c", "a" and "bc" give "1:a2:bc". Severity, line and column are
  // left out. The order and form of the fields must stay, or an unchanged finding gets another
  // fingerprint.
  const std::string_view fields[] = {CheckName(f.Kind), f.Row, f.Language, f.Message};
  bytes.clear();
  for (std::string_view field : fields) {
    AppendNumber(bytes, field.size());
    bytes += ':';
    bytes += field;
  }
}

// A result without its baseline state and closing brace. `bytes` is the
// fingerprint's buffer, kept from one result to the next.
void AppendResult(std::string& out, const TFinding& f, size_t rule, const std::string& uri, std::string& bytes) {
  out += "{\"ruleId\": \""sv;
  out += CheckName(f.Kind);
  out += "\", \"ruleIndex\": "sv;
  AppendNumber(out, rule);
  out += ", \"level\": "sv;
  out += Level(f.Severity);
  // JsonString(FindingText(f)), written in place.
  out += ", \"message\": {\"text\": \""sv;
  AppendFindingText(out, f, kLineInJson);
  out += "\"}, \"locations\": [{\"physicalLocation\": {\"artifactLocation\": {\"uri\": "sv;
  // Already a quoted JSON string, so it is not escaped again.
  out += uri;
  out += '}';
  // A finding whose place is unknown (line 0) has no region.
  if (f.Line > 0) {
    out += ", \"region\": {\"startLine\": "sv;
    AppendNumber(out, f.Line);
    if (f.Column > 0) {
      out += ", \"startColumn\": "sv;
      AppendNumber(out, f.Column);
    }
    out += '}';
  }
  // The key ends in a version: when the digested bytes change, it must change too, or tools would
  // compare digests made in different ways.
  out += "}}], \"partialFingerprints\": {\"lpj2qdxFinding/v1\": \""sv;
  FingerprintBytes(bytes, f);
  AppendSha256Hex(out, bytes);
  out += "\"}"sv;
}

std::string PercentEscaped(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Bytes are taken as unsigned, so that c >> 4 stays within 0-15 for non-ASCII ones: the UTF-8
  // bytes C3 A9 become "%C3%A9". A slash stays as the separator; a colon becomes "%3A", so a
  // relative path's first part cannot pass for a URI scheme.
  for (unsigned char c : path) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace

std::string ProjectUri(const std::string& path, const std::string& currentFolder) {
  const fs::path folder = fs::path(currentFolder).lexically_normal();
  // An absolute path replaces the folder here, so both kinds of path take the same way.
  const fs::path absolute = (folder / path).lexically_normal();
  const fs::path relative = absolute.lexically_relative(folder);
  if (relative.empty() || *relative.begin() == "..") return "file://" + PercentEscaped(absolute.generic_string());
  return PercentEscaped(relative.generic_string());
}

std::string FindingFingerprint(const TFinding& f) {
  std::string bytes;
  FingerprintBytes(bytes, f);
  return Sha256Hex(bytes);
}

std::string ReportSarif(const TReportInput& input, const std::string& currentFolder) {
  TReportSink kept;
  WriteReportSarif(input, currentFolder, kept);
  return std::move(kept.Text);
}

void WriteReportSarif(const TReportInput& input, const std::string& currentFolder, TReportSink& sink) {
  const TConversionResult& result = *input.Result;
  // The rules: the checks that ran (and any other that found something).
  std::vector<TCheckKind> rules = input.ChecksRun;
  for (const TFinding& f : result.Findings)
    if (std::find(rules.begin(), rules.end(), f.Kind) == rules.end()) rules.push_back(f.Kind);
  // Sorting must be done before anything is written, since the results' ruleIndex counts in this
  // order.
  std::sort(rules.begin(), rules.end());

  std::string& out = sink.Text;
  out += "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n  \"version\": \"2.1.0\",\n";
  out += "  \"runs\": [{\n    \"tool\": {\"driver\": {\"name\": \"lpj2qdxbuild\", \"version\": " +
         JsonString(LPJ2QDX_VERSION) + ", \"rules\": [";
  for (size_t i = 0; i < rules.size(); ++i) {
    out += i ? ",\n      "sv : "\n      "sv;
    out += "{\"id\": \""sv;
    out += CheckName(rules[i]);
    out += "\", \"shortDescription\": {\"text\": "sv;
    AppendJsonString(out, RuleText(rules[i]));
    out += "}, \"defaultConfiguration\": {\"level\": "sv;
    // Only the rule's default; each result states its own level from its finding's severity.
    out += Level(rules[i] == TCheckKind::Placeholders ? TCheckSeverity::Error : TCheckSeverity::Warning);
    out += "}}"sv;
  }
  out += rules.empty() ? "]}},\n" : "\n    ]}},\n";
  out += "    \"columnKind\": \"unicodeCodePoints\",\n    \"results\": [";
  const std::string uri = JsonString(ProjectUri(input.ProjectFile, currentFolder));
  std::string bytes;
  for (size_t i = 0; i < result.Findings.size(); ++i) {
    const TFinding& f = result.Findings[i];
    // Always found, as the loop above added the kinds missing from ChecksRun. With Placeholders
    // and Lines as the rules, a Lines finding gets 1.
    const size_t rule = static_cast<size_t>(std::find(rules.begin(), rules.end(), f.Kind) - rules.begin());
    out += i ? ",\n      "sv : "\n      "sv;
    AppendResult(out, f, rule, uri, bytes);
    // Known goes by the finding's index, so Findings must keep the order it had when Known was
    // filled.
    if (input.HasBaseline)
      out += input.IsKnown(i) ? ", \"baselineState\": \"unchanged\""sv : ", \"baselineState\": \"new\""sv;
    out += '}';
    sink.Drain();
  }
  out += result.Findings.empty() ? "]\n" : "\n    ]\n";
  out += "  }]\n}\n";
  sink.Finish();
}

}  // namespace lpj
