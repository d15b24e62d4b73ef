// The strict JSON reader that reads baselines: what it takes, what it
// refuses, and that no text, however hostile, gets past its bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "report/json_reader.h"
#include "text/utf.h"

using namespace lpj;

namespace {

// A value written back compactly, strings as UTF-8 (escapes for units
// that have none).
std::string Compact(const TJsonValue& v) {
  switch (v.Kind()) {
    case TJsonValue::TKind::Null: return "null";
    case TJsonValue::TKind::False: return "false";
    case TJsonValue::TKind::True: return "true";
    case TJsonValue::TKind::Number: return v.Text();
    case TJsonValue::TKind::String: return "\"" + v.Text() + "\"";
    case TJsonValue::TKind::Array: {
      std::string out = "[";
      for (const TJsonValue& item : v.Items()) out += (out.size() > 1 ? "," : "") + Compact(item);
      return out + "]";
    }
    case TJsonValue::TKind::Object: break;
  }
  return "{" + std::to_string(v.Items().size()) + "}";
}

TEST(JsonReader, ReadsWhatJsonAllows) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"null", "null"},
      {" \t\r\n true \n", "true"},
      {"[false,null, 0 ,-0,12,-3.25,1e5,1E-2,2.5e+3]", "[false,null,0,-0,12,-3.25,1e5,1E-2,2.5e+3]"},
      {"\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"", "\"a\"b\\c/d\b\f\n\r\t\""},
      {"\"\\u00e9\\u00C9 \\ud83d\\ude00 \xc3\xa9 \xf0\x9f\x98\x80\"", "\"\xc3\xa9\xc3\x89 \xf0\x9f\x98\x80 \xc3\xa9 \xf0\x9f\x98\x80\""},
      {"[[],{},[[]]]", "[[],{0},[[]]]"},
      {"{\"a\": 1, \"b\": [2]}", "{2}"},
  };
  for (const auto& [text, compact] : cases) EXPECT_EQ(Compact(ReadJson(text)), compact) << text;

  const TJsonValue object = ReadJson("{\"findings\": [1], \"\\u0066\": \"f\"}");
  ASSERT_NE(object.Find("findings"), nullptr);
  EXPECT_TRUE(object.Find("findings")->IsArray());
  EXPECT_EQ(object.Find("f")->Text(), "f");
  EXPECT_EQ(object.Find("missing"), nullptr);
  // A lone surrogate escape stays one unit, in the three bytes that
  // WideToUtf8 writes for it; a high and a low surrogate escaped one right
  // after the other are one character.
  const std::vector<std::pair<std::string, std::u16string>> surrogates = {
      {"\\uD800x", u"\xD800x"},          {"\\uDC00\\uD800", u"\xDC00\xD800"},
      {"\\uD83D\\uDE00", u"\U0001F600"}, {"\\ud800\\ud800\\udc00", u"\xD800\U00010000"},
      {"\\uD800\\u0041", u"\xD800\x41"},  {"\\uD800\\n\\uDC00", u"\xD800\n\xDC00"},
      {"\xf0\x9f\x98\x80\\uDC00", u"\U0001F600\xDC00"}};
  for (const auto& [written, units] : surrogates)
    EXPECT_EQ(ReadJson("\"" + written + "\"").Text(), WideToUtf8(units)) << written;
  EXPECT_THROW(ReadJson("\"\\uD800\\uDC0\""), TJsonError);

  // Long strings come whole, however escapes and characters of several
  // bytes fall among their plain runs.
  for (size_t escapes : {0, 1, 2, 3})
    for (size_t plain : {7, 255, 256, 257, 600}) {
      std::string text = "\"";
      std::string expected;
      for (size_t k = 0; k < escapes; ++k) text += "\\n", expected += '\n';
      text += std::string(plain, 'a') + "\xc3\xa9" + std::string(plain, 'b') + "\"";
      expected += std::string(plain, 'a') + "\xc3\xa9" + std::string(plain, 'b');
      EXPECT_EQ(ReadJson(text).Text(), expected) << escapes << " " << plain;
    }

  // Objects of many members are found by name, and a repeated name is
  // refused, however many members come before it.
  std::string many = "{";
  for (int m = 0; m < 40; ++m) many += (m ? ",\"m" : "\"m") + std::to_string(m) + "\": " + std::to_string(m);
  const TJsonValue big = ReadJson(many + "}");
  for (int m = 0; m < 40; ++m) {
    ASSERT_NE(big.Find("m" + std::to_string(m)), nullptr) << m;
    EXPECT_EQ(big.Find("m" + std::to_string(m))->Text(), std::to_string(m));
  }
  EXPECT_EQ(big.Find("m40"), nullptr);
  for (const char* repeat : {",\"m3\": 0}", ",\"m39\": 0}"}) EXPECT_THROW(ReadJson(many + repeat), TJsonError);
}

