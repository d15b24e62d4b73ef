// The HTML report page: what it shows of a run, and that nothing a project
// holds can become markup, reorder the page or make it load anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/html_escape.h"
#include "report/html_report.h"
#include "text/visible_line.h"

using namespace lpj;

namespace {

// The search goes on behind the text just put in, so a `to` that contains `from` is not replaced
// again: "a.b" with "." to ".<wbr>" gives "a.<wbr>b". `from` must not be empty, since an empty
// string is found at every position and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

// The page's line that holds `needle` (each table row is one line), or "".
std::string LineWith(const std::string& page, const std::string& needle) {
  size_t at = page.find(needle);
  if (at == std::string::npos) return {};
  // On the first line rfind finds no newline and gives npos; adding 1 wraps it to 0, the start of
  // the page.
  size_t start = page.rfind('\n', at) + 1;
  // On a last line without a newline the length is npos - start, which substr cuts down to what is
  // left of the page.
  return page.substr(start, page.find('\n', at) - start);
}

TFinding Finding(std::string row, std::string language, TCheckKind kind, TCheckSeverity severity,
                 std::string message, int line) {
  TFinding finding;
  finding.Row = std::move(row);
  finding.Language = std::move(language);
  finding.Kind = kind;
  finding.Severity = severity;
  finding.Message = std::move(message);
  finding.Line = line;
  // The same column for every finding; the table headings that RunFactsAndFindings expects have no
  // place for it.
  finding.Column = 3;
  return finding;
}

// A run of three languages over four counted rows, checked, with two
// findings.
TConversionResult SmallResult() {
  TConversionResult result;
  result.Posted = true;
  result.OutputFile = "out/App.qdx";
  // The shares are taken of the rows written plus the untranslated ones, 3 + 1 = 4; the two
  // duplicates do not count. So de_DE has 75%, fr_FR 50% and xx 0%, numbers that the tests of the
  // least share rest on.
  result.RowsWritten = 3;
  result.RowsUntranslated = 1;
  result.RowsDuplicate = 2;
  // The third language has no name, so its heading is the bare code, where the others show the
  // code in parentheses after the name.
  result.Languages = {{"de_DE", "German", 3, {}}, {"fr_FR", "French", 2, {}}, {"xx", "", 0, {}}};
  result.CheckedTranslations = 5;
  // One error and one warning, so that each count in the summary can be told apart, and one
  // finding with a line number and one without.
  result.Findings = {
      Finding("Forms.Main.Caption", "de_DE", TCheckKind::Placeholders, TCheckSeverity::Error,
              "placeholders differ: the native text has \"%s\", the translation \"%d\"", 12),
      Finding("Forms.Main.Hint", "fr_FR", TCheckKind::Punctuation, TCheckSeverity::Warning,
              "the translation ends in none", 0),
  };
  return result;
}

// The input holds only a pointer to the result, so the result must outlive it. A temporary will do
// where the page is made in the same full expression. The baseline and the least share keep their
// defaults, and the tests that need them set them afterwards.
TReportInput Input(const TConversionResult& result) {
  TReportInput input;
  input.ProjectFile = "src/App.lpj";
  input.Result = &result;
  input.ChecksRun = {TCheckKind::Placeholders, TCheckKind::Punctuation};
  return input;
}

// Each of the five characters becomes its reference, wherever it stands;
// the runs between them stay as they are.
TEST(HtmlReport, EscapeWritesTheFiveReferences) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"plain \xc3\xa9", "plain \xc3\xa9"},
      {"<&>\"'", "&lt;&amp;&gt;&quot;&#39;"},
      {"a<b", "a&lt;b"},
      {"&&x", "&amp;&amp;x"},
      {"x'y\"z>", "x&#39;y&quot;z&gt;"},
  };
  for (const auto& [text, html] : cases) EXPECT_EQ(HtmlEscape(text), html) << text;
}

