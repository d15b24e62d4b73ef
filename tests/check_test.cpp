// The translation checks, through tables of native texts and translations
// with the findings each pair must give: none, or exactly these, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <unicode/uchar.h>

#include "check/check.h"
#include "check/checked_text.h"
#include "check/unicode.h"
#include "text/codepage.h"
#include "text/utf.h"

namespace lpj {

void PrintTo(const TCheckFinding& finding, std::ostream* os) {
  *os << CheckName(finding.Kind) << (finding.Severity == TCheckSeverity::Error ? " error: " : " warning: ")
      << finding.Message;
}

namespace {

struct Case {
  std::string native;
  std::string translation;
  std::string language;
  std::vector<TCheckFinding> expected;
};

TCheckFinding PlaceholderError(const std::string& native, const std::string& translation) {
  return {TCheckKind::Placeholders, TCheckSeverity::Error,
          "placeholders differ: the native text has \"" + native + "\", the translation \"" + translation + "\""};
}
TCheckFinding Warning(TCheckKind kind, const std::string& message) { return {kind, TCheckSeverity::Warning, message}; }
TCheckFinding Accelerators(int native, int translation) {
  return Warning(TCheckKind::Accelerator, "accelerators differ: the native text has " + std::to_string(native) +
                                              ", the translation " + std::to_string(translation));
}
TCheckFinding Blank(const std::string& message) { return Warning(TCheckKind::Whitespace, message); }
TCheckFinding Ending(const std::string& message) { return Warning(TCheckKind::Punctuation, message); }
TCheckFinding Lines(const std::string& message) { return Warning(TCheckKind::Lines, message); }

void ExpectFindings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE("native \"" + c.native + "\", translation \"" + c.translation + "\" [" + c.language + "]");
    EXPECT_EQ(CheckTranslation(c.native, c.translation, c.language), c.expected);
  }
}

TEST(Checks, Placeholders) {
  ExpectFindings({
      // Delphi: every part of a format, indexes counted from 0 and
      // unindexed arguments following the previous one.
      {"%s %d %0:s %1:d %*d %.2f %-10s %x %n %m", "%s, %d (%0:s/%1:d) %*d %.2f %-10s %x %n %m", "de", {}},
      {"%0:s of %1:d", "%1:d von %0:s", "de", {}},
      {"%s copied to %s", "nach %1:s kopiert: %0:s", "de", {}},
      {"%s copied to %d", "%1:d kopiert: %2:s", "de", {PlaceholderError("%s, %d", "%1:d, %2:s")}},
      // C: flags, widths, lengths; "$" indexes count from 1.
      {"%lu files, %5.2f%% done", "%lu Dateien, %5.2f %% fertig", "de", {}},
      {"%'d bytes in %zu blocks", "%'d Bytes in %zu Blöcken", "de", {}},
      {"%s has %d items", "%2$d Elemente hat %1$s", "de", {}},
      {"%1$s has %2$d items", "%2$s Elemente hat %1$d", "de", {PlaceholderError("%1$s, %2$d", "%2$s, %1$d")}},
      {"%ld of %d", "%d von %d", "de", {PlaceholderError("%ld, %d", "%d, %d")}},
      // A star is an integer argument of its own, before the value.
      {"%*d", "%d", "de", {PlaceholderError("%*d", "%d")}},
      {"%.*f", "%d %f", "de", {}},
      {"%X and %S", "%x und %s", "de", {}},
      // A percent sign that starts no placeholder is text.
      {"50% off", "-50 % Rabatt", "fr", {}},
      {"100%", "100 %", "fr", {}},
      {"%% of %s", "%s %%", "de", {}},
      {"Saved 90%", "90 % gespeichert: %", "de", {}},
      {"50% off", "50%off", "de", {PlaceholderError("", "%o")}},
      // Missing, extra and retyped.
      {"%s: %d", "%s", "de", {PlaceholderError("%s, %d", "%s")}},
      {"Delete %s", "%s %s löschen", "de", {PlaceholderError("%s", "%s, %s")}},
      {"%d files", "%s Dateien", "de", {PlaceholderError("%d", "%s")}},
      // Java message formats: the set of (index, type word); the style and
      // what is nested in it do not count.
      {"{0} of {1,number}", "{1,number} von {0}", "de", {}},
      {"{0,number,#.##} kg", "{0, Number} kg", "de", {}},
      {"{0,choice,0#no files|1<{1} files}", "{0,choice,0#keine Datei|1<{0,number} Dateien}", "de", {}},
      {"{0,date}", "{0,time}", "de", {PlaceholderError("{0,date}", "{0,time}")}},
      {"{0} items", "Elemente", "de", {PlaceholderError("{0}", "")}},
      {"Click {here}, {0", "Hier {klicken}, {0", "de", {}},
      // Both kinds listed in the order of the text; ill-formed bytes are
      // text.
      {"{0}: %s\xff", "\xc3%d: {0}", "de", {PlaceholderError("{0}, %s", "%d, {0}")}},
  });
}