TEST(JsonReader, RefusesWhatJsonDoesNot) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "unexpected end of the text at line 1, column 1"},
      {"[1,]", "at line 1, column 4"},
      {"[1 2]", "expected ','"},
      {"{\"a\" 1}", "expected ':'"},
      {"{a: 1}", "expected a member name"},
      {"{\"a\": 1, \"a\": 2}", "a member name repeats"},
      {"[01]", "expected ','"},
      {"[1.]", "expected a digit"},
      {"[-]", "expected a digit"},
      {"[+1]", "expected a digit"},
      {"[.5]", "expected a digit"},
      {"[1e]", "expected a digit"},
      {"NaN", "expected a digit"},
      {"[tru]", "unexpected character"},
      {"\"a", "unterminated string"},
      {"\"tab\there\"", "a control character in a string"},
      {"\"\\x41\"", "unknown escape"},
      {"\"\\u12G4\"", "expected four hexadecimal digits"},
      {"\"\xff\"", "ill-formed UTF-8"},
      {"\"\xc0\xaf\"", "ill-formed UTF-8"},                // overlong "/"
      {"\"\xed\xa0\x80\"", "ill-formed UTF-8"},            // a surrogate
      {"\"\xf4\x90\x80\x80\"", "ill-formed UTF-8"},        // above U+10FFFF
      {"\"\xe2\x82\"", "ill-formed UTF-8"},                // cut short
      {"\xef\xbb\xbf{}", "at line 1, column 1"},           // byte order mark
      {"{} {}", "unexpected text after the value"},
      {"[\n1,\n2,\n]", "at line 4, column 1"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      ReadJson(text);
      ADD_FAILURE() << "read";
    } catch (const TJsonError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// With members to keep, the others of the top-level object are checked as
// JSON but not stored.
TEST(JsonReader, KeepsOnlyTheNamedTopLevelMembers) {
  const TJsonValue report = ReadJson("{\"languages\": [{\"missing\": [\"a\", \"b\"]}], \"findings\": [{\"x\": 1}]}",
                                     {"findings"});
  EXPECT_EQ(report.Find("languages"), nullptr);
  ASSERT_NE(report.Find("findings"), nullptr);
  ASSERT_EQ(report.Find("findings")->Items().size(), 1u);
  EXPECT_EQ(report.Find("findings")->Items()[0].Find("x")->Text(), "1");
  EXPECT_THROW(ReadJson("{\"languages\": [1,], \"findings\": []}", {"findings"}), TJsonError);
  EXPECT_THROW(ReadJson("{\"languages\": [" + std::string(100, '[') + "]", {"findings"}), TJsonError);
  EXPECT_THROW(ReadJson("{\"findings\": [], \"findings\": []}", {"findings"}), TJsonError);
}

// Long runs of plain ASCII are read eight bytes at a time: whatever ends a
// run, at whatever place, is still seen.
TEST(JsonReader, RunsOfPlainTextEndWhereTheyShould) {
  struct Breaker {
    std::string written;     // inside the JSON string
    std::string read;        // what it reads as; empty: an error
  };
  const std::vector<Breaker> breakers = {
      {"\\\"", "\""}, {"\\\\", "\\"}, {"\\n", "\n"}, {"\xc3\xa9", "\xc3\xa9"},
      {"\x7f", "\x7f"}, {"\x1f", ""}, {"\x80", ""}, {"\"", ""}};
  for (const Breaker& b : breakers)
    for (size_t at = 0; at <= 20; ++at) {
      const std::string text = "\"" + std::string(at, 'a') + b.written + std::string(20 - at, 'b') + "\"";
      SCOPED_TRACE(text);
      if (b.read.empty()) {
        EXPECT_THROW(ReadJson(text), TJsonError);
      } else {
        EXPECT_EQ(ReadJson(text).Text(), std::string(at, 'a') + b.read + std::string(20 - at, 'b'));
      }
    }
}

// A streamed member's items are handed over in order as they are read,
// and the member then reads as an empty array; a fault after them is still
// the error it would be.
TEST(JsonReader, StreamsTheItemsOfOneMember) {
  std::vector<std::string> seen;
  const TJsonStream stream{"findings",
                           [&seen](const TJsonValue& item, size_t index) {
                             seen.push_back(std::to_string(index) + "=" + Compact(item));
                           },
                           {}};
  const std::string text = "{\"findings\": [1, \"a\", [true, null], {\"x\": 1}], \"rows\": {\"findings\": [2]}}";
  const TJsonValue report = ReadJson(text, {}, stream);
  EXPECT_EQ(seen, (std::vector<std::string>{"0=1", "1=\"a\"", "2=[true,null]", "3={1}"}));
  ASSERT_NE(report.Find("findings"), nullptr);
  EXPECT_TRUE(report.Find("findings")->IsArray());
  EXPECT_TRUE(report.Find("findings")->Items().empty());
  EXPECT_EQ(Compact(*report.Find("rows")->Find("findings")), "[2]");  // only the top-level member streams

  seen.clear();
  EXPECT_EQ(Compact(*ReadJson("{\"findings\": 5}", {"findings"}, stream).Find("findings")), "5");
  EXPECT_THROW(ReadJson("{\"findings\": [1, 2,]}", {"findings"}, stream), TJsonError);
  EXPECT_EQ(seen, (std::vector<std::string>{"0=1", "1=2"}));
  EXPECT_THROW(ReadJson("{\"findings\": [], \"findings\": [3]}", {"findings"}, stream), TJsonError);

  // Items that keep some members only: the others are read and checked but
  // neither kept nor compared.
  std::vector<std::string> kept;
  const TJsonStream some{"findings",
                         [&kept](const TJsonValue& item, size_t) {
                           kept.push_back(std::to_string(item.Items().size()) + (item.Find("y") ? "y" : "-"));
                         },
                         {"x"}};
  ReadJson("{\"findings\": [{\"x\": 1, \"y\": {\"y\": 2, \"y\": 3}, \"y\": 4}, {\"y\": 5}, 6]}", {}, some);
  EXPECT_EQ(kept, (std::vector<std::string>{"1-", "0-", "0-"}));
  EXPECT_THROW(ReadJson("{\"findings\": [{\"x\": 1, \"x\": 2}]}", {}, some), TJsonError);
  EXPECT_THROW(ReadJson("{\"findings\": [{\"y\": [1,]}]}", {}, some), TJsonError);
}

// A member that is not kept is only checked, yet a fault in it is the same
// error at the same place as in a member that is kept.
TEST(JsonReader, MembersNotKeptFailAsKeptOnesDo) {
  const std::vector<std::string> values = {
      "\"a", "\"tab\there\"", "\"\\x41\"", "\"\\u12G4\"", "\"\\u00e9\\uD800\xff\"", "\"ok \xc3\xa9 \xc0\xaf\"",
      "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xe2\x82\"", "[\"a\", 1.]", "{\"k\": \"v\", \"\xff\": 1}",
      "[\"\xf0\x9f\x98\x80\\n\", \"x\" \"y\"]"};
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    const std::string text = "{\"languages\": [\n  " + value + "], \"findings\": []}";
    std::string kept, skipped;
    try {
      ReadJson(text);
    } catch (const TJsonError& e) {
      kept = e.what();
    }
    try {
      ReadJson(text, {"findings"});
    } catch (const TJsonError& e) {
      skipped = e.what();
    }
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(skipped, kept);
  }
}

