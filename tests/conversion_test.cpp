// The conversion driver: output name, events, progress, cancelling, errors.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "conversion_util.h"
#include "text/utf.h"

using namespace lpj;
using namespace lpj::test;

namespace {

const char kDe[] = "de_DE";

// The rows differ in one letter, so each takes the same length in the project text. Tests count on
// there being four of them (four positions, then 100) and on String.U.A coming first, since that
// is the name the error for a lacking native text must give.
std::vector<ProjectRow> FourRows() {
  return {{"String.U.A", "\"A\"", {{kDe, "\"a\""}}},
          {"String.U.B", "\"B\"", {{kDe, "\"b\""}}},
          {"String.U.C", "\"C\"", {{kDe, "\"c\""}}},
          {"String.U.D", "\"D\"", {{kDe, "\"d\""}}}};
}

TEST(Conversion, OutputFileNames) {
  // Just the last extension of the file name is replaced: "Sample.tar.lpj" keeps ".tar", and the
  // dot in the folder "App.Data" is not taken for an extension. A name without one gets ".qdx"
  // added, and UTF-8 bytes pass through unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/p/Sample.lpj", "/p/Sample.qdx"},       {"/p/Sample", "/p/Sample.qdx"},
      {"/p/App.Data/Sample", "/p/App.Data/Sample.qdx"}, {"Sample.tar.lpj", "Sample.tar.qdx"},
      {"/p/\xc3\xa9t\xc3\xa9.lpj", "/p/\xc3\xa9t\xc3\xa9.qdx"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(OutputFileName(in), out);
}

TEST(Conversion, EventsTasksAndProgressOfACompleteRun) {
  // The fixture writes a DRC file when its second argument is not empty, which brings the DRC
  // loading task into play. The two target languages and the native one make the three entries
  // expected in the dictionary, while the event counts just the two targets.
  ConversionFixture f(ProjectXml({kDe, "fr_FR"}, FourRows()), "#define U_A 1\n");
  RecordingProgress progress;
  // The log may already hold events from earlier conversions, so its size is taken first and just
  // the later ones are compared.
  size_t before = EventCount();
  ASSERT_TRUE(f.Convert(0, true, false, &progress));
  EXPECT_EQ(EventsSince(before),
            (std::vector<std::string>{"Info: Creating output file " + f.output(),
                                      "Info: Writing 2 language(s) to file.", "Info: Done writing."}));
  EXPECT_EQ(progress.tasks,
            (std::vector<std::string>{"Starting...", "Loading lpj file...", "Loading drc file...",
                                      "Writing languages...", "Writing translations...", "Finishing..."}));
  // One position per row, as far into the text as the row stands, then 100.
  ASSERT_EQ(progress.positions.size(), 5u);
  // Equal neighbours also pass as sorted, so this rules out a step back, not a pause.
  EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
  EXPECT_GT(progress.positions[0], 0);
  // The fourth position belongs to the last row. It stays under 100 because the closing tags are
  // still to be read; 100 is kept for the end.
  EXPECT_LT(progress.positions[3], 100);
  EXPECT_EQ(progress.positions.back(), 100);
  EXPECT_EQ(progress.calls.back(), "finished");
  EXPECT_EQ(std::count(progress.calls.begin(), progress.calls.end(), "percent:100"), 1);
  // The fixture points TMPDIR at this folder for the run, so a temporary file left behind would
  // show here.
  EXPECT_TRUE(ListDir(f.tmp().path()).empty());

  TQdxDictionary d = f.Read();
  EXPECT_EQ(d.Header.Version, 3);
  EXPECT_EQ(d.Header.ByteOrder, 1);
  EXPECT_EQ(d.Header.ContextMode, 1);
  EXPECT_EQ(d.Languages.size(), 3u);
  EXPECT_EQ(d.Rows.size(), 4u);
}

// The progress goes by the share of the text read when each row is reached
// (the number of rows is known only at the end): rows of equal length
// advance it in equal steps.
TEST(Conversion, RowsAdvanceTheProgressByTheTextRead) {
  auto rows = FourRows();
  rows.pop_back();
  ConversionFixture f(ProjectXml({kDe}, rows));
  RecordingProgress progress;
  ASSERT_TRUE(f.Convert(0, true, false, &progress));
  ASSERT_EQ(progress.positions.size(), 4u);
  EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
  // Three rows give positions 0 to 2 and the closing 100 gives the fourth, so index 2 is the last
  // row.
  EXPECT_LT(progress.positions[2], 100);
  EXPECT_EQ(progress.positions.back(), 100);
}

TEST(Conversion, NoTargetEndsAtOneHundred) {
  // Neither languages nor rows are given, and the scanner is one the engine has no match for. This
  // must still succeed and write a dictionary rather than fail.
  ConversionFixture f(ProjectXml({}, {}, "{unknown}"));
  RecordingProgress progress;
  size_t before = EventCount();
  ASSERT_TRUE(f.Convert(0, true, false, &progress));
  // With no row to report, the closing 100 is the sole position, so a progress display still
  // reaches its end.
  EXPECT_EQ(progress.positions, std::vector<int>{100});
  EXPECT_EQ(progress.Tag(), 0);
  EXPECT_EQ(EventsSince(before).size(), 3u);
  EXPECT_EQ(f.Read().Languages.size(), 1u);  // the native entry only
}

// Cancels at the n-th poll of Cancelled.
struct CancelCase {
  std::string where;
  // Gets the calls recorded so far and returns true to cancel, which ties a cancel to a stage of
  // the run instead of to a time.
  std::function<bool(const std::vector<std::string>&)> when;
  bool started;  // SetFinished is called
};

TEST(Conversion, ACancelPostsNothing) {
  auto afterTask = [](const std::string& task) {
    // The task is captured by value because the returned function outlives the parameter. It turns
    // true at the first poll after the task was announced and stays true, as calls are not
    // removed.
    return [task](const std::vector<std::string>& calls) {
      return std::find(calls.begin(), calls.end(), "task:" + task) != calls.end();
    };
  };
  const std::vector<CancelCase> cases = {
      {"before the start", [](const auto&) { return true; }, false},
      {"while loading", afterTask("Loading lpj file..."), true},
      {"while the DRC file loads", afterTask("Loading drc file..."), true},
      {"while writing languages", afterTask("Writing languages..."), true},
      {"before the rows", afterTask("Writing translations..."), true},
      {"in the row loop", [](const auto& calls) {  // after the second row's position
         // Testing for exactly two positions is enough: RecordingProgress remembers a cancel, so
         // later polls agree even if the count moved on. The driver has to poll between the second
         // and third row for this to hit.
         return std::count_if(calls.begin(), calls.end(),
                              [](const std::string& call) { return call.rfind("position:", 0) == 0; }) == 2;
       }, true},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.where);
    ConversionFixture f(ProjectXml({kDe}, FourRows()), "#define U_A 1\n");
    const std::string old = "an older dictionary";
    // A dictionary from an earlier run stands at the output path. A cancelled conversion must
    // leave it byte for byte, so output may replace it only once complete.
    WriteFile(f.output(), old);
    RecordingProgress progress;
    progress.cancel_when = c.when;
    size_t before = EventCount();
    EXPECT_FALSE(f.Convert(0, true, false, &progress));
    EXPECT_EQ(ReadFile(f.output()), old);
    EXPECT_TRUE(ListDir(f.tmp().path()).empty());
    // A cancel before the start returns without SetFinished; a cancel at a later stage must still
    // call it.
    EXPECT_EQ(progress.finished_, c.started);
    std::vector<std::string> events = EventsSince(before);
    // Neither closing event may appear, as both would report on a dictionary that was not posted.
    EXPECT_EQ(std::find(events.begin(), events.end(), "Info: Done writing."), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), "Info: Skipped writing of 1 rows with no translations."),
              events.end());
  }
}