// HtmlText escapes for the line and for the page in one pass: it must give
// what the two passes give, for every pair of these pieces after plain text
// of lengths around the sixteen bytes plain text is read by, and for 64 KiB
// of them.
TEST(HtmlReport, TextIsTheEscapedVisibleLine) {
  // The NUL is built with a length because a literal "\0" would be taken as an empty string.
  // Pieces may also join across their border: "\xe2\x82" followed by "\x80" is one well-formed
  // character, while before "<" it is ill-formed.
  const std::vector<std::string> pieces = {
      "&", "<", ">", "\"", "'", "&amp;", "\\", ".", "\n", std::string(1, '\0'), "\x7f",
      "\xc3\xa9", "\xc2\x85", "\xe2\x80\xa8", "\xe2\x80\xae", "\xd8\x9c", "\xed\xa0\x80",
      "\xc3", "\xe2\x82", "\x80", "\xff"};
  std::string all;
  // `all` takes each piece once, 35 bytes together, and is then doubled eleven times to 71680
  // bytes. As 35 is odd, the repeats start at every offset within a block of sixteen.
  for (const std::string& first : pieces) {
    all += first;
    for (const std::string& second : pieces)
      for (size_t lead : {0, 1, 15, 16, 17, 31}) {
        // A lead of 15 puts the first piece on the last byte of a block of sixteen, 16 on the
        // first byte of the next one. The "yy" makes plain text follow the second piece, so a
        // character cut short there is ended by a letter and not by the end of the text.
        const std::string text = std::string(lead, 'x') + first + second + "yy";
        EXPECT_EQ(HtmlText(text), HtmlEscape(VisibleLine(text))) << text;
      }
  }
  while (all.size() < 64 * 1024) all += all;
  EXPECT_EQ(HtmlText(all), HtmlEscape(VisibleLine(all)));
}

TEST(HtmlReport, ProjectTextIsShownAsText) {
  const std::string longName(64 * 1024, 'W');
  // Each expected text has its controls and ill-formed bytes written as backslash escapes and its
  // markup as references. A backslash of the text's own is doubled, which keeps it apart from
  // those escapes. Some literals are split because a hexadecimal escape takes in every hexadecimal
  // digit after it: "\xae" directly before "fdp" would swallow the f.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain Straße 名前", "plain Straße 名前"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
      {"a & b \"c\" 'd'", "a &amp; b &quot;c&quot; &#39;d&#39;"},
      {"&lt; stays &amp;", "&amp;lt; stays &amp;amp;"},
      {"tab\tline\r\nend\x01\x7f", "tab\\tline\\r\\nend\\x01\\x7F"},
      {"C1 \xc2\x85 and \xe2\x80\xa8", "C1 \\u0085 and \\u2028"},
      // Bidirectional controls could turn the rest of a line around.
      {"abc\xe2\x80\xae" "fdp.exe", "abc\\u202Efdp.exe"},
      {"\xe2\x81\xa6" "x\xe2\x81\xa9 \xe2\x80\x8f \xd8\x9c", "\\u2066x\\u2069 \\u200F \\u061C"},
      {"bad \xff byte", "bad \\xFF byte"},
      {"back\\slash", "back\\\\slash"},
      // Full stops beside ill-formed bytes, markup and escapes.
      {"Forms.\xc3.a\xe2\x80.<b>.\xed\xa0\x80.\\.", "Forms.\\xC3.a\\xE2\\x80.&lt;b&gt;.\\uD800.\\\\."},
      {longName, longName},
  };
  for (const auto& [text, html] : cases) {
    EXPECT_EQ(HtmlText(text), html) << text.substr(0, 40);
    // And in the page, wherever a project's text stands.
    TConversionResult result = SmallResult();
    result.OutputFile = text;
    // This language has a name, so its code is looked for in parentheses at the end of the
    // heading.
    result.Languages[0].Code = text;
    // The row's name alone is expected with breaks. They are put into the text after escaping, as
    // they must stay markup; a text without full stops looks the same as in the other cells.
    result.Findings[0].Row = text;
    result.Findings[1].Message = text;
    TReportInput input = Input(result);
    input.ProjectFile = text;
    const std::string page = ReportHtml(input);
    EXPECT_NE(page.find("<td>" + html + "</td>"), std::string::npos) << text.substr(0, 40);
    // A row's name may break after its full stops.
    EXPECT_NE(page.find("<td>" + ReplaceAll(html, ".", ".<wbr>") + "</td>"), std::string::npos) << text.substr(0, 40);
    EXPECT_NE(page.find("(" + html + ")</th>"), std::string::npos) << text.substr(0, 40);
    // These are looked for in the whole page with every case, which works because the page has no
    // script or image of its own.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_EQ(page.find("\xe2\x80\xae"), std::string::npos);
  }
}

TEST(HtmlReport, LongTextsWrapInFixedColumns) {
  // The temporary result lives until the end of this statement, which is long enough for the page
  // to be made from it.
  const std::string page = ReportHtml(Input(SmallResult()));
  EXPECT_NE(page.find("table-layout: fixed"), std::string::npos);
  EXPECT_NE(page.find("overflow-wrap: anywhere"), std::string::npos);
}