// Nesting is bounded whatever the text: deep arrays and objects are
// refused with an error, never by exhausting the stack.
TEST(JsonReader, NestingIsBounded) {
  auto nested = [](size_t depth, bool objects) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += objects ? "{\"a\":" : "[";
    text += "1";
    for (size_t i = 0; i < depth; ++i) text += objects ? "}" : "]";
    return text;
  };
  for (bool objects : {false, true}) {
    EXPECT_NO_THROW(ReadJson(nested(kMaxJsonDepth, objects)));
    EXPECT_THROW(ReadJson(nested(kMaxJsonDepth + 1, objects)), TJsonError);
    EXPECT_THROW(ReadJson(std::string(1000000, objects ? '{' : '[')), TJsonError);
  }
}

// What a reading gives: the value and its streamed findings, or the error.
std::string Outcome(const std::function<TJsonValue(const TJsonStream&)>& read) {
  std::string streamed;
  const TJsonStream stream{"findings", [&streamed](const TJsonValue& item, size_t) { streamed += Compact(item) + ";"; }, {}};
  try {
    return Compact(read(stream)) + " " + streamed;
  } catch (const TJsonError& e) {
    return std::string("error: ") + e.what() + " after " + streamed;
  }
}

// The same from a text given in parts of at most `part` bytes.
std::string OutcomeInParts(std::string_view text, size_t part) {
  return Outcome([text, part](const TJsonStream& stream) {
    size_t at = 0;
    const TJsonRead read = [&text, &at, part](char* to, size_t room) {
      const size_t n = std::min({part, room, text.size() - at});
      std::copy_n(text.data() + at, n, to);
      at += n;
      return n;
    };
    return ReadJson(read, {}, stream);
  });
}

