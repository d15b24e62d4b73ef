// The engine's conversion held against the document-based reference
// (fuzz/reference_convert.h): every project of the fixtures, the examples
// and the fuzz seeds, in every configuration (the checks off, all on, or a
// selection with broken translations dropped), gives the same dictionary,
// result, findings, error and events both ways. The fuzz corpus goes the
// same two ways in FuzzRegressions (the "differential" target).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "conversion_outcome.h"
#include "engine/convert.h"
#include "reference_convert.h"
#include "test_util.h"

using namespace lpj;
using namespace lpj::test;

namespace {

namespace fs = std::filesystem;

// The project files of the source tree; the fuzz targets' kept inputs,
// which start with an options byte, are not among them.
std::vector<std::string> ProjectFiles() {
  std::vector<std::string> files;
  const fs::path root(LPJ2QDX_SOURCE_DIR);
  for (const auto& entry : fs::recursive_directory_iterator(root / "tests/fixtures")) {
    const fs::path& path = entry.path();
    // Fixtures are searched through all subfolders, so the kept fuzz inputs have to be excluded by
    // path even when they end in ".lpj".
    if (entry.is_regular_file() && path.extension() == ".lpj" &&
        path.string().find("/fixtures/fuzz/") == std::string::npos)
      files.push_back(path.string());
  }
  for (const fs::path& folder : {root / "examples", root / "fuzz/seeds/project"})
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file() && (folder.filename() != "examples" || entry.path().extension() == ".lpj"))
        files.push_back(entry.path().string());
  // Directory iteration has no defined order; sorting keeps the sequence of runs, and so of
  // failures, the same on all machines.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(DifferentialConversion, EveryProjectGivesTheReferenceOutcomeInEveryConfiguration) {
  TApplicationRuntime runtime;
  // Fixes the ANSI code page, so that code page output does not vary with the machine's setting.
  ScopedAnsiCodePage codePage(1252);
  TempDir dir;
  const std::string drc = std::string(LPJ2QDX_SOURCE_DIR) + "/examples/demo.drc";
  const std::vector<std::string> projects = ProjectFiles();
  // Guards against passing without testing anything: if the folders moved or the filter matched
  // too little, the loops below would hardly run.
  ASSERT_GT(projects.size(), 30u);
  for (const std::string& project : projects) {
    // Three character sets, three table kinds, two preprocess settings and three check settings
    // make 54 configurations per project, and each is converted twice.
    for (TCharacterSet characterSet : {csUnicode, csCodePage, csUtf8})
      for (int table : {0, 1, 2})  // flat, with contexts, with contexts and DRC ids
        for (bool preprocess : {false, true})
          for (int check : {0, 1, 2}) {  // none; all; placeholders and lines, broken translations dropped
            TConversionRequest request;
            request.ProjectFile = project;
            // Both conversions use the same request and so the same output path, which keeps
            // events that name the file equal. Their outcomes are held as separate objects and
            // compared afterwards.
            request.OutputFile = dir / "out.qdx";
            request.CharacterSet = characterSet;
            request.ContextSensitive = table > 0;
            request.DrcFile = table == 2 ? drc : "";
            request.Preprocess = preprocess;
            request.Check = check > 0;
            // Setting 1 leaves the selection as the request starts out with it. Setting 2 begins a
            // fresh selection and adds two kinds, and it is the one setting that also drops broken
            // translations.
            if (check == 2) {
              request.Checks = TCheckSelection();
              request.Checks.Add(TCheckKind::Placeholders);
              request.Checks.Add(TCheckKind::Lines);
              request.DropBroken = true;
            }
            // Names the project and all the settings, so that a failure deep in the loops can be
            // repeated alone.
            SCOPED_TRACE(project + " charset " + std::to_string(characterSet) + " table " + std::to_string(table) +
                         (preprocess ? " preprocess" : "") + " checks " + std::to_string(check));
            const TConversionOutcome reference = RunConversion(ReferenceConvert, request);
            const TConversionOutcome engine = RunConversion(Convert, request);
            EXPECT_EQ(OutcomeDifference(engine, reference), "");
          }
  }
}

// ConvertInPiecesOf as a conversion function; `inPieces` counts the
// conversions the pieces made.
TConvertFunction InPiecesOf(size_t size, int* inPieces = nullptr) {
  // The counter is captured as a pointer, so it must outlive the returned function; null means no
  // counting. The progress object is ignored, as ConvertInPiecesOf takes none.
  return [size, inPieces](const TConversionRequest& request, TConversionProgress*) {
    bool pieces = false;
    TConversionResult result = ConvertInPiecesOf(size, request, &pieces);
    // Reached only when the conversion returns. One that throws is not counted, even if it began
    // in pieces.
    if (inPieces && pieces) ++*inPieces;
    return result;
  };
}