TEST(Checks, Accelerators) {
  ExpectFindings({
      {"&File", "&Datei", "de", {}},
      {"&File", "ファイル(&F)", "ja_JP", {}},
      {"&File", "Datei", "de", {Accelerators(1, 0)}},
      {"Save && Exit", "Speichern && Beenden", "de", {}},
      {"Save && Exit", "&Speichern && Beenden", "de", {Accelerators(0, 1)}},
      {"&&&Print", "&Drucken", "de", {}},
      {"R&D", "F&E", "de", {}},
      {"R&D", "Forschung", "de", {Accelerators(1, 0)}},
      {"Tom & Jerry", "Tom und Jerry", "de", {}},
      {"Tom &\nJerry &", "Tom und\nJerry", "de", {}},
      {"&Open &Recent", "&Zuletzt", "de", {Accelerators(2, 1)}},
  });
}

TEST(Checks, Whitespace) {
  ExpectFindings({
      {"  Name", "  Name", "de", {}},
      {"\nDetails\r\n", "\n\tDetails\n", "de", {}},
      {" leading", "führend", "de", {Blank("the native text starts with white space, the translation does not")}},
      {"trailing", "hinten\n", "de",
       {Blank("the translation ends with white space, the native text does not"),
        Lines("line breaks differ: the native text has 0, the translation 1")}},
      {"Name", "\u540d\u524d\u3000", "ja_JP", {Blank("the translation ends with white space, the native text does not")}},
      {"Total\u00a0", "Summe", "de", {Blank("the native text ends with white space, the translation does not")}},
      {" both\n", "beide", "de",
       {Blank("the native text starts with white space, the translation does not"),
        Blank("the native text ends with white space, the translation does not"),
        Lines("line breaks differ: the native text has 1, the translation 0")}},
      {"", " ", "de",
       {Blank("the translation starts with white space, the native text does not"),
        Blank("the translation ends with white space, the native text does not")}},
  });
}

// The checks' own test for white space answers as ICU's White_Space
// property does, for every code point.
TEST(Checks, WhiteSpaceIsUnicodeWhiteSpace) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c)
    ASSERT_EQ(IsWhiteSpace(c), static_cast<bool>(u_isUWhiteSpace(static_cast<UChar32>(c)))) << std::hex << static_cast<uint32_t>(c);
  EXPECT_FALSE(IsWhiteSpace(0x110000));
}