TEST(HtmlReport, BarPerLanguage) {
  // The total is `written` plus `untranslated`: 2 translated of 2 + 1 gives 200 / 3, rounded down
  // to 66%. With a total of 0 there is nothing to divide by, and the "<" in that case's text shows
  // that no percentage follows the count.
  struct Case {
    int translated, written, untranslated;
    std::string text;  // beside the bar
    std::string width;
  };
  const std::vector<Case> cases = {
      {3, 4, 0, "3 of 4 (75%)", "width: 75%"},
      {2, 2, 1, "2 of 3 (66%)", "width: 66%"},  // rounded down
      {1, 200, 0, "1 of 200 (0%)", "width: 0%"},
      {7, 7, 0, "7 of 7 (100%)", "width: 100%"},
      {0, 0, 0, "0 of 0<", "width: 0%"},  // no rows: no share
      {0, 0, 5, "0 of 5 (0%)", "width: 0%"},
  };
  for (const Case& c : cases) {
    TConversionResult result;
    result.RowsWritten = c.written;
    result.RowsUntranslated = c.untranslated;
    result.Languages = {{"pl_PL", "Polish", c.translated, {}}};
    const std::string line = LineWith(ReportHtml(Input(result)), "Polish (pl_PL)");
    EXPECT_NE(line.find("<td class=\"count\">" + c.text), std::string::npos) << line;
    // The closing quote pins the width to the end of its attribute, so nothing may follow it
    // there.
    EXPECT_NE(line.find(c.width + "\""), std::string::npos) << line;
    EXPECT_NE(line.find("<th scope=\"row\">"), std::string::npos) << line;
  }
}

TEST(HtmlReport, LanguagesBelowTheLeastShareAreMarked) {
  TConversionResult result = SmallResult();  // 3, 2 and 0 of 4
  struct Case {
    // -1 stands for no least share: nothing is marked. A share equal to the least one reaches it,
    // so at 50 fr_FR with its 50% is not below, but at 51 it is.
    int minTranslated;
    std::vector<bool> below;  // de_DE (75%), fr_FR (50%), xx (0%)
    std::string summary;
  };
  const std::vector<Case> cases = {
      {-1, {false, false, false}, ""},
      {0, {false, false, false}, "Every language reaches 0%."},
      {50, {false, false, true}, "1 language is below 50%."},
      {51, {false, true, true}, "2 languages are below 51%."},
      {100, {true, true, true}, "3 languages are below 100%."},
  };
  for (const Case& c : cases) {
    TReportInput input = Input(result);
    input.MinTranslated = c.minTranslated;
    const std::string page = ReportHtml(input);
    // In the order of `below`, which is compared by index.
    const std::vector<std::string> lines = {LineWith(page, "(de_DE)</th>"), LineWith(page, "(fr_FR)</th>"),
                                            LineWith(page, ">xx</th>")};
    for (size_t i = 0; i < lines.size(); ++i) {
      // Position 0 means the row's own tag carries the class, not something further along the
      // line.
      const bool marked = lines[i].find("<tr class=\"below\">") == 0;
      const bool said = lines[i].find(", below " + std::to_string(c.minTranslated) + "%</td>") != std::string::npos;
      EXPECT_EQ(marked, c.below[i]) << c.minTranslated << " " << lines[i];
      EXPECT_EQ(said, c.below[i]) << c.minTranslated << " " << lines[i];  // in words, not by colour alone
    }
    if (!c.summary.empty()) {
      EXPECT_NE(page.find("<p>" + c.summary + "</p>"), std::string::npos) << c.minTranslated;
    }
  }
  // A language of a project without rows has no share to fall short of.
  TConversionResult empty;
  empty.Languages = {{"de_DE", "German", 0, {}}};
  TReportInput input = Input(empty);
  // Even at 90 the language stays unmarked, as 0 of 0 rows is no share and not 0%.
  input.MinTranslated = 90;
  EXPECT_EQ(ReportHtml(input).find("class=\"below\""), std::string::npos);
}

