// The HTML report as a browser shows it: Debian's chromium, headless, renders
// the page lpj2qdxbuild writes for a hostile project, and the DOM it built
// must hold every language and finding as text, no element that a project's
// text tried to make, and no reference to anything outside the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/convert.h"
#include "test_util.h"
#include "text/visible_line.h"

using namespace lpj;
using namespace lpj::test;

namespace {

constexpr char kChromium[] = "/usr/bin/chromium";

// The text of serialized HTML: tags dropped, the references a serializer
// writes in text decoded.
std::string TextOf(const std::string& html) {
  std::string text = std::regex_replace(html, std::regex("<[^>]*>"), "");
  text = ReplaceAll(text, "&nbsp;", "\xc2\xa0");
  text = ReplaceAll(text, "&lt;", "<");
  text = ReplaceAll(text, "&gt;", ">");
  text = ReplaceAll(text, "&quot;", "\"");
  return ReplaceAll(text, "&amp;", "&");
}

// The text of each cell of each table row of a serialized DOM.
std::vector<std::vector<std::string>> TableRows(const std::string& dom) {
  std::vector<std::vector<std::string>> rows;
  const std::regex row("<tr[^>]*>([\\s\\S]*?)</tr>"), cell("<t[dh][^>]*>([\\s\\S]*?)</t[dh]>");
  for (std::sregex_iterator r(dom.begin(), dom.end(), row), end; r != end; ++r) {
    const std::string cells = (*r)[1];
    rows.emplace_back();
    for (std::sregex_iterator c(cells.begin(), cells.end(), cell); c != end; ++c) rows.back().push_back(TextOf((*c)[1]));
  }
  return rows;
}

// Renders a page with chromium and returns the DOM it built. Chromium's
// profile, cache and home are a temporary folder; every host name resolves
// to nowhere.
std::string RenderedDom(const std::string& page) {
  TempDir home;
  ChildOptions options;
  options.env = {"HOME=" + home.path(), "XDG_CONFIG_HOME=" + home / "config", "XDG_CACHE_HOME=" + home / "cache"};
  const ChildResult run = RunChild(kChromium,
                                   {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                    "--user-data-dir=" + home / "profile", "--host-resolver-rules=MAP * ~NOTFOUND",
                                    "--dump-dom", "file://" + page},
                                   options);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return run.out;
}

TEST(HtmlReportBrowser, HostileProjectStaysText) {
  if (!std::filesystem::exists(kChromium)) GTEST_SKIP() << "chromium is not installed (scripts/bootstrap.sh installs it)";
  TempDir dir;
  // The languages and findings the page must show, from the conversion itself.
  TConversionRequest request;
  request.ProjectFile = Fixture("report/hostile.lpj");
  request.OutputFile = dir / "hostile.qdx";
  request.Check = true;
  const TConversionResult result = Convert(request, nullptr);
  ASSERT_TRUE(result.Posted);
  ASSERT_EQ(result.Languages.size(), 3u);
  ASSERT_GE(result.Findings.size(), 4u);
  // The page as lpj2qdxbuild writes it (exit code 4: a placeholder error).
  const ChildResult run = RunProgram(LPJ2QDXBUILD_EXE, {"-file:" + request.ProjectFile, "-out:" + dir / "cli.qdx",
                                                        "-check", "-min-translated:50", "-report:" + dir / "report.html"});
  ASSERT_EQ(run.exitCode, 4) << run.err;

  const std::string dom = RenderedDom(dir / "report.html");
  ASSERT_NE(dom.find("</html>"), std::string::npos) << dom.substr(0, 500);

  // Only the page's own elements, none with an event handler or a
  // reference to anything.
  const std::set<std::string> elements = {"html", "head", "meta", "title", "style", "body", "h1", "h2", "p", "span",
                                          "table", "colgroup", "col", "thead", "tbody", "tr", "th", "td", "div", "wbr"};
  const std::regex tag("<([a-zA-Z][a-zA-Z0-9]*)([^>]*)>");
  const std::string tags = std::regex_replace(dom, std::regex("<style>[\\s\\S]*?</style>"), "<style>");
  for (std::sregex_iterator t(tags.begin(), tags.end(), tag), end; t != end; ++t) {
    EXPECT_TRUE(elements.count((*t)[1])) << (*t)[0];
    const std::string attributes = (*t)[2];
    for (const char* bad : {" on", "src=", "href=", "url("}) EXPECT_EQ(attributes.find(bad), std::string::npos) << (*t)[0];
  }
  const std::smatch style = [&] {
    std::smatch m;
    std::regex_search(dom, m, std::regex("<style>([\\s\\S]*?)</style>"));
    return m;
  }();
  ASSERT_FALSE(style.empty());
  for (const char* bad : {"url(", "@import", "@font-face"}) EXPECT_EQ(style.str(1).find(bad), std::string::npos) << bad;

  // Every language with its numbers, every finding as a row of the table,
  // each text as the project holds it (controls shown escaped).
  const auto rows = TableRows(dom);
  auto hasRow = [&](const std::vector<std::string>& cells) {
    for (const auto& row : rows)
      if (row == cells) return true;
    return false;
  };
  const int counted = result.RowsCounted();
  for (const TLanguageResult& language : result.Languages) {
    std::string numbers = std::to_string(language.Translated) + " of " + std::to_string(counted) + " (" +
                          std::to_string(language.Translated * 100 / counted) + "%)";
    if (language.Translated * 100 / counted < 50) numbers += ", below 50%";
    EXPECT_TRUE(hasRow({language.Name + " (" + language.Code + ")", "", numbers})) << language.Code;
  }
  for (const TFinding& finding : result.Findings)
    EXPECT_TRUE(hasRow({finding.Severity == TCheckSeverity::Error ? "error" : "warning", VisibleLine(finding.Row),
                        finding.Language, finding.Line > 0 ? std::to_string(finding.Line) : "",
                        CheckName(finding.Kind), VisibleLine(finding.Message)}))
        << finding.Row << ": " << finding.Message;
  const std::string text = TextOf(dom);
  for (const char* shown : {"<script>alert(1)</script>", "<img src=x onerror=alert(2)>", "Invoice\\u202Etxt.exe",
                            "Tab\\tname"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  EXPECT_EQ(text.find("\xe2\x80\xae"), std::string::npos);  // no override reaches the page
}

}  // namespace
