// Project text on a line of its own: nothing in a row name or a message
// can end the line, start another or hide behind an escape.
#include "text/line_escape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/json_string.h"
#include "text/message_text.h"
#include "text/visible_line.h"

namespace lpj {
namespace {

TEST(EscapeForLine, EscapesWhatCouldBreakOrForgeALine) {
  struct Case {
    std::string text, escaped;
  };
  const Case cases[] = {
      {"Forms.TForm1.Caption", "Forms.TForm1.Caption"},
      {"a\nb", "a\\nb"},
      {"a\rb", "a\\rb"},  // CR alone: a terminal returns to the line's start
      {"a\r\nb", "a\\r\\nb"},
      {"a\tb", "a\\tb"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x01\x1b[31m\x1f", "\\x01\\x1B[31m\\x1F"},
      {"a\x7f", "a\\x7F"},
      {"\xc2\x80\xc2\x85\xc2\x9b\xc2\x9f", "\\u0080\\u0085\\u009B\\u009F"},  // C1, NEL and CSI among them
      {"\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9"},                              // U+00A0 and é stay
      {"a\xe2\x80\xa8" "b\xe2\x80\xa9", "a\\u2028b\\u2029"},
      {"\xe2\x80\xae", "\xe2\x80\xae"},  // a bidi override is no line break
      {"\xed\xa0\x80", "\\uD800"},       // a lone surrogate as the engine writes it
      {"\xff\xc3(", "\\xFF\\xC3("},      // bytes that start no character
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"a\\nb", "a\\\\nb"},  // a backslash is doubled: "\n" typed is not a line feed
      {"Forms.T.b\ninjected.lpj:1:1: error: fake [xx]: bogus",
       "Forms.T.b\\ninjected.lpj:1:1: error: fake [xx]: bogus"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeForLine(c.text), c.escaped) << c.escaped;
}

// Plain text is read sixteen bytes at a time, the last sixteen overlapping
// those before: a piece, hostile or not, must read the same alone as after
// and before plain text of any length around that, in each form.
const std::vector<std::string> kPieces = {
    "\\", "\"", "&<>'", "\n", "\r", "\t", std::string(1, '\0'), "\x1f", "\x7f",
    "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80",              // well-formed
    "\xc2\x80", "\xc2\x9f", "\xe2\x80\xa8", "\xe2\x80\xa9",      // C1 controls, line separators
    "\xe2\x80\xae", "\xd8\x9c", "\xe2\x81\xa9",                  // bidirectional controls
    "\xed\xa0\x80", "\xed\xb0\x80",                              // encoded surrogates
    "\xc0\xaf", "\xf4\x90\x80\x80", "\xc3", "\xe2\x82", "\x80", "\xff"};  // ill-formed

TEST(EscapeForLine, APieceReadsTheSameWhereverItStands) {
  for (const std::string& piece : kPieces)
    for (size_t before : {0, 1, 7, 15, 16, 17, 31, 32, 33})
      for (size_t after : {0, 1, 8, 14, 15, 16, 17, 40}) {
        const std::string head(before, 'a'), tail(after, 'z');
        const std::string text = head + piece + tail;
        EXPECT_EQ(EscapeForLine(text), head + EscapeForLine(piece) + tail) << text;
        EXPECT_EQ(VisibleLine(text), head + VisibleLine(piece) + tail) << text;
      }
  // And in 64 KiB of them.
  std::string text, escaped, visible;
  for (size_t i = 0; text.size() < 64 * 1024; ++i) {
    const std::string& piece = kPieces[i % kPieces.size()];
    text += piece + "x";
    escaped += EscapeForLine(piece) + "x";
    visible += VisibleLine(piece) + "x";
  }
  EXPECT_EQ(EscapeForLine(text), escaped);
  EXPECT_EQ(VisibleLine(text), visible);
}

// Written inside a JSON string, an escaped line is the JSON string of the
// line: for every pair of pieces after plain text, and for 64 KiB of them.
TEST(EscapeForLine, InJsonIsTheJsonStringOfTheLine) {
  const auto inJson = [](const std::string& text) {
    std::string json = "[\"";
    AppendEscapedForLine(json, text, kLineInJson);
    return json + "\"";
  };
  std::string all;
  for (const std::string& first : kPieces) {
    all += first;
    for (const std::string& second : kPieces)
      for (size_t lead : {0, 9, 15, 16, 17, 30}) {
        const std::string text = std::string(lead, 'x') + first + second + "yyy";
        EXPECT_EQ(inJson(text), "[" + JsonString(EscapeForLine(text))) << text;
      }
  }
  while (all.size() < 64 * 1024) all += all;
  EXPECT_EQ(inJson(all), "[" + JsonString(EscapeForLine(all)));
}

TEST(EscapeForLine, MoreCharactersEscapedTakeAsManyDigitsAsTheyNeed) {
  TLineEscapes escapes;
  escapes.AlsoEscaped = [](char32_t c) { return c == 0xE9 || c == 0x1F600; };
  std::string line = "[";
  AppendEscapedForLine(line, "\xc3\xa9\\\xf0\x9f\x98\x80\xe2\x82\xac", escapes);
  EXPECT_EQ(line, "[\\u00E9\\\\\\u1F600\xe2\x82\xac");
}

TEST(EscapeForLine, MessagesAboutRowsAreEscapedAfterTheCut) {
  EXPECT_EQ(ForMessage("a\nb"), "a\\nb");
  std::string escaped;
  for (int i = 0; i < 200; ++i) escaped += "\\n";
  EXPECT_EQ(ForMessage(std::string(200, '\n') + "x"), escaped + "... (201 bytes)");
}

}  // namespace
}  // namespace lpj
