#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "text/codepage.h"
#include "text/codepage_ex.h"
#include "text/codepage_table.h"
#include "text/mlang.h"

#include "test_util.h"

using namespace lpj;
using namespace std::string_literals;

namespace {

// "Hangul" in Korean, and its bytes in Johab (1361).
const std::u16string kHangul = u"\ud55c\uad6d";
const std::string kHangulJohab = "\xd0\x65\x8a\x82";

// Runs fn and returns the message of the std::runtime_error it throws.
template <class Fn>
std::string ErrorOf(Fn fn) {
  try {
    fn();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

// A fresh GlobalMLang for each test, as start-up creates it.
class ExtendedPair : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateGlobalMLang();
    FillCodePageTable();
  }
  void TearDown() override { DestroyGlobalMLang(); }
  lpj::test::ScopedAnsiCodePage ansi_{1252};
};

}  // namespace

TEST(TMLang, ConvertsJohabBothWays) {
  TMLang mlang;
  std::u16string text = kHangul + u" \uc870\ud569\ud615 abc \u3131";
  std::string bytes = mlang.ConvertFromWide(text, 1361);
  EXPECT_EQ(bytes.substr(0, 4), kHangulJohab);
  EXPECT_EQ(mlang.LastResult, kSOk);
  EXPECT_EQ(mlang.ConvertToWide(bytes, 1361), text);
  // What Johab cannot hold becomes "?", a lone surrogate too.
  std::u16string unmappable = u"\u0e01x\U0001F600y" + std::u16string(1, char16_t(0xDC00)) + u"z";
  EXPECT_EQ(mlang.ConvertFromWide(unmappable, 1361), "?x?y?z");
  EXPECT_TRUE(mlang.Available);
}

TEST(TMLang, SizesTheBufferForMultiByteAndShiftedCodePages) {
  TMLang mlang;
  std::u16string kanji(1000, u'\u6f22');
  EXPECT_EQ(mlang.ConvertFromWide(kanji, 932).size(), 2000u);
  EXPECT_EQ(mlang.ConvertFromWide(std::u16string(500, u'\u0e01'), 54936).size(), 2000u);  // 4 bytes each
  // ISO-2022-JP: the shift back to ASCII at the end is written too.
  EXPECT_EQ(mlang.ConvertFromWide(u"a\u3042", 50220), "a\x1b$B$\"\x1b(B");
  EXPECT_EQ(mlang.ConvertToWide("a\x1b$B$\"\x1b(B", 50220), u"a\u3042");
}

TEST(TMLang, UnknownCodePageKeepsItAvailable) {
  TMLang mlang;
  for (int codePage : {57002, 99999, 0}) {
    EXPECT_EQ(ErrorOf([&] { mlang.ConvertToWide("a", codePage); }), "Unknown code page") << codePage;
    EXPECT_EQ(mlang.LastResult, kSFalse);
    EXPECT_EQ(ErrorOf([&] { mlang.ConvertFromWide(u"a", codePage); }), "Unknown code page") << codePage;
  }
  EXPECT_TRUE(mlang.Available);
}

// kEFail is what iconv() rejecting the input gives: a byte sequence that is
// not valid in the source code page, or one cut short at the end.
TEST(TMLang, InvalidInputFailsAndMakesItUnavailable) {
  for (std::string bad : {"\xff\xff"s, "ok \x84"s}) {
    TMLang mlang;
    EXPECT_EQ(ErrorOf([&] { mlang.ConvertToWide(bad, 1361); }), "Could convert the string");
    EXPECT_EQ(mlang.LastResult, kEFail);
    EXPECT_FALSE(mlang.Available);
  }
}

TEST(TMLang, CheckResult) {
  struct Case {
    HResult result;
    std::string error;
    bool available;
  } cases[] = {
      {kSOk, "(no error)", true},
      {kSFalse, "unknown", true},
      {kEFail, "fail", false},
      {static_cast<HResult>(0x80070057u), "(no error)", true},  // other failures count as success
      {2, "(no error)", true},
  };
  for (const Case& c : cases) {
    TMLang mlang;
    mlang.LastResult = c.result;
    EXPECT_EQ(ErrorOf([&] { mlang.CheckResult("fail", "unknown"); }), c.error) << c.result;
    EXPECT_EQ(mlang.Available, c.available) << c.result;
  }
}

