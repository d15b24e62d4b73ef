/*
 * Writes a run's result as one HTML page, appended piece by piece to the sink's Text: the head
 * with its style, a table of facts, the languages, then the findings. Project texts pass through
 * HtmlText or AppendHtmlText on their way in, while numbers, check names and fixed markup are
 * appended directly. The sections must run in page order, because each only appends. The findings
 * section also calls the sink's Drain after each row, so no code here may count on earlier output
 * still being in Text.
 */
#include "report/html_report.h"

#include <filesystem>
#include <stdexcept>

#include "check/check.h"
#include "report/finding_text.h"
#include "report/html_escape.h"
#include "text/append_number.h"

namespace lpj {
namespace {

using namespace std::string_view_literals;

// One style element, nothing it refers to outside the page. Tables lay out
// by their columns' widths, not by their content, so that a 64 KiB row name
// wraps in its own column instead of pushing the message off the page. On
// paper the bars keep their colours and a table's head repeats on each page.
constexpr char kStyle[] = R"(
:root { color-scheme: light; }
body { font-family: system-ui, "DejaVu Sans", sans-serif; font-size: 15px; line-height: 1.4;
       color: #1b1b1b; background: #fff; max-width: 72rem; margin: 1.5rem auto; padding: 0 1rem; }
h1 { font-size: 1.6rem; margin: 0 0 1rem; }
h2 { font-size: 1.2rem; margin: 1.75rem 0 .5rem; padding-bottom: .2rem; border-bottom: 1px solid #c8c8c8; }
p { margin: .5rem 0; }
table { border-collapse: collapse; width: 100%; table-layout: fixed; }
th, td { text-align: left; vertical-align: top; padding: .3rem .5rem; overflow-wrap: anywhere; }
.facts th { width: 13rem; font-weight: normal; color: #4a4a4a; }
.facts td { font-weight: 600; }
.languages th[scope=row] { width: 38%; font-weight: normal; }
.languages td { vertical-align: middle; }
.languages .count { width: 15rem; }
.languages tr + tr > * { border-top: 1px solid #eee; }
.bar { height: .9rem; border: 1px solid #8a8a8a; border-radius: 2px; background: #ececec; overflow: hidden; }
.fill { height: 100%; background: #2f6fbf; }
.below .fill { background: #c0392b; }
.below .count, .below th[scope=row] { color: #a61b10; font-weight: 600; }
.num { text-align: right; font-variant-numeric: tabular-nums; }
.findings thead th { background: #f0f0f0; border-bottom: 2px solid #9a9a9a; }
.findings td { border-bottom: 1px solid #dedede; }
.findings .severity { width: 5.5rem; }
.findings .row { width: 28%; }
.findings .language { width: 6.5rem; }
.findings .line { width: 4rem; }
.findings .check { width: 7.5rem; }
.findings .baseline { width: 5.5rem; }
.error { color: #a61b10; font-weight: 600; }
tr.known { color: #6a6a6a; }
.none { font-style: italic; }
@media print {
  body { font-size: 10pt; max-width: none; margin: 0; padding: 0; }
  .bar, .fill, .findings thead th { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
  thead { display: table-header-group; }
  tr { break-inside: avoid; }
  h2 { break-after: avoid; }
}
)";

std::string Number(long long n) { return std::to_string(n); }

// "1 error", "2 errors".
std::string Count(int n, const char* thing) { return Number(n) + " " + thing + (n == 1 ? "" : "s"); }

// A row's name, which may break after each full stop of its dotted path
// ("Forms.TMain.btnOK.Caption") before it has to break anywhere. No UTF-8
// sequence, escape or reference holds a full stop, so the parts of the name
// up to each one are escaped one by one.
void AppendRowHtml(std::string& out, std::string_view row) {
  // The full stop goes out with the part before it, so the break falls after it: "Forms.TMain"
  // becomes "Forms.", a <wbr>, then "TMain" from the call below the loop. A name without a full
  // stop skips the loop. `row` is a view passed by value, so shortening it leaves the finding's
  // name as it was.
  for (size_t dot = row.find('.'); dot != std::string_view::npos; dot = row.find('.')) {
    AppendHtmlText(out, row.substr(0, dot + 1));
    out += "<wbr>"sv;
    row.remove_prefix(dot + 1);
  }
  AppendHtmlText(out, row);
}

// "German (de_DE)", or the code alone.
std::string LanguageCaption(const TLanguageResult& language) {
  return language.Name.empty() ? HtmlText(language.Code) : HtmlText(language.Name) + " (" + HtmlText(language.Code) + ")";
}

// `html` is inserted as markup, as the "none" span for the checks needs, so a caller must escape a
// project's text before passing it.
void AppendFact(std::string& out, const char* name, const std::string& html) {
  out += "<tr><th scope=\"row\">";
  out += name;
  out += "</th><td>" + html + "</td></tr>\n";
}

void AppendFacts(std::string& out, const TReportInput& input, const TConversionResult& result) {
  out += "<table class=\"facts\">\n";
  AppendFact(out, "Project", HtmlText(input.ProjectFile));
  AppendFact(out, "Dictionary", HtmlText(result.OutputFile));
  AppendFact(out, "Rows written", Number(result.RowsWritten));
  AppendFact(out, "Skipped as untranslated", Number(result.RowsUntranslated));
  AppendFact(out, "Skipped as duplicates", Number(result.RowsDuplicate));
  std::string checks;
  // The names are joined with ", " and not escaped, so a name from CheckName must hold no
  // character that HTML reserves.
  for (TCheckKind kind : input.ChecksRun) checks += (checks.empty() ? "" : ", ") + std::string(CheckName(kind));
  AppendFact(out, "Checks", checks.empty() ? "<span class=\"none\">none</span>" : checks);
  // A negative minimum means that none was set; 0 is a minimum like any other and is shown as
  // "0%".
  if (input.MinTranslated >= 0)
    AppendFact(out, "Least share per language", Number(input.MinTranslated) + "%");
  out += "</table>\n";
}

// One line per language in the dictionary's column order: its name, a bar
// and the numbers beside it, so that the bar is never the only sign.
void AppendLanguages(std::string& out, const TReportInput& input, const TConversionResult& result) {
  out += "<h2 id=\"languages\">Languages</h2>\n";
  if (result.Languages.empty()) {
    out += "<p class=\"none\">The project has no languages.</p>\n";
    return;
  }
  const int rows = result.RowsCounted();
  int below = 0;
  // The table lines are held back here because the sentence with the number of languages below the
  // minimum stands before the table, and that number is known only after the loop.
  std::string lines;
  for (const TLanguageResult& language : result.Languages) {
    // TranslatedPercent gives 100 for no rows, which would draw a full bar beside "0 of 0".
    const int share = rows > 0 ? TranslatedPercent(language.Translated, rows) : 0;  // an empty bar
    // The share is already rounded down, so 949 of 1000 counts as 94 and is below a minimum of 95.
    // Without rows no language is below.
    const bool isBelow = input.MinTranslated >= 0 && rows > 0 && share < input.MinTranslated;
    below += isBelow;
    lines += isBelow ? "<tr class=\"below\">" : "<tr>";
    lines += "<th scope=\"row\">" + LanguageCaption(language) + "</th>";
    lines += "<td aria-hidden=\"true\"><div class=\"bar\"><div class=\"fill\" style=\"width: " + Number(share) +
             "%\"></div></div></td>";
    lines += "<td class=\"count\">" + TranslatedShare(language.Translated, rows);
    if (isBelow) lines += ", below " + Number(input.MinTranslated) + "%";
    lines += "</td></tr>\n";
  }
  // With a minimum of 95 this reads "1 language is below 95%." or "Every language reaches 95%."; a
  // project without rows gets the second form.
  if (input.MinTranslated >= 0)
    out += "<p>" +
           (below == 0 ? std::string("Every language reaches ")
                       : Number(below) + (below == 1 ? " language is" : " languages are") + " below ") +
           Number(input.MinTranslated) + "%.</p>\n";
  out += "<table class=\"languages\">\n<thead><tr><th scope=\"col\">Language</th><th scope=\"col\">Progress</th>"
         "<th scope=\"col\" class=\"count\">Rows translated</th></tr></thead>\n<tbody>\n";
  out += lines;
  out += "</tbody>\n</table>\n";
}

// A finding's line of the table; `known`: the baseline knew the finding.
void AppendFindingRow(std::string& out, const TFinding& finding, bool hasBaseline, bool known) {
  // The cells must keep the order of the columns and headings that AppendFindings writes.
  out += known ? "<tr class=\"known\">"sv : "<tr>"sv;
  out += finding.Severity == TCheckSeverity::Error ? "<td class=\"error\">error</td><td>"sv : "<td>warning</td><td>"sv;
  AppendRowHtml(out, finding.Row);
  out += "</td><td>"sv;
  AppendHtmlText(out, finding.Language);
  out += "</td><td class=\"num\">"sv;
  // A line number of 0 or less leaves the cell empty.
  if (finding.Line > 0) AppendNumber(out, finding.Line);
  out += "</td><td>"sv;
  out += CheckName(finding.Kind);
  out += "</td><td>"sv;
  AppendHtmlText(out, finding.Message);
  out += "</td>"sv;
  if (hasBaseline) out += known ? "<td>known</td>"sv : "<td>new</td>"sv;
  out += "</tr>\n"sv;
}

void AppendFindings(TReportSink& sink, const TReportInput& input, const TConversionResult& result) {
  std::string& out = sink.Text;
  out += "<h2 id=\"findings\">Findings</h2>\n";
  // Findings that came without any check in ChecksRun are still counted and listed; only when both
  // are empty does the section end here.
  if (input.ChecksRun.empty() && result.Findings.empty()) {
    out += "<p class=\"none\">The translations were not checked.</p>\n";
    return;
  }
  // Known may be shorter than the findings: one past its end counts as new, and without a baseline
  // Known is not consulted.
  auto known = [&](size_t i) { return input.HasBaseline && i < input.Known.size() && input.Known[i]; };
  int errors = 0, warnings = 0, knownCount = 0;
  // A first pass over the findings, since the totals stand above the table. A known finding adds
  // to neither figure: a known error, a new error and a new warning give "1 error, 1 warning (1
  // known from the baseline)".
  for (size_t i = 0; i < result.Findings.size(); ++i) {
    if (known(i))
      ++knownCount;
    else
      ++(result.Findings[i].Severity == TCheckSeverity::Error ? errors : warnings);
  }
  out += "<p>Checked " + Count(result.CheckedTranslations, "translation") + ": " + Count(errors, "error") + ", " +
         Count(warnings, "warning");
  if (input.HasBaseline) out += " (" + Number(knownCount) + " known from the baseline)";
  out += ".</p>\n";
  if (result.Findings.empty()) {
    out += "<p class=\"none\">No findings.</p>\n";
    return;
  }
  // The table has a fixed layout, so these columns set the widths. The message column has no width
  // in kStyle and takes what the others leave. The baseline column, its heading and its cell in
  // AppendFindingRow depend on the same flag and must change together.
  out += "<table class=\"findings\">\n<colgroup><col class=\"severity\"><col class=\"row\"><col class=\"language\">"
         "<col class=\"line\"><col class=\"check\"><col class=\"message\">";
  if (input.HasBaseline) out += "<col class=\"baseline\">";
  out += "</colgroup>\n<thead><tr><th scope=\"col\">Severity</th><th scope=\"col\">Row</th>"
         "<th scope=\"col\">Language</th><th scope=\"col\" class=\"num\">Line</th><th scope=\"col\">Check</th>"
         "<th scope=\"col\">Message</th>";
  if (input.HasBaseline) out += "<th scope=\"col\">Baseline</th>";
  out += "</tr></thead>\n<tbody>\n";
  for (size_t i = 0; i < result.Findings.size(); ++i) {
    AppendFindingRow(out, result.Findings[i], input.HasBaseline, known(i));
    // Called between whole rows; `out` still refers to the sink's Text, so the next row is
    // appended to whatever Drain left there.
    sink.Drain();
  }
  out += "</tbody>\n</table>\n";
}

}  // namespace

// Relies on a default-made sink still holding the whole page in Text after Drain and Finish.
std::string ReportHtml(const TReportInput& input) {
  TReportSink kept;
  WriteReportHtml(input, kept);
  // Text is a member, which a return does not move by itself; without the move the page would be
  // copied.
  return std::move(kept.Text);
}

void WriteReportHtml(const TReportInput& input, TReportSink& sink) {
  // Checked before the first append, so a failed call leaves the sink untouched.
  if (input.Result == nullptr) throw std::invalid_argument("A report needs the conversion's result");
  const TConversionResult& result = *input.Result;
  std::string& out = sink.Text;
  // LPJ2QDX_VERSION must be a string literal, as it is joined to its neighbours at compile time.
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta name=\"generator\" content=\"lpj2qdx " LPJ2QDX_VERSION "\">\n<title>Translation report: ";
  // Only the last part of the path goes into the title; the facts table shows ProjectFile in full.
  out += HtmlText(std::filesystem::path(input.ProjectFile).filename().string());
  out += "</title>\n<style>";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n<h1>Translation report</h1>\n";
  AppendFacts(out, input, result);
  AppendLanguages(out, input, result);
  AppendFindings(sink, input, result);
  out += "</body>\n</html>\n";
  // Must follow the last append, because the text after the final row has had no Drain.
  sink.Finish();
}

}  // namespace lpj