TEST(Checks, Punctuation) {
  const std::string thai = "\u0e1a\u0e31\u0e19\u0e17\u0e36\u0e01\u0e44\u0e1f\u0e25\u0e4c\u0e41\u0e25\u0e49\u0e27";
  ExpectFindings({
      {"Done.", "Fertig.", "de", {}},
      {"Done. ", "Fertig.\t", "de", {}},
      {"Done.", "Fertig", "de", {Ending("the native text ends with \".\", the translation does not")}},
      {"Hello", "Hallo!", "de", {Ending("the translation ends with \"!\", the native text does not")}},
      {"Continue?", "Weiter:", "de", {Ending("the native text ends with \"?\", the translation with \":\"")}},
      // Japanese full-width forms.
      {"File not found.", "\u30d5\u30a1\u30a4\u30eb\u304c\u3042\u308a\u307e\u305b\u3093\u3002", "ja_JP", {}},
      {"Continue?", "\u7d9a\u884c\u3057\u307e\u3059\u304b\uff1f", "ja_JP", {}},
      {"Name:", "\u540d\u524d\uff1a", "ja_JP", {}},
      {"Stop!", "\u6b62\u307e\u308c\uff01", "ja_JP", {}},
      // Three full stops are an ellipsis.
      {"Loading...", "\u8aad\u307f\u8fbc\u307f\u4e2d\u2026", "ja_JP", {}},
      {"Wait\u22ef", "Warte...", "de", {}},
      {"Loading...", "\u8aad\u307f\u8fbc\u307f\u4e2d\u3002", "ja_JP",
       {Ending("the native text ends with \"...\", the translation with \"\u3002\"")}},
      {"Wait..", "Warte\u2026", "de", {Ending("the native text ends with \".\", the translation with \"\u2026\"")}},
      // Arabic and Urdu; Hindi's danda; Armenian's full stop, not a colon;
      // Ethiopic.
      {"Continue?", "\u0647\u0644 \u062a\u0631\u064a\u062f \u0627\u0644\u0645\u062a\u0627\u0628\u0639\u0629\u061f", "ar_SA", {}},
      {"Saved.", "\u0645\u062d\u0641\u0648\u0638\u06d4", "ur_PK", {}},
      {"Saved.", "\u0938\u0939\u0947\u091c\u093e \u0917\u092f\u093e\u0964", "hi_IN", {}},
      {"Saved.", "\u054a\u0561\u0570\u057e\u0561\u056e \u0567\u0589", "hy_AM", {}},
      {"Saved.", "\u054a\u0561\u0570\u057e\u0561\u056e \u0567:", "hy_AM",
       {Ending("the native text ends with \".\", the translation with \":\"")}},
      {"Saved.", "\u1270\u1240\u121d\u1327\u120d\u1362", "am_ET", {}},
      // Greek asks with ";": its own question mark or the semicolon, but
      // only in Greek.
      {"Continue?", "\u03a3\u03c5\u03bd\u03ad\u03c7\u03b5\u03b9\u03b1\u037e", "de", {}},
      {"Continue?", "\u03a3\u03c5\u03bd\u03ad\u03c7\u03b5\u03b9\u03b1;", "el_GR", {}},
      {"Continue?", "Weiter;", "de", {Ending("the native text ends with \"?\", the translation does not")}},
      {"Done.", "\u0388\u03b3\u03b9\u03bd\u03b5;", "el_GR", {Ending("the native text ends with \".\", the translation does not")}},
      // Thai, Lao, Khmer and Burmese may leave out a full stop, and nothing
      // else.
      {"File saved.", thai, "th_TH", {}},
      {"File saved.", thai, "th", {}},
      {"File saved.", thai, "lo_LA", {}},
      {"File saved.", thai, "km_KH", {}},
      {"File saved.", thai, "my_MM", {}},
      {"File saved.", thai, "de_DE", {Ending("the native text ends with \".\", the translation does not")}},
      {"Save?", thai, "th_TH", {Ending("the native text ends with \"?\", the translation does not")}},
      {"Saving...", thai, "th_TH", {Ending("the native text ends with \"...\", the translation does not")}},
  });
}

TEST(Checks, Lines) {
  ExpectFindings({
      // CR LF, LF and CR alone are one break each.
      {"One\r\nTwo\nThree\rFour", "Eins\nZwei\rDrei\r\nVier", "de", {}},
      {"One\r\nTwo", "Eins Zwei", "de", {Lines("line breaks differ: the native text has 1, the translation 0")}},
      {"One", "Eins\n\rZwei", "de", {Lines("line breaks differ: the native text has 0, the translation 2")}},
      {"One\r\n\r\nTwo", "Eins\r\rZwei", "de", {}},
      // A partly translated memo, joined: its lines left empty, numbered
      // from 1; white space counts as empty. Lines empty in both are no
      // finding.
      {"First\r\nSecond\r\n\r\nFourth\r\nFifth", "Erste\r\n\r\n\r\n \t\u3000\r\n", "de",
       {Blank("the translation ends with white space, the native text does not"),
        Lines("lines left empty in the translation: 2, 4, 5")}},
      {"\r\nSecond", "\r\nZweite", "de", {}},
      {"First\r\n", "\r\n", "de",
       {Blank("the translation starts with white space, the native text does not"),
        Lines("lines left empty in the translation: 1")}},
      // A translation that is one blank line.
      {"Name", "\u00a0", "de",
       {Blank("the translation starts with white space, the native text does not"),
        Blank("the translation ends with white space, the native text does not"),
        Lines("lines left empty in the translation: 1")}},
      // Other line separators are not line breaks.
      {"One\u2028Two", "Eins Zwei", "de", {}},
  });
}