TEST(HtmlReport, RunFactsAndFindings) {
  const TConversionResult result = SmallResult();
  const std::string page = ReportHtml(Input(result));
  for (const char* part : {
           "<html lang=\"en\">", "<meta charset=\"utf-8\">", "<title>Translation report: App.lpj</title>",
           "<th scope=\"row\">Project</th><td>src/App.lpj</td>",
           "<th scope=\"row\">Dictionary</th><td>out/App.qdx</td>",
           "<th scope=\"row\">Rows written</th><td>3</td>",
           "<th scope=\"row\">Skipped as untranslated</th><td>1</td>",
           "<th scope=\"row\">Skipped as duplicates</th><td>2</td>",
           "<th scope=\"row\">Checks</th><td>placeholders, punctuation</td>",
           "<p>Checked 5 translations: 1 error, 1 warning.</p>",
           "<th scope=\"col\">Severity</th><th scope=\"col\">Row</th><th scope=\"col\">Language</th>"
           "<th scope=\"col\" class=\"num\">Line</th><th scope=\"col\">Check</th><th scope=\"col\">Message</th></tr>",
           "<tr><td class=\"error\">error</td><td>Forms.<wbr>Main.<wbr>Caption</td><td>de_DE</td><td class=\"num\">12</td>"
           "<td>placeholders</td><td>placeholders differ: the native text has &quot;%s&quot;, the translation "
           "&quot;%d&quot;</td></tr>",
           // Line 0 is unknown: left empty.
           "<tr><td>warning</td><td>Forms.<wbr>Main.<wbr>Hint</td><td>fr_FR</td><td class=\"num\"></td>"
           "<td>punctuation</td><td>the translation ends in none</td></tr>",
       })
    EXPECT_NE(page.find(part), std::string::npos) << part;
  // Without a baseline or a least share the page leaves their parts out altogether instead of
  // showing them empty.
  EXPECT_EQ(page.find("Baseline"), std::string::npos);
  EXPECT_EQ(page.find("Least share"), std::string::npos);
}

TEST(HtmlReport, FindingsKnownFromTheBaseline) {
  const TConversionResult result = SmallResult();
  TReportInput input = Input(result);
  input.HasBaseline = true;
  // One flag for each finding, in the same order. The first is the error, so the summary's errors
  // drop from 1 to 0 and it is counted as known instead; its row is still listed.
  input.Known = {true, false};
  const std::string page = ReportHtml(input);
  EXPECT_NE(page.find("<p>Checked 5 translations: 0 errors, 1 warning (1 known from the baseline).</p>"),
            std::string::npos);
  EXPECT_NE(page.find("<th scope=\"col\">Baseline</th>"), std::string::npos);
  const std::string known = LineWith(page, "<td>Forms.<wbr>Main.<wbr>Caption</td>");
  EXPECT_EQ(known.find("<tr class=\"known\">"), 0u) << known;
  EXPECT_NE(known.find("<td>known</td></tr>"), std::string::npos) << known;
  EXPECT_NE(LineWith(page, "<td>Forms.<wbr>Main.<wbr>Hint</td>").find("<td>new</td></tr>"), std::string::npos);
}

TEST(HtmlReport, SaysWhenThereIsNothingToList) {
  TConversionResult result = SmallResult();
  result.Findings.clear();
  TReportInput checked = Input(result);
  const std::string clean = ReportHtml(checked);
  EXPECT_NE(clean.find("<p>Checked 5 translations: 0 errors, 0 warnings.</p>"), std::string::npos);
  EXPECT_NE(clean.find("No findings."), std::string::npos);
  // The table is left out too, not shown with headings alone.
  EXPECT_EQ(clean.find("class=\"findings\""), std::string::npos);

  TReportInput unchecked = Input(result);
  // What decides is the list of checks run: CheckedTranslations is still 5 here, yet the page says
  // that nothing was checked.
  unchecked.ChecksRun.clear();
  const std::string page = ReportHtml(unchecked);
  EXPECT_NE(page.find("The translations were not checked."), std::string::npos);
  EXPECT_NE(page.find("<th scope=\"row\">Checks</th><td><span class=\"none\">none</span></td>"), std::string::npos);

  result.Languages.clear();
  EXPECT_NE(ReportHtml(Input(result)).find("The project has no languages."), std::string::npos);
}

TEST(HtmlReport, LoadsNothing) {
  // Every part of the page there is (a project's texts stay text: see
  // ProjectTextIsShownAsText).
  const TConversionResult result = SmallResult();
  TReportInput input = Input(result);
  // A baseline and a least share are switched on so that the parts they add to the page are
  // searched as well.
  input.HasBaseline = true;
  input.Known = {false, true};
  input.MinTranslated = 80;
  const std::string page = ReportHtml(input);
  for (const char* reference : {"src=", "href=", "url(", "@import", "<script", "<link", "<img", "<iframe", "<object"})
    EXPECT_EQ(page.find(reference), std::string::npos) << reference;
  // One style element, and it is the page's own.
  EXPECT_EQ(page.find("<style>"), page.rfind("<style>"));
  // Browsers may drop background colours when printing; this property asks them to keep those of
  // the page.
  EXPECT_NE(page.find("print-color-adjust: exact"), std::string::npos);
}

TEST(HtmlReport, NeedsAResult) {
  // No result is set, and the page cannot be made without one: the call must throw instead of
  // giving an empty report.
  TReportInput input;
  EXPECT_THROW(ReportHtml(input), std::invalid_argument);
}

}  // namespace
