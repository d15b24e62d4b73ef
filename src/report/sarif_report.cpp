/*
 * Turns a run's result into a SARIF log, appended piece by piece to the sink's text. The rule list
 * is settled first, because each result refers to its rule by position in it; then one result per
 * finding is written, with a drain after each so that a file's sink can empty the text.
 * ReportSarif runs the same writer on a sink that keeps everything. Fingerprints leave out a
 * finding's line and column, so they survive edits that only move it.
 */
#include "report/sarif_report.h"

#include <algorithm>
#include <filesystem>

#include "check/check.h"
#include "text/json_string.h"
#include "report/finding_text.h"
#include "text/sha256.h"

namespace lpj {
namespace {

namespace fs = std::filesystem;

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

// The quotes are part of the value, so callers append it to the JSON as it stands.
const char* Level(TCheckSeverity severity) { return severity == TCheckSeverity::Error ? "\"error\"" : "\"warning\""; }

// Works on bytes, so a UTF-8 character becomes one escape per byte: U+00E9 (C3 A9) gives %C3%A9.
// The unsigned char keeps bytes from 0x80 up from giving a negative index into kHex.
std::string PercentEscaped(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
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
  const fs::path absolute = (folder / path).lexically_normal();
  const fs::path relative = absolute.lexically_relative(folder);
  if (relative.empty() || *relative.begin() == "..") return "file://" + PercentEscaped(absolute.generic_string());
  return PercentEscaped(relative.generic_string());
}

std::string FindingFingerprint(const TFinding& f) {
  const std::string_view fields[] = {CheckName(f.Kind), f.Row, f.Language, f.Message};
  std::string bytes;
  bytes.reserve(f.Row.size() + f.Language.size() + f.Message.size() + 64);
  // The length prefix keeps the field borders distinct: "ab", "c" gives 2:ab1:c, but "a", "bc"
  // gives 1:a2:bc.
  for (std::string_view field : fields) {
    bytes += std::to_string(field.size());
    bytes += ':';
    bytes += field;
  }
  return Sha256Hex(bytes);
}

std::string ReportSarif(const TReportInput& input, const std::string& currentFolder) {
  TReportSink kept;
  WriteReportSarif(input, currentFolder, kept);
  // A member is not moved from implicitly on return; without the move the whole report would be
  // copied.
  return std::move(kept.Text);
}

void WriteReportSarif(const TReportInput& input, const std::string& currentFolder, TReportSink& sink) {
  const TConversionResult& result = *input.Result;
  // The rules: the checks that ran (and any other that found something).
  std::vector<TCheckKind> rules = input.ChecksRun;
  // Every finding's kind must be in the list, or the search for its rule index below would yield
  // one past the end.
  for (const TFinding& f : result.Findings)
    if (std::find(rules.begin(), rules.end(), f.Kind) == rules.end()) rules.push_back(f.Kind);
  std::sort(rules.begin(), rules.end());

  std::string& out = sink.Text;
  out += "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n  \"version\": \"2.1.0\",\n";
  out += "  \"runs\": [{\n    \"tool\": {\"driver\": {\"name\": \"lpj2qdxbuild\", \"version\": " +
         JsonString(LPJ2QDX_VERSION) + ", \"rules\": [";
  for (size_t i = 0; i < rules.size(); ++i) {
    out += i ? ",\n      " : "\n      ";
    out += std::string("{\"id\": \"") + CheckName(rules[i]) + "\", \"shortDescription\": {\"text\": " +
           JsonString(RuleText(rules[i])) + "}, \"defaultConfiguration\": {\"level\": " +
           Level(rules[i] == TCheckKind::Placeholders ? TCheckSeverity::Error : TCheckSeverity::Warning) + "}}";
  }
  out += rules.empty() ? "]}},\n" : "\n    ]}},\n";
  out += "    \"columnKind\": \"unicodeCodePoints\",\n    \"results\": [";
  const std::string uri = JsonString(ProjectUri(input.ProjectFile, currentFolder));
  for (size_t i = 0; i < result.Findings.size(); ++i) {
    const TFinding& f = result.Findings[i];
    const size_t rule = static_cast<size_t>(std::find(rules.begin(), rules.end(), f.Kind) - rules.begin());
    out += i ? ",\n      " : "\n      ";
    out += "{\"ruleId\": \"";
    out += CheckName(f.Kind);
    out += "\", \"ruleIndex\": ";
    out += std::to_string(rule);
    out += ", \"level\": ";
    out += Level(f.Severity);
    out += ", \"message\": {\"text\": ";
    AppendJsonString(out, FindingText(f));
    out += "}, \"locations\": [{\"physicalLocation\": {\"artifactLocation\": {\"uri\": ";
    out += uri;
    out += "}";
    // A finding whose place is unknown (line 0) has no region.
    if (f.Line > 0) {
      out += ", \"region\": {\"startLine\": ";
      out += std::to_string(f.Line);
      if (f.Column > 0) {
        out += ", \"startColumn\": ";
        out += std::to_string(f.Column);
      }
      out += "}";
    }
    out += "}}], \"partialFingerprints\": {\"lpj2qdxFinding/v1\": \"";
    out += FindingFingerprint(f);
    out += "\"}";
    // Known runs parallel to Findings, so i must stay the finding's position in the result.
    if (input.HasBaseline) out += input.IsKnown(i) ? ", \"baselineState\": \"unchanged\"" : ", \"baselineState\": \"new\"";
    out += "}";
    sink.Drain();
  }
  out += result.Findings.empty() ? "]\n" : "\n    ]\n";
  out += "  }]\n}\n";
  sink.Finish();
}

}  // namespace lpj