TEST(DifferentialConversion, EveryPieceSizeGivesTheReferenceOutcome) {
  TApplicationRuntime runtime;
  ScopedAnsiCodePage codePage(1252);
  TempDir dir;
  // Comparing outcomes alone would also pass if each project fell back to the document reading.
  // The two counters show that the piece reading was really exercised.
  int inPieces = 0, conversions = 0;
  for (const std::string& project : ProjectFiles())
    for (size_t size : {1, 200, 5000})
      for (bool preprocess : {false, true})
        for (bool check : {false, true}) {
          TConversionRequest request;
          request.ProjectFile = project;
          request.OutputFile = dir / "out.qdx";
          // The character set follows the check setting instead of having a loop of its own. That
          // keeps it to 12 conversions by pieces per project (three sizes, two preprocess
          // settings, two check settings) while still covering two character sets.
          request.CharacterSet = check ? csCodePage : csUnicode;
          request.Preprocess = preprocess;
          request.Check = check;
          SCOPED_TRACE(project + " pieces of " + std::to_string(size) + (preprocess ? " preprocess" : "") +
                       (check ? " checks" : ""));
          const TConversionOutcome reference = RunConversion(ReferenceConvert, request);
          EXPECT_EQ(OutcomeDifference(RunConversion(InPiecesOf(size, &inPieces), request), reference), "");
          ++conversions;
        }
  // Most projects of the source tree have the usual shape.
  EXPECT_GT(inPieces, conversions / 2);
}

