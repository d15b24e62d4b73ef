// The counts a conversion returns agree with the dictionary it wrote.
#include <gtest/gtest.h>

#include <algorithm>

#include "conversion_util.h"
#include "engine/convert.h"

using namespace lpj;
using namespace lpj::test;

namespace {

// A project whose rows exercise every count: untranslated rows, duplicates,
// rows without component names, a "lang" of no project language, and
// languages translated to different extents.
std::string CountingProject() {
  return ProjectXml({"de_DE", " fr_FR ", "ja_JP"},
                    {
                        {"Forms.TMain.Open.Caption", "\"Open\"",
                         {{"de_DE", "\"\u00d6ffnen\""}, {" fr_FR ", "\"Ouvrir\""}, {"ja_JP", "\"\u958b\u304f\""}},
                         "componentname=\"Open\""},
                        {"Forms.TMain.Save.Caption", "\"Save\"", {{"de_DE", "\"Sichern\""}, {"xx_XX", "\"?\""}}},
                        {"Forms.TMain.Save.Hint", "\"SAVE\"", {{"de_DE", "\"Sichern!\""}}},  // duplicate
                        {"Forms.TMain.Quit.Caption", "\"Quit\"", {{"de_DE", "\"\""}}},        // untranslated
                        {"String.MainU.SDone", "\"Done\"", {{" fr_FR ", "\"Fini\""}}},
                        {"Forms.TMain.Help.Caption", "\"Help\"", {}},                             // untranslated
                    });
}

TEST(ConversionResult, CountsAgreeWithTheDictionary) {
  for (bool contextSensitive : {true, false}) {
    SCOPED_TRACE(contextSensitive ? "contexts" : "flat");
    ConversionFixture f(CountingProject());
    TConversionRequest request;
    request.ProjectFile = f.project();
    request.ContextSensitive = contextSensitive;
    request.CharacterSet = csUtf8;
    TConversionResult r;
    {
      ScopedEnv tmp("TMPDIR", f.tmp().path());
      r = Convert(request, nullptr);
    }
    EXPECT_TRUE(r.Posted);
    EXPECT_EQ(r.OutputFile, f.output());
    TQdxDictionary d = f.Read();
    EXPECT_EQ(r.RowsWritten, static_cast<int>(d.Rows.size()));
    EXPECT_EQ(r.RowsWritten, 3);
    EXPECT_EQ(r.RowsUntranslated, 2);
    EXPECT_EQ(r.RowsDuplicate, 1);
    // Every form row built without a component name counts (as the progress
    // object's Tag does); a flat table has no contexts.
    EXPECT_EQ(r.RowsWithoutComponentNames, contextSensitive ? 4 : 0);
    EXPECT_EQ(r.DroppedTranslations, 1);
    ASSERT_EQ(r.Languages.size(), 3u);
    const char* codes[] = {"de_DE", "fr_FR", "ja_JP"};
    for (size_t j = 0; j < 3; ++j) {
      EXPECT_EQ(r.Languages[j].Code, codes[j]);
      int translated = 0;
      for (const TQdxRow& row : d.Rows) translated += row.Translations[j].Bytes.empty() ? 0 : 1;
      EXPECT_EQ(r.Languages[j].Translated, translated) << codes[j];
    }
    EXPECT_EQ(r.Languages[0].Translated, 2);
    EXPECT_EQ(r.Languages[2].Translated, 1);
    // The rows each language is missing: written without its text, or
    // skipped as untranslated; in the order the conversion takes them.
    const std::vector<std::vector<std::string>> missing = {
        {"Forms.TMain.Quit.Caption", "String.MainU.SDone", "Forms.TMain.Help.Caption"},
        {"Forms.TMain.Save.Caption", "Forms.TMain.Quit.Caption", "Forms.TMain.Help.Caption"},
        {"Forms.TMain.Save.Caption", "Forms.TMain.Quit.Caption", "String.MainU.SDone", "Forms.TMain.Help.Caption"},
    };
    for (size_t j = 0; j < 3; ++j) {
      std::vector<std::string> names;
      for (int row : r.Languages[j].Missing) names.push_back(r.MissingRows.at(static_cast<size_t>(row)));
      EXPECT_EQ(names, missing[j]) << codes[j];
      EXPECT_EQ(r.RowsCounted() - r.Languages[j].Translated, static_cast<int>(names.size())) << codes[j];
    }
    EXPECT_EQ(r.MissingRows.size(), 4u) << "each row once";
  }
}

// A memo row that the pre-processor joined has no component name by
// construction: it does not count as a row without one. Its lines, written
// one by one, do; so does any other form row without one.
TEST(ConversionResult, JoinedMemoRowsAreNoRowsWithoutComponentNames) {
  const std::string project =
      ProjectXml({"de"}, {
                             {"Forms.TMain.Memo1.Lines.Strings[0]", "\"one\"", {{"de", "\"eins\""}}, "componenttype=\"TMemo\""},
                             {"Forms.TMain.Memo1.Lines.Strings[1]", "\"two\"", {{"de", "\"zwei\""}}, "componenttype=\"TMemo\""},
                             {"Forms.TMain.Memo2.Lines.Strings[0]", "\"x\"", {{"de", "\"y\""}}, "componenttype=\"TMemo\""},
                             {"Forms.TMain.Open.Caption", "\"Open\"", {{"de", "\"Offnen\""}}},
                         },
                 "{B0885211-D5E5-4932-8222-A80BD737E4B6}");
  for (bool preprocess : {true, false}) {
    SCOPED_TRACE(preprocess ? "joined" : "line by line");
    ConversionFixture f(project);
    ScopedEnv tmp("TMPDIR", f.tmp().path());
    TConversionRequest request;
    request.ProjectFile = f.project();
    request.Preprocess = preprocess;
    request.CharacterSet = csUtf8;
    RecordingProgress progress;
    TConversionResult r = Convert(request, &progress);
    EXPECT_EQ(r.RowsWritten, preprocess ? 3 : 4);
    EXPECT_EQ(r.RowsWithoutComponentNames, preprocess ? 1 : 4);
    EXPECT_EQ(progress.Tag(), r.RowsWithoutComponentNames);
    // The joined rows keep the contexts of the form and the memo.
    if (preprocess) {
      TQdxDictionary d = f.Read();
      ASSERT_EQ(d.Rows.size(), 3u);
      ASSERT_TRUE(d.Rows[1].Context1 && d.Rows[1].Context2);
      EXPECT_EQ(d.Rows[1].Context1->Bytes, "TMain");
      EXPECT_EQ(d.Rows[1].Context2->Bytes, "Memo1");
    }
  }
}

TEST(ConversionResult, OutputFileAndCancel) {
  ConversionFixture f(CountingProject());
  TConversionRequest request;
  request.ProjectFile = f.project();
  request.OutputFile = f.dir() / "elsewhere.qdx";
  ScopedEnv tmp("TMPDIR", f.tmp().path());
  TConversionResult r = Convert(request, nullptr);
  EXPECT_TRUE(r.Posted);
  EXPECT_EQ(TQdxDictionary::FromFile(request.OutputFile).Rows.size(), 3u);
  EXPECT_FALSE(FileExists(f.output()));

  // Cancelled once the rows are being written: nothing posted, nothing counted as posted.
  RecordingProgress progress;
  progress.cancel_when = [](const std::vector<std::string>& calls) {
    return std::any_of(calls.begin(), calls.end(),
                       [](const std::string& call) { return call.rfind("position:", 0) == 0; });
  };
  request.OutputFile.clear();
  r = Convert(request, &progress);
  EXPECT_FALSE(r.Posted);
  EXPECT_FALSE(FileExists(f.output()));
  EXPECT_TRUE(progress.finished_);
}

}  // namespace
