#include "engine/report.h"

#include <cstdio>

#include "check/check.h"
#include "log/events.h"
#include "text/line_escape.h"
#include "text/utf.h"

namespace lpj {
namespace {

void AppendEscape(std::string& out, unsigned unit) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04X", unit);
  out += escape;
}

}  // namespace

TFindingCounts CountFindings(const TConversionResult& result) {
  TFindingCounts counts;
  for (const TFinding& finding : result.Findings)
    ++(finding.Severity == TCheckSeverity::Error ? counts.Errors : counts.Warnings);
  return counts;
}

void LogFindings(const TConversionResult& result) {
  for (const TFinding& f : result.Findings)
    LogEvent(TLxEventKind::Warning,
             EscapeForLine(f.Row) + " [" + EscapeForLine(f.Language) + "] line " + std::to_string(f.Line) + ": " +
                 EscapeForLine(f.Message));
  TFindingCounts counts = CountFindings(result);
  LogEvent(TLxEventKind::Info, "Checked " + std::to_string(result.CheckedTranslations) + " translations: " +
                                   std::to_string(counts.Errors) + " errors, " + std::to_string(counts.Warnings) +
                                   " warnings");
}

std::string JsonString(const std::string& text) {
  std::u16string wide = Utf8ToWide(text);
  std::string out = "\"";
  for (size_t i = 0; i < wide.size(); ++i) {
    char16_t c = wide[i];
    if (c == u'"') {
      out += "\\\"";
    } else if (c == u'\\') {
      out += "\\\\";
    } else if (c < 0x20) {
      AppendEscape(out, c);
    } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000) {
      AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(wide[i + 1]) - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      AppendEscape(out, c);  // a lone surrogate has no UTF-8 form
    } else {
      AppendUtf8(out, c);
    }
  }
  return out + "\"";
}

std::string ReportJson(const std::string& projectFile, const TConversionResult& result) {
  auto number = [](int n) { return std::to_string(n); };
  std::string out = "{\n";
  out += "  \"project\": " + JsonString(projectFile) + ",\n";
  out += "  \"dictionary\": " + JsonString(result.OutputFile) + ",\n";
  out += "  \"rows\": {\"written\": " + number(result.RowsWritten) +
         ", \"untranslated\": " + number(result.RowsUntranslated) +
         ", \"duplicates\": " + number(result.RowsDuplicate) +
         ", \"withoutComponentName\": " + number(result.RowsWithoutComponentNames) + "},\n";
  out += "  \"languages\": [";
  for (size_t j = 0; j < result.Languages.size(); ++j) {
    const TLanguageResult& language = result.Languages[j];
    out += j ? ",\n    " : "\n    ";
    out += "{\"code\": " + JsonString(language.Code) + ", \"name\": " + JsonString(language.Name) +
           ", \"translated\": " + number(language.Translated) +
           ", \"untranslated\": " + number(result.RowsCounted() - language.Translated) + ", \"missing\": [";
    for (size_t i = 0; i < language.Missing.size(); ++i) {
      if (i) out += ", ";
      out += JsonString(result.MissingRows[static_cast<size_t>(language.Missing[i])]);
    }
    out += "]}";
  }
  out += result.Languages.empty() ? "],\n" : "\n  ],\n";
  out += "  \"findings\": [";
  for (size_t i = 0; i < result.Findings.size(); ++i) {
    const TFinding& finding = result.Findings[i];
    out += i ? ",\n    " : "\n    ";
    out += std::string("{\"severity\": ") + (finding.Severity == TCheckSeverity::Error ? "\"error\"" : "\"warning\"") +
           ", \"check\": \"" + CheckName(finding.Kind) + "\", \"row\": " + JsonString(finding.Row) +
           ", \"language\": " + JsonString(finding.Language) + ", \"line\": " + number(finding.Line) +
           ", \"column\": " + number(finding.Column) + ", \"message\": " + JsonString(finding.Message) + "}";
  }
  out += result.Findings.empty() ? "]\n" : "\n  ]\n";
  out += "}\n";
  return out;
}

}  // namespace lpj
