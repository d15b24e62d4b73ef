// Which checks a conversion runs (-check:<names>) and -drop-broken: the
// selection read from its names, and what the engine then finds and writes.
#include <gtest/gtest.h>

#include "check/check.h"
#include "conversion_util.h"
#include "engine/convert.h"

using namespace lpj;
using namespace lpj::test;

namespace {

// Lists the selection in the order Kinds() gives, which the parse test expects to be the order of
// the checks and not of the typed names: "LINES,Placeholders" must come back as placeholders,
// lines.
std::vector<std::string> NamesOf(const TCheckSelection& selection) {
  std::vector<std::string> names;
  for (TCheckKind kind : selection.Kinds()) names.push_back(CheckName(kind));
  return names;
}

TEST(CheckSelection, ParsesNamesCaseBlindInAnyOrder) {
  struct Case {
    std::string text;
    bool ok;
    std::vector<std::string> names;  // in the order of the checks
  };
  // The rejected texts cover an empty item at the start, middle and end, a name cut short, a
  // trailing space and "all", which is no name here. The text with a NUL is built with its length,
  // 7, because a plain literal would stop at the NUL and read as the valid "lines".
  const std::vector<Case> cases = {
      {"placeholders", true, {"placeholders"}},
      {"LINES,Placeholders", true, {"placeholders", "lines"}},
      {"codepage,language,lines,punctuation,whitespace,accelerator,placeholders", true,
       {"placeholders", "accelerator", "whitespace", "punctuation", "lines", "codepage", "language"}},
      {"lines,lines", true, {"lines"}},
      {"", false, {}},
      {",", false, {}},
      {"lines,", false, {}},
      {",lines", false, {}},
      {"lines,,accelerator", false, {}},
      {"line", false, {}},
      {"lines ", false, {}},
      {std::string("lines\0x", 7), false, {}},
      {"all", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TCheckSelection selection;
    selection.Add(TCheckKind::Whitespace);  // left as it is on failure
    const bool ok = ParseCheckSelection(c.text, selection);
    EXPECT_EQ(ok, c.ok);
    // The whitespace check added beforehand makes both outcomes visible: a successful parse must
    // replace it, as "placeholders" alone yields just that name, and a failed one must leave it as
    // the single entry.
    EXPECT_EQ(NamesOf(selection), c.ok ? c.names : std::vector<std::string>{"whitespace"});
  }
  EXPECT_EQ(TCheckSelection::All().Kinds().size(), 7u);
}

// A row with a placeholder error in German and a punctuation warning in
// Russian, and a "lang" of no project language.
const std::vector<ProjectRow> kRows = {
    {"Forms.TForm1.Label1.Caption", "\"%s files\"", {{"de", "\"Dateien\""}, {"ru", "\"%s файлов.\""}, {"fr", "\"x\""}}},
    {"Forms.TForm1.Label2.Caption", "\"Open\"", {{"de", "\"Öffnen\""}, {"ru", "\"Открыть\""}}},
};

// A finding reduced to text, without its line and column. The defaulted comparison lets whole
// vectors be compared, order included.
struct Found {
  std::string row, language, check, severity, message;
  bool operator==(const Found&) const = default;
};
// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of Found.
void PrintTo(const Found& f, std::ostream* os) {
  *os << f.row << " [" << f.language << "] " << f.check << " " << f.severity << ": " << f.message;
}

std::vector<Found> FoundOf(const TConversionResult& result) {
  std::vector<Found> found;
  for (const TFinding& f : result.Findings)
    found.push_back({f.Row, f.Language, CheckName(f.Kind), f.Severity == TCheckSeverity::Error ? "error" : "warning",
                     f.Message});
  return found;
}

// Converts the same rows once for each selection. The rows hold one finding for each of three
// checks, so a check that runs unasked adds an entry, and "lines,accelerator" must give none.
TEST(CheckSelection, OnlyTheSelectedChecksRun) {
  const Found placeholders{"Forms.TForm1.Label1.Caption", "de", "placeholders", "error",
                           "placeholders differ: the native text has \"%s\", the translation \"\""};
  const Found punctuation{"Forms.TForm1.Label1.Caption", "ru", "punctuation", "warning",
                          "the translation ends with \".\", the native text does not"};
  const Found language{"Forms.TForm1.Label1.Caption", "fr", "language", "warning",
                       "\"fr\" is not a language of the project: this text is not written"};
  struct Case {
    std::string names;
    std::vector<Found> found;
  };
  const std::vector<Case> cases = {
      {"placeholders,punctuation,language", {placeholders, punctuation, language}},
      {"placeholders", {placeholders}},
      {"PUNCTUATION", {punctuation}},
      {"language", {language}},
      {"lines,accelerator", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    ConversionFixture f(ProjectXml({"de", "ru"}, kRows));
    ScopedEnv tmp("TMPDIR", f.tmp().path());
    TConversionRequest request;
    request.ProjectFile = f.project();
    request.Check = true;
    // A failed parse leaves the selection unchanged, so going on would test the request's default
    // checks instead of the named ones.
    ASSERT_TRUE(ParseCheckSelection(c.names, request.Checks));
    TConversionResult result = Convert(request, nullptr);
    EXPECT_EQ(FoundOf(result), c.found);
    // The translations checked are those written, whatever checks ran.
    EXPECT_EQ(result.CheckedTranslations, 4);
  }
}

// -drop-broken writes a translation with a placeholder error empty (the
// application shows the native text), keeps the row and its other
// translations, and turns the error into a warning "dropped: ...".
TEST(CheckSelection, DropBrokenEmptiesOnlyTheBrokenTranslation) {
  // The character set decides how the texts are stored, so dropping is tried with each of the
  // three. The values are held as uint8_t for the trace message and cast back for the request.
  for (uint8_t charset : {uint8_t(csUnicode), uint8_t(csCodePage), uint8_t(csUtf8)}) {
    for (bool drop : {false, true}) {
      SCOPED_TRACE(std::to_string(charset) + (drop ? " drop" : " keep"));
      ConversionFixture f(ProjectXml({"de", "ru"}, kRows));
      ScopedEnv tmp("TMPDIR", f.tmp().path());
      TConversionRequest request;
      request.ProjectFile = f.project();
      request.CharacterSet = static_cast<TCharacterSet>(charset);
      request.Check = true;
      request.DropBroken = drop;
      TConversionResult result = Convert(request, nullptr);
      // Stops the test before the first finding is read from an empty list.
      ASSERT_FALSE(result.Findings.empty());
      const TFinding& first = result.Findings[0];
      EXPECT_EQ(first.Kind, TCheckKind::Placeholders);
      EXPECT_EQ(first.Severity, drop ? TCheckSeverity::Warning : TCheckSeverity::Error);
      EXPECT_EQ(first.Message, std::string(drop ? "dropped: " : "") +
                                   "placeholders differ: the native text has \"%s\", the translation \"\"");
      // Searching backwards from position 0 can match at the very start alone, so this tests for
      // the prefix. The Russian punctuation warning must not carry it.
      for (size_t i = 1; i < result.Findings.size(); ++i)
        EXPECT_EQ(result.Findings[i].Message.rfind("dropped: ", 0), std::string::npos);

      TQdxDictionary d = f.Read();
      // The row whose German text is dropped still counts here, and the indexing below relies on
      // both rows being present.
      ASSERT_EQ(d.Rows.size(), 2u);
      // With the code page set, German is read back as 1252 and Russian as 1251; the other two
      // sets pass 0.
      const int deCodePage = charset == csCodePage ? 1252 : 0;
      const int ruCodePage = charset == csCodePage ? 1251 : 0;
      EXPECT_EQ(Utf8Of(d.Rows[0].Translations[0], deCodePage), drop ? "" : "Dateien");
      // A punctuation warning does not empty a text: the Russian one keeps its extra full stop
      // whether or not dropping is on.
      EXPECT_EQ(Utf8Of(d.Rows[0].Translations[1], ruCodePage), "%s файлов.");
      EXPECT_EQ(Utf8Of(d.Rows[1].Translations[0], deCodePage), "Öffnen");
      // The statistics count what the dictionary holds.
      EXPECT_EQ(result.Languages[0].Translated, drop ? 1 : 2);
      // Stays 2 in both modes, while the German count falls from 2 to 1 when its broken text is
      // dropped.
      EXPECT_EQ(result.RowsWritten, 2);
    }
  }
}

}  // namespace