struct ErrorCase {
  std::string what;
  std::string xml;
  std::string message;  // a part of the error message
};

// The project with every element `name` renamed (names match exactly, so a
// capital letter hides it).
std::string Rename(std::string xml, const std::string& name, const std::string& to) {
  // Handles the opening and closing tag in turn, keeping what stands before the name: for "code"
  // and "Code", "</code>" has 7 characters, 7 - 1 - 4 = 2 keeps "</", and the result is "</Code>".
  // Tags with attributes are not matched. The search restarts from the beginning after each
  // replacement, so `to` must differ from `name` or the loop would not end.
  for (const std::string& tag : {"<" + name + ">", "</" + name + ">"}) {
    std::string replacement = tag.substr(0, tag.size() - 1 - name.size()) + to + ">";
    for (size_t at; (at = xml.find(tag)) != std::string::npos;) xml.replace(at, tag.size(), replacement);
  }
  return xml;
}

TEST(Conversion, ErrorsNameTheCulpritAndPostNothing) {
  const std::string ok = ProjectXml({kDe}, FourRows());
  const std::vector<ErrorCase> cases = {
      {"malformed XML", "<project>\n  <languages>\n</project>", "line 3, column"},
      {"unknown language", ProjectXml({"de_DE", "xx_XX"}, FourRows()), "'xx_XX'"},
      {"empty language", ProjectXml({"  "}, FourRows()), "empty language code"},
      {"no languages", Rename(ok, "languages", "Languages"), "\"languages\""},
      {"no targets", Rename(ok, "targets", "Targets"), "\"targets\""},
      {"no native_encoding", Rename(ok, "native_encoding", "Native_encoding"), "\"native_encoding\""},
      {"no code", Rename(ok, "code", "Code"), "\"code\""},
      {"no stringdata", Rename(ok, "stringdata", "StringData"), "\"stringdata\""},
      {"no native", Rename(ok, "native", "Native"), "'String.U.A'"},
      {"text too long", ProjectXml({kDe}, {{"String.U.Long", "\"A\"", {{kDe, std::string(70000, 'x')}}}}),
       "'String.U.Long'"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    ConversionFixture f(c.xml);
    const std::string old = "an older dictionary";
    WriteFile(f.output(), old);
    RecordingProgress progress;
    try {
      f.Convert(0, true, false, &progress);
      // This records a failure and by default does not throw, so the handler below does not
      // mistake it for the expected error.
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(f.output()), old);
    EXPECT_TRUE(ListDir(f.tmp().path()).empty());
    // A failing run also has to report its end, or whoever waits on the progress object would wait
    // on.
    EXPECT_TRUE(progress.finished_);
  }
}

TEST(Conversion, AMissingProjectFileIsAnErrorNamingIt) {
  TempDir dir;
  RecordingProgress progress;
  try {
    // The driver is called directly because the fixture always writes a project file.
    ConvertProject(dir / "None.lpj", "", 0, true, false, &progress);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find(dir / "None.lpj"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(progress.finished_);
  EXPECT_TRUE(ListDir(dir.path()).empty());
}

TEST(Conversion, AnUnreadableDrcFileIsAnErrorNamingIt) {
  ConversionFixture f(ProjectXml({kDe}, FourRows()));
  try {
    // The path is given but no such file exists, which must be an error and not be treated like an
    // empty path. A null progress object is allowed.
    ConvertProject(f.project(), f.dir() / "none.drc", 0, true, false, nullptr);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("none.drc"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(FileExists(f.output()));
}

TEST(Conversion, PostedFileTakesNormalPermissionsOrKeepsTheOldOnes) {
  ConversionFixture f(ProjectXml({kDe}, FourRows()));
  // The mask is fixed so that the expected mode does not depend on the environment: 0666 without
  // the bits of 022 is 0644. A file made with private temporary permissions and then moved into
  // place would fail this.
  mode_t old = umask(022);
  ASSERT_TRUE(f.Convert());
  struct stat st{};
  ASSERT_EQ(stat(f.output().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  // 0640 differs from what the mask would give, so the second run shows that the mode of the
  // replaced file is carried over.
  chmod(f.output().c_str(), 0640);
  ASSERT_TRUE(f.Convert());
  ASSERT_EQ(stat(f.output().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  umask(old);
}

}  // namespace

namespace {

TEST(Conversion, SourceDateEpochMakesTheOutputReproducible) {
  ConversionFixture f(ProjectXml({kDe}, FourRows()));
  ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");  // 2023-11-14 22:13:20 UTC
  ASSERT_TRUE(f.Convert());
  std::string first = ReadFile(f.output());
  ASSERT_TRUE(f.Convert());
  EXPECT_EQ(ReadFile(f.output()), first);
  TQdxDictionary d = f.Read();
  // The fields run day, month, year, hour, minute, second. They are in UTC, so the local time zone
  // must not shift them.
  EXPECT_EQ(*d.Info->TimeStamp, (TQdxTimeStamp{14, 11, 2023, 22, 13, 20}));
}

}  // namespace
