// Texts in the JSON report: valid UTF-8 and JSON whatever the project held.
#include <gtest/gtest.h>

#include "text/json_string.h"
#include "text/utf.h"

using namespace lpj;

namespace {

TEST(Report, JsonStrings) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "\"\""},
      {"plain", "\"plain\""},
      {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
      {"tab\tline\r\nend\x01\x1f\b\f", "\"tab\\tline\\r\\nend\\u0001\\u001F\\b\\f\""},
      {"\x7f \xc3\xa9 \xe8\xaa\x9e \xf0\x9f\x98\x80", "\"\x7f \xc3\xa9 \xe8\xaa\x9e \xf0\x9f\x98\x80\""},
      {"bad \xff byte", "\"bad \xef\xbf\xbd byte\""},          // ill-formed: U+FFFD
      {"lone \xed\xa0\x80 surrogate", "\"lone \\uD800 surrogate\""},  // has no UTF-8 form
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(JsonString(text), json) << text;
}

// UTF-8 is quoted without the detour through UTF-16, and must give what the
// detour gives: every pair of these pieces, well-formed or not, after text.
TEST(Report, JsonStringOfUtf8IsTheJsonOfItsUtf16) {
  const std::vector<std::string> pieces = {
      "a", "\"", "\\", "\n", std::string(1, '\0'), "\x1f", "\x7f",
      "\xc3\xa9", "\xe2\x82\xac", "\xef\xbf\xbf", "\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf",  // well-formed
      "\xed\xa0\x80", "\xed\xb0\x80",                                                  // encoded surrogates
      "\xc0\xaf", "\xe0\x80\xaf", "\xf0\x80\x80\xaf", "\xf4\x90\x80\x80",             // overlong, too large
      "\xc3", "\xe2\x82", "\xf0\x9f\x98", "\x80", "\xff", "\xf8\x88\x80\x80\x80"};   // cut short, stray
  for (const std::string& first : pieces) {
    for (const std::string& second : pieces) {
      const std::string text = "x" + first + second;
      std::string appended = "[";
      AppendJsonString(appended, text);
      EXPECT_EQ(JsonString(text), JsonQuoted(Utf8ToWide(text))) << text;
      EXPECT_EQ(appended, "[" + JsonString(text)) << text;
    }
  }
}

}  // namespace