// Line breaks are found wherever they fall among the text's bytes: three
// lines of many lengths (a blank one being white space), joined by every
// kind of break.
TEST(Checks, LineBreaksAreFoundWhereverTheyFall) {
  const std::vector<std::string> separators = {"\r\n", "\n", "\r"};
  const std::vector<size_t> lengths = {0, 1, 7, 14, 15, 16, 17, 31, 40};  // 0: a blank line
  TCheckedText checked;
  for (size_t a : lengths)
    for (size_t b : lengths)
      for (size_t c : lengths)
        for (const std::string& first : separators)
          for (const std::string& second : separators) {
            auto line = [](size_t length) { return length == 0 ? std::string(" \t") : std::string(length, 'x'); };
            const std::string text = line(a) + first + line(b) + second + line(c);
            std::vector<size_t> blank;
            for (size_t n = 0; n < 3; ++n)
              if ((n == 0 ? a : n == 1 ? b : c) == 0) blank.push_back(n + 1);
            checked.Assign(text);
            ASSERT_EQ(checked.Lines.Breaks, 2u) << text;
            ASSERT_EQ(checked.Lines.BlankLines, blank) << text;
          }
}

// A translation made of one white space character, whichever, is a line
// left empty.
TEST(Checks, EveryWhiteSpaceLeavesALineEmpty) {
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    if (!u_isUWhiteSpace(static_cast<UChar32>(c)) || c == U'\n' || c == U'\r') continue;
    std::string text;
    AppendUtf8(text, c);
    const std::vector<TCheckFinding> findings = CheckTranslation("Name", text, "de");
    ASSERT_FALSE(findings.empty()) << std::hex << static_cast<uint32_t>(c);
    EXPECT_EQ(findings.back(), Lines("lines left empty in the translation: 1")) << std::hex << static_cast<uint32_t>(c);
  }
}

// The code page check asks the conversion that writes the dictionary: a
// character it writes as "?" is named, once, in order of first appearance;
// "?" itself, characters the code page holds, characters the conversion
// drops and anything after a NUL are not.
TEST(Checks, CodePage) {
  struct CodePageCase {
    std::string text;
    int codePage;
    std::string expected;  // the message, or empty for none
  };
  const std::string prefix1252 = "characters that code page 1252 cannot hold are written as \"?\": ";
  const std::vector<CodePageCase> cases = {
      {"Caf\u00e9 \u20ac 5?", 1252, ""},
      {"\u20ac \u0416\u0416 \U0001F600 \u0416", 1252, prefix1252 + "\"\u0416\", \"\U0001F600\""},
      {"\u0416\u20ac", 1251, ""},
      {"\u20ac \u65e5\u672c \U0001F600", 932,
       "characters that code page 932 cannot hold are written as \"?\": \"\u20ac\", \"\U0001F600\""},
      {"\u30bd\u8868 ?", 932, ""},  // second bytes 0x5C, never a "?"
      {"Tab\u200b\u00ad\ufeff", 1252, ""},
      {std::string("ok\0\u0416", 5), 1252, ""},
      {"\xff", 1252, prefix1252 + "\"\ufffd\""},  // an ill-formed byte reads as U+FFFD
      {"\u0416", 0, prefix1252 + "\"\u0416\""},  // 0: the ANSI code page (1252 in the tests)
  };
  for (const CodePageCase& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.codePage));
    std::vector<TCheckFinding> expected;
    if (!c.expected.empty()) expected.push_back(Warning(TCheckKind::CodePage, c.expected));
    const std::string bytes = WideToAnsi(Utf8ToWide(c.text), c.codePage);
    const TWrittenText written{c.codePage, bytes};
    EXPECT_EQ(CheckNativeText(c.text, written), expected);
    // A translation's finding comes after the others.
    std::vector<TCheckFinding> findings = CheckTranslation(c.text, c.text, "de", &written);
    EXPECT_EQ(findings, expected);
  }
  EXPECT_TRUE(CheckTranslation("Ja", "\u0416", "de").empty()) << "no code page: no code page check";
}

TEST(Checks, UnknownLanguage) {
  EXPECT_EQ(UnknownLanguageFinding("ru-RU"),
            Warning(TCheckKind::Language, "\"ru-RU\" is not a language of the project: this text is not written"));
  EXPECT_EQ(UnknownLanguageFinding("").Message, "\"\" is not a language of the project: this text is not written");
}