TEST(TMLang, EnumCodePagesListsWhatIconvCanOpen) {
  TMLang mlang;
  std::vector<int32_t> order;
  std::map<int32_t, std::pair<std::u16string, std::u16string>> names;
  mlang.EnumCodePages([&](int32_t codePage, const std::u16string& charset, const std::u16string& description) {
    order.push_back(codePage);
    names[codePage] = {charset, description};
  });
  EXPECT_EQ(mlang.LastResult, kSFalse);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), 1252);
  EXPECT_EQ(names[1361], std::make_pair(std::u16string(u"Johab"), std::u16string(u"Korean (Johab)")));
  EXPECT_EQ(names.count(950), 1u);
  EXPECT_EQ(std::count(order.begin(), order.end(), 20932), 1);  // listed once
  EXPECT_EQ(names.count(57002), 0u);  // no ISCII in iconv
  EXPECT_EQ(names.count(720), 0u);
  EXPECT_NO_THROW(mlang.EnumCodePages(nullptr));
}

TEST(TMLang, ConvertsFromSeveralThreads) {
  TMLang mlang;
  std::vector<std::thread> threads;
  std::vector<int> good(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      int codePage = t % 2 ? 1361 : 50220;  // a stateful converter too
      std::u16string text = t % 2 ? kHangul : u"a\u3042b";
      for (int i = 0; i < 200; ++i)
        good[t] += mlang.ConvertToWide(mlang.ConvertFromWide(text, codePage), codePage) == text;
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(good, std::vector<int>(4, 200));
}

TEST_F(ExtendedPair, KeepsNulSeparators) {
  struct Case {
    std::u16string wide;
    std::string bytes;
  } cases[] = {
      {u"a\0b"s, "a\0b"s}, {u"a\0"s, "a\0"s}, {u"\0a"s, "\0a"s}, {u"\0"s, "\0"s},
      {u"a\0\0b"s, "a\0\0b"s}, {u""s, ""s},
  };
  for (int codePage : {1252, 0, 1361}) {
    for (const Case& c : cases) {
      EXPECT_EQ(WideToAnsiEx(c.wide, codePage), c.bytes) << codePage << " size " << c.wide.size();
      EXPECT_EQ(AnsiToWideEx(c.bytes, codePage), c.wide) << codePage << " size " << c.bytes.size();
    }
  }
  EXPECT_EQ(WideToAnsiEx(u"caf\u00e9\0\u0416"s, 1252), "caf\xe9\0?"s);
  EXPECT_EQ(AnsiToWideEx("caf\xe9\0"s, 0), u"caf\u00e9\0"s);  // 0: the ANSI code page
}

TEST_F(ExtendedPair, IconvOnlyCodePagesTakeTheMLangRoute) {
  std::u16string text = kHangul + u"\0"s + kHangul;
  std::string bytes = kHangulJohab + "\0"s + kHangulJohab;
  EXPECT_EQ(WideToAnsi(kHangul, 1361), "");  // the system route cannot do Johab
  EXPECT_EQ(WideToAnsiEx(text, 1361), bytes);
  EXPECT_EQ(AnsiToWideEx(bytes, 1361), text);
  EXPECT_EQ(WideToAnsiEx(u"\u00c4", 20106), "[");  // IA5 German, also iconv only

  // 932 is installed: the system route, which turns invalid bytes into
  // U+FFFD where iconv would fail.
  EXPECT_EQ(AnsiToWideEx("\x81 ", 932), u"\ufffd ");
  EXPECT_TRUE(GlobalMLang()->Available);
}

TEST_F(ExtendedPair, AfterAFailureTheSystemRouteIsTaken) {
  EXPECT_EQ(ErrorOf([] { AnsiToWideEx("\xff\xff", 1361); }), "Could convert the string");
  EXPECT_FALSE(GlobalMLang()->Available);
  EXPECT_EQ(WideToAnsiEx(kHangul, 1361), "");  // no longer through iconv
  EXPECT_EQ(AnsiToWideEx(kHangulJohab, 1361), u"");
}

TEST_F(ExtendedPair, WithoutGlobalMLangTheSystemRouteIsTaken) {
  DestroyGlobalMLang();
  EXPECT_EQ(WideToAnsiEx(kHangul, 1361), "");
  EXPECT_EQ(WideToAnsiEx(u"\u00e9\0"s, 1252), "\xe9\0"s);
}