// A text given a part at a time reads as it does whole, whatever the size
// of the parts: values, streamed items, errors and their positions, also
// where a part ends inside an escape, a character, a number or a literal.
TEST(JsonReader, PartsOfAnySizeReadAsTheWhole) {
  std::vector<std::string> texts = {
      "{\"findings\": [{\"row\": \"a\\u00e9\\uD83D\\uDE00\\uD800\\n\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\", \"n\": -12.5e+3},"
      " true, false, null, [1, {}]],\n \"rows\": {\"x\": \"\\\"\\\\\"}}",
      "[1,\n2,\n 3,\n]", "{\"a\": tru}", "\"\\uD800\\uDC0\"", "\"\xe2\x82\"", "[1e]", "{\"a\": 1,\n\"a\": 2}",
      "\"" + std::string(70000, 'x') + "\xc3\xa9" + std::string(70000, 'y') + "\"", std::string(1000, '['),
      "\n\n   {\"findings\": [" + std::string(200, ' ') + "{\"k\": 1}, 2]}  x"};
  std::mt19937 random(20270103);
  const std::string alphabet = "{}[],:\"\\u0123456789abcdefABCDEF-+.eE tfn\n\x01\x7f\xc3\xa9\xed\xa0\xff";
  for (int round = 0; round < 300; ++round) {
    std::string text = texts[0];
    for (int k = 0; k < 3; ++k) {
      const size_t at = random() % (text.size() + 1);
      if (random() % 2)
        text.insert(at, 1, alphabet[random() % alphabet.size()]);
      else if (at < text.size())
        text.erase(at, 1);
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const std::string whole = Outcome([&text](const TJsonStream& stream) { return ReadJson(text, {}, stream); });
    for (size_t part : {1, 2, 3, 5, 7, 64, 65536})
      ASSERT_EQ(OutcomeInParts(text, part), whole) << "parts of " << part << ": " << text.substr(0, 200);
  }
}

// Random mutations of a report: every text is read or refused with a
// TJsonError, nothing else; the bytes come from a fixed seed.
TEST(JsonReader, MutatedReportsAreReadOrRefused) {
  const std::string report =
      "{\"project\": \"P.lpj\", \"findings\": [{\"severity\": \"error\", \"check\": \"lines\", \"row\": "
      "\"F.\\u0001\\ud800\", \"language\": \"de\", \"line\": 12, \"column\": -3.5e2, \"message\": \"\xc3\xa9\"}, "
      "[true, false, null, {}]]}";
  const std::string alphabet = "{}[],:\"\\u0123456789abcdefABCDEF-+.eE tfn\x01\x7f\xc3\xa9\xed\xa0\xff";
  std::mt19937 random(20261214);
  for (int round = 0; round < 20000; ++round) {
    std::string text = report;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < edits; ++k) {
      const size_t at = random() % (text.size() + 1);
      switch (random() % 3) {
        case 0: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
        case 1: if (at < text.size()) text.erase(at, 1); break;
        default: if (at < text.size()) text[at] = alphabet[random() % alphabet.size()]; break;
      }
    }
    try {
      ReadJson(text);
    } catch (const TJsonError&) {
    }
  }
}

}  // namespace