// Placeholders, accelerator marks and line breaks are found wherever they
// stand in texts of any length (the texts are looked through in blocks).
TEST(Checks, SignsFoundAtEveryPlace) {
  struct Sign {
    std::string text;
    TCheckKind kind;
  };
  const Sign signs[] = {{"%s", TCheckKind::Placeholders}, {"{0}", TCheckKind::Placeholders},
                        {"&x", TCheckKind::Accelerator}, {"\n", TCheckKind::Lines}, {"\r", TCheckKind::Lines}};
  for (const Sign& sign : signs) {
    for (size_t length = 0; length <= 40; ++length) {
      for (size_t at = 0; at <= length; ++at) {
        const std::string native = std::string(at, 'a') + sign.text + std::string(length - at, 'b');
        const std::string plain = std::string(length + 1, 'c');
        std::vector<TCheckKind> kinds;
        for (const TCheckFinding& finding : CheckTranslation(native, plain, "de")) kinds.push_back(finding.Kind);
        // (A line break at either end is white space there too.)
        ASSERT_NE(std::find(kinds.begin(), kinds.end(), sign.kind), kinds.end()) << native;
        EXPECT_TRUE(CheckTranslation(native, native, "de").empty()) << native;
      }
    }
  }
}

// A text's ends as the checks read them at once equal what the full
// readings of white space and final marks give, for every text made of up
// to four pieces of these shapes: ASCII, full stops of both kinds, white
// space of both kinds, a NUL, an overlong space, ill-formed and lone bytes,
// encoded surrogates (which pair), a four-byte character.
TEST(Checks, TextEndsAreReadAsTheFullReadingsReadThem) {
  const std::vector<std::string> pieces = {"a", ".", "..", "\u3002", " ", "\t", "\u3000", std::string(1, '\0'),
                                           "\u00a0", "\u0085", "\xe0\x80\xa0", "\x80", "\xe3\x80", "\xed\xa0\x80", "\xed\xb0\x80",
                                           "\U0001F600", "?", "!"};
  std::vector<std::string> texts = {""};
  std::vector<std::string> last = texts;  // the texts of the most pieces so far
  for (int count = 1; count <= 4; ++count) {
    std::vector<std::string> longer;
    for (const std::string& text : last)
      for (const std::string& piece : pieces) longer.push_back(text + piece);
    texts.insert(texts.end(), longer.begin(), longer.end());
    last = std::move(longer);
  }
  TCheckedText checked;
  for (const std::string& text : texts) {
    checked.Assign(text);
    const TBlankEnds blank = BlankEndsOf(text);
    const TFinalMark mark = FinalMarkOf(text);
    ASSERT_EQ(checked.BlankEnds.Starts, blank.Starts) << text;
    ASSERT_EQ(checked.BlankEnds.Ends, blank.Ends) << text;
    ASSERT_EQ(checked.FinalMark.Class, mark.Class) << text;
    ASSERT_EQ(checked.FinalMark.Text(), mark.Text()) << text;
  }
}

// Several checks at once: their findings come in the order of the checks,
// and each carries its check's name and severity.
TEST(Checks, FindingsComeInTheOrderOfTheChecks) {
  const std::string bytes = WideToAnsi(u"\u00d6ffnen %d \u0416", 1252);
  const TWrittenText written{1252, bytes};
  const std::vector<TCheckFinding> findings =
      CheckTranslation(" &Open %s...\nnow", "\u00d6ffnen %d \u0416", "de_DE", &written);
  ASSERT_EQ(findings, (std::vector<TCheckFinding>{
                          PlaceholderError("%s", "%d"),
                          Accelerators(1, 0),
                          Blank("the native text starts with white space, the translation does not"),
                          Lines("line breaks differ: the native text has 1, the translation 0"),
                          Warning(TCheckKind::CodePage,
                                  "characters that code page 1252 cannot hold are written as \"?\": \"\u0416\""),
                      }));
  std::vector<std::string> names;
  for (const TCheckFinding& finding : findings) names.push_back(CheckName(finding.Kind));
  EXPECT_EQ(names, (std::vector<std::string>{"placeholders", "accelerator", "whitespace", "lines", "codepage"}));
  EXPECT_STREQ(CheckName(TCheckKind::Punctuation), "punctuation");
  EXPECT_STREQ(CheckName(TCheckKind::Language), "language");
}

}  // namespace
}  // namespace lpj
