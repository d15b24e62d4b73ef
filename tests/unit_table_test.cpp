// Code page conversion from the learned unit table gives exactly the bytes
// that the converter gives, for the code pages of the languages projects use.
#include <gtest/gtest.h>

#include <unicode/ucnv.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/codepage.h"
#include "text/unit_table.h"
#include "text/utf.h"

using namespace lpj;

namespace {

// The converter as WideToAnsi sets it up, opened in the test on its own.
UConverter* OpenLikeWideToAnsi(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* c = ucnv_open(name, &status);
  EXPECT_TRUE(U_SUCCESS(status)) << name;
  ucnv_setSubstString(c, u"?", 1, &status);
  ucnv_setFallback(c, false);
  status = U_ZERO_ERROR;
  ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
  return c;
}

std::string ConvertWithIcu(UConverter* c, const std::u16string& text) {
  ucnv_reset(c);
  std::string out(text.size() * 4 + 8, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(c, out.data(), static_cast<int32_t>(out.size()), text.data(),
                              static_cast<int32_t>(text.size()), &status);
  out.resize(U_FAILURE(status) ? 0 : n);
  return out;
}

// Texts of the code page's letters mixed with what it lacks: other scripts,
// default ignorable characters (skipped, not replaced), combining marks,
// surrogate pairs and lone surrogates. The same texts for every run.
std::vector<std::u16string> MixedTexts() {
  const std::u16string pool =
      u"Az09 .,&\"\u00e4\u00e9\u00df\u0105\u0142\u010d\u0159\u0436\u044f\u0451\u03b1\u03c9\u05d0\u05ea\u0627"
      u"\u06cc\u0e01\u0e48\u3042\u30a2\u65e5\u4e2d\u570b\uac00\ud55c\u0301\u0308\u200b\u200d\ufeff\u00ad"
      u"\u20ac\u2122\u0100\uff21\ue000\ufffd\u1ea1\u01a1";
  std::vector<std::u16string> texts;
  uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 33);
  };
  for (int t = 0; t < 400; ++t) {
    std::u16string text;
    int length = 1 + static_cast<int>(next() % 24);
    for (int i = 0; i < length; ++i) {
      uint32_t r = next() % 100;
      if (r < 3) {
        text += u"\U0001F600";
      } else if (r < 4) {
        text += static_cast<char16_t>(0xD800 + next() % 0x800);
      } else {
        text += pool[next() % pool.size()];
      }
    }
    texts.push_back(text);
  }
  return texts;
}

}  // namespace

TEST(UnitTable, ConvertsExactlyAsTheConverter) {
  const std::vector<std::pair<int, const char*>> codePages = {
      {1250, "windows-1250"}, {1251, "windows-1251"}, {1252, "windows-1252"}, {1253, "windows-1253"},
      {1254, "windows-1254"}, {1255, "windows-1255"}, {1256, "windows-1256"}, {1257, "windows-1257"},
      {1258, "windows-1258"}, {874, "windows-874"},   {932, "ibm-943_P15A-2003"},
      {936, "windows-936-2000"}, {949, "windows-949-2000"}, {950, "windows-950-2000"}};
  const std::vector<std::u16string> texts = MixedTexts();
  for (const auto& [codePage, name] : codePages) {
    SCOPED_TRACE(name);
    UConverter* reference = OpenLikeWideToAnsi(name);
    // Directly: learning from some texts, converting others from the table.
    UConverter* learner = OpenLikeWideToAnsi(name);
    std::unique_ptr<TUnitTable> table = TUnitTable::For(learner);
    ASSERT_TRUE(table);
    int fromTable = 0;
    for (const std::u16string& text : texts) {
      std::string out;
      if (table->Convert(text, out))
        ++fromTable;
      else
        out = table->ConvertAndLearn(learner, text);
      ASSERT_EQ(out, ConvertWithIcu(reference, text));
    }
    EXPECT_GT(fromTable, 100);
    // Through WideToAnsi, long enough for its table to be in use.
    for (int round = 0; round < 2; ++round)
      for (const std::u16string& text : texts) ASSERT_EQ(WideToAnsi(text, codePage), ConvertWithIcu(reference, text));
    // Straight from UTF-8, also ill-formed, cut short or with a NUL: the
    // bytes of the way through UTF-16 whenever the table answers.
    int fromUtf8 = 0;
    for (const std::u16string& text : texts)
      for (const std::string& utf8 : {WideToUtf8(text), WideToUtf8(text) + "\xff", "\xc3" + WideToUtf8(text),
                                      WideToUtf8(text) + std::string("\0\xe4\xb8\xad", 4) + WideToUtf8(text)}) {
        std::string out;
        if (!Utf8ToAnsiFromTable(utf8, codePage, out)) continue;
        ++fromUtf8;
        ASSERT_EQ(out, WideToAnsi(Utf8ToWide(utf8), codePage)) << ::testing::PrintToString(utf8);
      }
    EXPECT_GT(fromUtf8, 400);
    ucnv_close(learner);
    ucnv_close(reference);
  }
}

TEST(UnitTable, OnlyCodePagesThatConvertUnitByUnit) {
  for (const char* name : {"UTF-8", "gb18030", "ISO-2022-JP", "EUC-JP", "ibm-930"}) {
    UConverter* c = OpenLikeWideToAnsi(name);
    EXPECT_FALSE(TUnitTable::For(c)) << name;
    ucnv_close(c);
  }
}

TEST(UnitTable, TextsLongerThanAnyFieldAndEmptyOnes) {
  // The table's output buffer is sized from the text: a text of more units
  // than a dictionary field holds, all of them two-byte characters, learned
  // and then converted from the table.
  UConverter* reference = OpenLikeWideToAnsi("ibm-943_P15A-2003");
  UConverter* learner = OpenLikeWideToAnsi("ibm-943_P15A-2003");
  std::unique_ptr<TUnitTable> table = TUnitTable::For(learner);
  ASSERT_TRUE(table);
  std::u16string text;
  for (int i = 0; i < 70000; ++i) text += static_cast<char16_t>(u'\u4e00' + i % 40);
  std::string out;
  EXPECT_FALSE(table->Convert(text, out));
  EXPECT_EQ(table->ConvertAndLearn(learner, text), ConvertWithIcu(reference, text));
  ASSERT_TRUE(table->Convert(text, out));
  EXPECT_GT(out.size(), 65535u);
  EXPECT_EQ(out, ConvertWithIcu(reference, text));
  EXPECT_TRUE(table->Convert(u"", out));
  EXPECT_EQ(out, "");
  ucnv_close(learner);
  ucnv_close(reference);
}
