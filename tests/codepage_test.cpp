/*
 * Checks text conversion between UTF-16 and code page bytes in both directions, and the table that
 * records which code pages can be converted. The script samples go through WideToAnsi and back
 * through AnsiToWide, while separate cases cover characters that do not fit, embedded terminators,
 * invalid bytes and unknown code pages. The table tests pin its order and size, then fill it and
 * look entries up by code page number. Expected bytes are written out by hand, so the two
 * directions are also checked against something other than each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "text/codepage.h"
#include "text/codepage_table.h"

#include "test_util.h"

using namespace lpj;

namespace {

struct ScriptText {
  int codePage;
  std::u16string text;
  char16_t anchor;          // one character of the text...
  std::string anchorBytes;  // ...and its bytes in the code page
};

// A sentence in the script of each code page that the locale table uses.
const ScriptText kScripts[] = {
    {1250, u"P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd k\u016f\u0148 \u00fap\u011bl \u010f\u00e1belsk\u00e9 \u00f3dy; Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144",
     u'\u0159', "\xf8"},
    {1251, u"\u0421\u044a\u0435\u0448\u044c \u0436\u0435 \u0435\u0449\u0451 \u044d\u0442\u0438\u0445 \u043c\u044f\u0433\u043a\u0438\u0445 \u0444\u0440\u0430\u043d\u0446\u0443\u0437\u0441\u043a\u0438\u0445 \u0431\u0443\u043b\u043e\u043a \u0416",
     u'\u0416', "\xc6"},
    {1252, u"Voix ambigu\u00eb d'un c\u0153ur qui au z\u00e9phyr pr\u00e9f\u00e8re les jattes de kiwis \u20ac",
     u'\u20ac', "\x80"},
    {1253, u"\u039e\u03b5\u03c3\u03ba\u03b5\u03c0\u03ac\u03b6\u03c9 \u03c4\u03b7\u03bd \u03c8\u03c5\u03c7\u03bf\u03c6\u03b8\u03cc\u03c1\u03b1 \u03b2\u03b4\u03b5\u03bb\u03c5\u03b3\u03bc\u03af\u03b1 \u03a9",
     u'\u03a9', "\xd9"},
    {1254, u"Pijamal\u0131 hasta ya\u011f\u0131z \u015fof\u00f6re \u00e7abucak g\u00fcvendi", u'\u015f', "\xfe"},
    {1255, u"\u05d3\u05d2 \u05e1\u05e7\u05e8\u05df \u05e9\u05d8 \u05d1\u05d9\u05dd \u05de\u05d0\u05d5\u05db\u05d6\u05d1 \u05d5\u05dc\u05e4\u05ea\u05e2 \u05de\u05e6\u05d0 \u05d7\u05d1\u05e8\u05d4",
     u'\u05d0', "\xe0"},
    {1256, u"\u0646\u0635 \u062d\u0643\u064a\u0645 \u0644\u0647 \u0633\u0631 \u0642\u0627\u0637\u0639 \u0648\u0630\u0648 \u0634\u0623\u0646 \u0639\u0638\u064a\u0645",
     u'\u0639', "\xda"},
    {1257, u"\u012elinkdama fechtuotojo \u0161paga sublyk\u010diojusi pragr\u0119\u017e\u0117 apval\u0173 arb\u016b\u017e\u0105",
     u'\u0105', "\xe0"},
    // 1258 writes Vietnamese tones as combining marks.
    {1258, u"Ti\u00ea\u0301ng Vi\u00ea\u0323t \u0111\u01b0\u01a1\u0300ng", u'\u0111', "\xf0"},
    {874, u"\u0e40\u0e1b\u0e47\u0e19\u0e21\u0e19\u0e38\u0e29\u0e22\u0e4c\u0e2a\u0e38\u0e14\u0e1b\u0e23\u0e30\u0e40\u0e2a\u0e23\u0e34\u0e10 \u0e01",
     u'\u0e01', "\xa1"},
    {932, u"\u3044\u308d\u306f\u306b\u307b\u3078\u3068 \u8272\u306f\u5302\u3078\u3069 \uff76\uff80\uff76\uff85 \u3042",
     u'\u3042', "\x82\xa0"},
    {936, u"\u5929\u5730\u7384\u9ec4\uff0c\u5b87\u5b99\u6d2a\u8352\u3002\u4e2d", u'\u4e2d', "\xd6\xd0"},
    {949, u"\ud0a4\uc2a4\uc758 \uace0\uc720\uc870\uac74\uc740 \uc785\uc220\ub07c\ub9ac \ub9cc\ub098\uc57c \ud55c\ub2e4",
     u'\ud55c', "\xc7\xd1"},
    {950, u"\u5929\u5730\u7384\u9ec3\uff0c\u5b87\u5b99\u6d2a\u8352\u3002\u4e2d", u'\u4e2d', "\xa4\xa4"},
};

}  // namespace

TEST(CodePage, RoundTripsTheScriptOfEachLocaleCodePage) {
  for (const ScriptText& s : kScripts) {
    std::string bytes = WideToAnsi(s.text, s.codePage);
    // No sample contains a question mark, so one in the result can only be a substitute. The
    // double-byte pages here use trail bytes from 0x40 up, so half a character cannot look like
    // 0x3F either.
    EXPECT_EQ(bytes.find('?'), std::string::npos) << s.codePage << ": a character was lost";
    EXPECT_EQ(AnsiToWide(bytes, s.codePage), s.text) << s.codePage;
    // The round trip alone would pass if both directions shared the same wrong mapping; the fixed
    // bytes rule that out.
    EXPECT_EQ(WideToAnsi(std::u16string(1, s.anchor), s.codePage), s.anchorBytes) << s.codePage;
  }
}

TEST(CodePage, WhatACodePageCannotHoldBecomesAQuestionMark) {
  struct Case {
    int codePage;
    std::u16string text;
    std::string expected;
  } cases[] = {
      {1252, u"\u0416x", "?x"},
      {1252, u"\u0100", "?"},        // no best fit to "A"
      {1252, u"\u2215", "?"},        // no best fit to "/"
      {1252, u"\uff01", "?"},        // ICU's fallback would give "!"
      {932, u"\u00a5\u203e", "??"},  // ...and "\\" and "~" here
      {936, u"\u00a2", "?"},
      {874, u"\u2192", "?"},         // ...and 0x1A here
      {1251, u"\u4e2d\u00e9", "??"},
      {1253, u"\u0451", "?"},
      {1250, u"\u00e6", "?"},
      {932, u"a\u00e9b", "a?b"},     // no best fit to "e", no 0x1A
      {932, u"\u0e01", "?"},
      {936, u"\u0e01\ud55c", "??"},
      {949, u"\u0e01", "?"},
      {950, u"\ud55c", "?"},
      {874, u"\u4e2d", "?"},
      {37, u"a\u4e2d", "\x81\x6f"},  // EBCDIC: "?" is 0x6F there
      {1252, std::u16string(1, char16_t(0xD800)) + u"x", "?x"},  // a lone surrogate
  };
  // Several rows share a code page, so the number printed here does not identify the row; the
  // compared values do.
  for (const Case& c : cases) EXPECT_EQ(WideToAnsi(c.text, c.codePage), c.expected) << c.codePage;
}

TEST(CodePage, PlainPairEmptyResultsAndInvalidBytes) {
  // Only the call that passes code page 0 depends on this setting: byte 0xE9 is U+00E9 in 1252.
  test::ScopedAnsiCodePage ansi(1252);
  EXPECT_EQ(AnsiToWide("", 1252), u"");
  // The explicit length keeps the NUL and the three letters after it; a bare literal would end at
  // the NUL and repeat the empty case. A leading NUL must give an empty result.
  EXPECT_EQ(AnsiToWide(std::string("\0abc", 4), 1252), u"");
  EXPECT_EQ(WideToAnsi(std::u16string(u"\0abc", 4), 1252), "");
  EXPECT_EQ(AnsiToWide("abc", 99999), u"");  // unknown code page
  EXPECT_EQ(AnsiToWide("\xe9", 0), u"\u00e9");  // 0: the ANSI code page
  // 0x81 is a lead byte in 932 and a space is no valid trail byte, so only the lead byte is
  // replaced and the space survives.
  EXPECT_EQ(AnsiToWide("\x81 ", 932), u"\ufffd ");  // invalid in the source: U+FFFD
}

TEST(CodePageTable, HoldsTheCodePagesInOrder) {
  EXPECT_EQ(CodePageTable.size(), 142u);
  // Checking positions as well as the size catches an entry that was moved or swapped, which the
  // count alone would miss.
  EXPECT_EQ(CodePageTable[0], 1252);
  EXPECT_EQ(CodePageTable[13], 950);
  EXPECT_EQ(CodePageTable[107], 1361);
  // The duplicate entry is part of the expected table; removing it would also shift later
  // positions.
  EXPECT_EQ(std::count(CodePageTable.begin(), CodePageTable.end(), 20932), 2);
  EXPECT_EQ(CodePageTable[141], 57011);
}

TEST(CodePageTable, FlagsTellWhoCanConvert) {
  FillCodePageTable();
  struct Case {
    int codePage;
    TLxCodePageFlags flags;
  } cases[] = {
      {1252, cpfInstalled | cpfMLang}, {932, cpfInstalled | cpfMLang},
      {20932, cpfInstalled | cpfMLang}, {65001, cpfInstalled | cpfMLang},
      {1361, cpfMLang},  // Johab: this ICU has no converter for it
      {20106, cpfMLang},
      {57002, cpfInstalled},  // ISCII: ICU only
      {20001, 0},
  };
  // Being listed and being convertible are separate: 20001 must be found although its flags are 0,
  // while 437 further down is not found at all.
  for (const Case& c : cases) {
    auto data = FindCodePageData(c.codePage);
    // The result is dereferenced next, so a missing entry has to end the test here.
    ASSERT_TRUE(data) << c.codePage;
    EXPECT_EQ(data->CodePage, c.codePage);
    EXPECT_EQ(data->Flags, c.flags) << c.codePage;
    // The flags must equal cpfMLang exactly. 1252 has that bit too, but also cpfInstalled, so it
    // does not qualify; 1361 does.
    EXPECT_EQ(IsMLangOnlyCodePage(c.codePage), c.flags == cpfMLang) << c.codePage;
  }
  // The lookup does not treat 0 as the ANSI code page, unlike AnsiToWide.
  EXPECT_FALSE(FindCodePageData(0));
  EXPECT_FALSE(FindCodePageData(437));  // not in the table
  EXPECT_FALSE(IsMLangOnlyCodePage(0));
  EXPECT_TRUE(IsWindowsNT());
}