// Shapes the piece reading leaves to the document reading, and the usual
// ones it reads itself: either way the outcome is the reference's.
TEST(DifferentialConversion, OddShapesAreLeftToTheDocumentReading) {
  TApplicationRuntime runtime;
  TempDir dir;
  // Building blocks for the cases below. They hold no line breaks or blanks between elements, so a
  // piece boundary finds no gaps to fall into.
  const std::string head = "<?xml version=\"1.0\"?><project>";
  const std::string languages = "<languages><language>de</language></languages>";
  const std::string native = "<native_encoding><code>en_US</code></native_encoding>";
  const std::string row = "<row name=\"A\"><native>a</native><lang id=\"de\">b</lang></row>";
  const std::string target = "<target scanner=\"{24B4F2FC-A33F-46E2-A77A-39062298923A}\">";
  struct Case {
    const char* what;
    std::string text;
    // Whether the piece reading is expected to do the job itself; false means it must leave the
    // text to the document reading.
    bool inPieces;
  };
  // Languages and native encoding may stand after the rows or deeper in the tree and pieces still
  // work. A row outside the string data, languages inside a row, nested targets, or a lacking or
  // unclosed part must cause the fallback. The usual case repeats the same row, so duplicates are
  // also met across pieces. The last case pads a start tag that encloses the rows to over 70000
  // characters, because pieces have to repeat such tags.
  const Case cases[] = {
      {"usual", head + native + languages + "<targets>" + target + "<stringdata>" + row + row +
                    "</stringdata></target></targets></project>", true},
      {"languages after the rows", head + native + "<targets>" + target + "<stringdata>" + row +
                    "</stringdata></target></targets>" + languages + "</project>", true},
      {"both after the rows, deeper, the infos before", head + "<infos><info name=\"a\">b</info></infos><targets>" +
                    target + "<stringdata>" + row + row + "</stringdata></target></targets><x>" + native +
                    "<y>" + languages + "</y><languages><language>fr</language></languages></x></project>", true},
      {"native among the rows, a second one after", head + languages + "<targets>" + target + "<stringdata>" +
                    row + native + "</stringdata></target></targets>" +
                    "<native_encoding><code>de_DE</code></native_encoding></project>", true},
      {"no languages at all", head + native + "<targets>" + target + "<stringdata>" + row +
                    "</stringdata></target></targets></project>", false},
      {"languages after the rows holding a row", head + native + "<targets>" + target + "<stringdata>" + row +
                    "</stringdata></target></targets><languages><language>de</language>" + row +
                    "</languages></project>", false},
      {"languages inside a row", head + native + "<targets>" + target + "<stringdata><row name=\"A\">" +
                    languages + "<native>a</native><lang id=\"de\">b</lang></row></stringdata></target></targets></project>", false},
      {"target in a target", head + native + languages + "<targets>" + target + target + "<stringdata>" + row +
                    "</stringdata></target></target></targets></project>", false},
      {"rows in a second stringdata", head + native + languages + "<targets>" + target + "<stringdata>" + row +
                    "</stringdata><stringdata>" + row + "</stringdata></target></targets></project>", true},
      {"a row in the languages", head + native + "<languages><language>de</language>" + row + "</languages>" +
                    "<targets>" + target + "<stringdata>" + row + "</stringdata></target></targets></project>", false},
      {"unclosed", head + native + languages + "<targets>" + target + "<stringdata>" + row, false},
      {"no targets", head + native + languages + "</project>", false},
      {"start tags longer than the pieces may repeat", head + native + languages + "<targets note=\"" +
                    std::string(70000, 'x') + "\">" + target + "<stringdata>" + row + row +
                    "</stringdata></target></targets></project>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(dir / "p.lpj", c.text);
    TConversionRequest request;
    request.ProjectFile = dir / "p.lpj";
    request.OutputFile = dir / "out.qdx";
    // A size of 1 asks for the smallest pieces possible. At 1000 all the texts but the padded one
    // are shorter than a single piece, and the expected answer is the same: the shape decides, not
    // the length.
    for (size_t size : {1, 1000}) {
      int inPieces = 0;
      EXPECT_EQ(OutcomeDifference(RunConversion(InPiecesOf(size, &inPieces), request),
                                  RunConversion(ReferenceConvert, request)), "");
      // The counter is new for each size, so it ends as 0 or 1 and tells how this one conversion
      // was read.
      EXPECT_EQ(inPieces == 1, c.inPieces);
    }
  }
}

// The comparison itself: each thing a user could see, changed alone, is
// named as a difference.
TEST(DifferentialConversion, TheComparisonNamesEachDifference) {
  // The starting outcome has something in each part that a case alters in place, such as a finding
  // whose column can change and an event that can be overwritten.
  TConversionOutcome base;
  base.Written = true;
  base.Dictionary = "QDX bytes";
  base.Result.Posted = true;
  base.Result.RowsWritten = 3;
  base.Result.Languages.push_back({"de_DE", "German", 2, {0}});
  base.Result.MissingRows = {"String.U.A"};
  base.Result.Findings.push_back({"String.U.A", "de_DE", TCheckKind::Placeholders, TCheckSeverity::Error, "m", 4, 7});
  base.Files = {"out.qdx"};
  base.Events = {"Info: Done writing. | "};
  // Equal outcomes must give an empty text, which is what the other tests here compare against.
  EXPECT_EQ(OutcomeDifference(base, base), "");

  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas capture nothing; each gets the copy it is
    // to alter.
    void (*change)(TConversionOutcome&);
    const char* named;
  };
  // Positions count from 0: in "QDX bytes", index 4 is the "b", so changing it must be told as
  // "byte 4". The column case moves the finding from 4:7 to 4:8 and expects the new place, which
  // shows that the text gives the changed side's value and not just that findings differ.
  const Case cases[] = {
      {"error", [](TConversionOutcome& o) {
         o.Threw = true;
         o.Error = "bad";
       }, "failed"},
      {"message", [](TConversionOutcome& o) { o.Error = "other"; }, "errors"},
      {"bytes", [](TConversionOutcome& o) { o.Dictionary[4] = 'x'; }, "byte 4"},
      {"no file", [](TConversionOutcome& o) { o.Written = false; }, "wrote"},
      {"count", [](TConversionOutcome& o) { ++o.Result.RowsWritten; }, "rows written"},
      {"duplicates", [](TConversionOutcome& o) { ++o.Result.RowsDuplicate; }, "duplicate"},
      {"checked", [](TConversionOutcome& o) { ++o.Result.CheckedTranslations; }, "checked"},
      {"language", [](TConversionOutcome& o) { o.Result.Languages[0].Missing.push_back(1); }, "language 0"},
      {"missing", [](TConversionOutcome& o) { o.Result.MissingRows.push_back("B"); }, "missing row"},
      {"column", [](TConversionOutcome& o) { o.Result.Findings[0].Column = 8; }, "4:8"},
      {"files", [](TConversionOutcome& o) { o.Files.push_back("out.qdx.tmp"); }, "file"},
      {"events", [](TConversionOutcome& o) { o.Events[0] = "Warning: x | "; }, "event 0"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so that an earlier change cannot cause the difference
    // found.
    TConversionOutcome changed = base;
    c.change(changed);
    // A part of the text is searched for, which leaves the wording of the messages free to change
    // around the named thing.
    EXPECT_NE(OutcomeDifference(changed, base).find(c.named), std::string::npos)
        << c.what << ": " << OutcomeDifference(changed, base);
  }
}

}  // namespace
