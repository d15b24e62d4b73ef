// Conversions of small projects for the engine tests: a project written
// from rows, a progress object that records what it is told, and reading the
// written dictionary back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/convert.h"
#include "qdx/reader.h"
#include "test_util.h"

namespace lpj::test {

struct ProjectRow {
  std::string name;
  std::string native;  // as written inside <native>, quotes included
  std::vector<std::pair<std::string, std::string>> langs;  // id, text as written
  std::string attributes = {};  // extra attributes, e.g. componentname="x"
};

// A project with these languages and one target of the given scanner.
std::string ProjectXml(const std::vector<std::string>& languages, const std::vector<ProjectRow>& rows,
                       const std::string& scanner = "{24B4F2FC-A33F-46E2-A77A-39062298923A}",
                       const std::string& nativeCode = "en_US", const std::string& extra = "");

// Records every call; cancels when `cancel_when` says so.
class RecordingProgress : public TConversionProgress {
 public:
  bool Cancelled() override;
  void RequestCancel(bool value) override { cancelled_ = value; }
  bool Finished() override { return finished_; }
  void SetFinished(bool value) override;
  int Position() override { return position_; }
  void SetPosition(int value) override;
  void SetPercentText(const std::u16string& text) override;
  void SetTaskDescription(const std::u16string& text) override;
  int Tag() override { return tag_; }
  void SetTag(int value) override { tag_ = value; }

  // Called on every poll of Cancelled with the calls so far; true cancels.
  std::function<bool(const std::vector<std::string>&)> cancel_when;
  std::vector<std::string> calls;  // "task:...", "position:N", "percent:...", "finished", "cancelled?"
  std::vector<std::string> tasks;
  std::vector<int> positions;
  bool finished_ = false;

 private:
  bool cancelled_ = false;
  int position_ = 0;
  int tag_ = 0;
};

// A folder with the project written as "Project.lpj" (and a DRC file when
// given), the conversion run, and the dictionary read back.
class ConversionFixture {
 public:
  explicit ConversionFixture(const std::string& projectXml, const std::string& drc = "");
  bool Convert(uint8_t characterSet = 0, bool contextSensitive = true, bool preprocess = false,
               TConversionProgress* progress = nullptr);
  TQdxDictionary Read() const { return TQdxDictionary::FromFile(output()); }
  std::string project() const { return dir_ / "Project.lpj"; }
  std::string output() const { return dir_ / "Project.qdx"; }
  std::string drc() const { return drc_; }
  const TempDir& dir() const { return dir_; }
  const TempDir& tmp() const { return tmp_; }

 private:
  TempDir dir_;
  TempDir tmp_;  // $TMPDIR during the conversion: must stay empty
  std::string drc_;
};

// A stored text as UTF-8: UTF-16 units converted, bytes of a code page
// (codePage > 0) converted, UTF-8 bytes as they are.
std::string Utf8Of(const TQdxText& text, int codePage = 0);
// The events added to the log after `from` (its size before), as "Kind: text".
std::vector<std::string> EventsSince(size_t from);
size_t EventCount();

}  // namespace lpj::test
