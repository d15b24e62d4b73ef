// Texts in the JSON report: valid UTF-8 and JSON whatever the project held.
#include <gtest/gtest.h>

#include "text/json_string.h"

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

}  // namespace
