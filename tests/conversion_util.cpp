/*
 * Builds small projects, runs them through the converter and turns what comes out into plain
 * strings that tests can compare. ProjectXml gives the text that a ConversionFixture writes to its
 * own folder; Convert then runs ConvertProject on it, while a RecordingProgress gathers the calls
 * made. Events of successive conversions pile up in one log, so EventCount has to be called before
 * a conversion and its result passed to EventsSince afterwards.
 */
#include "conversion_util.h"


#include "log/events.h"
#include "text/codepage.h"
#include "text/utf.h"

namespace lpj::test {

// Nothing is escaped: names, texts and attributes go in as given, so the caller supplies valid
// XML.
std::string ProjectXml(const std::vector<std::string>& languages, const std::vector<ProjectRow>& rows,
                       const std::string& scanner, const std::string& nativeCode, const std::string& extra) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project>\n";
  xml += "  <native_encoding><code>" + nativeCode + "</code></native_encoding>\n  <languages>\n";
  for (const auto& l : languages) xml += "    <language>" + l + "</language>\n";
  xml += "  </languages>\n" + extra + "  <targets>\n    <target scanner=\"" + scanner + "\">\n      <stringdata>\n";
  for (const auto& r : rows) {
    xml += "        <row name=\"" + r.name + "\"" + (r.attributes.empty() ? "" : " " + r.attributes) + ">";
    xml += "<native>" + r.native + "</native>";
    for (const auto& [id, text] : r.langs) xml += "<lang id=\"" + id + "\">" + text + "</lang>";
    xml += "</row>\n";
  }
  xml += "      </stringdata>\n    </target>\n  </targets>\n</project>\n";
  return xml;
}

bool RecordingProgress::Cancelled() {
  // A cancel sticks: once set, `cancel_when` is not asked again.
  if (!cancelled_ && cancel_when && cancel_when(calls)) cancelled_ = true;
  return cancelled_;
}

void RecordingProgress::SetFinished(bool value) {
  finished_ = value;
  calls.push_back("finished");
}

void RecordingProgress::SetPosition(int value) {
  // Position() reports the value held within 0 to 100, but the lists get it raw: 120 reads back as
  // 100 and is recorded as 120.
  position_ = value < 0 ? 0 : value > 100 ? 100 : value;
  positions.push_back(value);
  calls.push_back("position:" + std::to_string(value));
}

void RecordingProgress::SetPercentText(const std::u16string& text) { calls.push_back("percent:" + WideToUtf8(text)); }

void RecordingProgress::SetTaskDescription(const std::u16string& text) {
  tasks.push_back(WideToUtf8(text));
  calls.push_back("task:" + WideToUtf8(text));
}

ConversionFixture::ConversionFixture(const std::string& projectXml, const std::string& drc) {
  WriteFile(project(), projectXml);
  if (!drc.empty()) {
    drc_ = dir_ / "Project.drc";
    WriteFile(drc_, drc);
  }
}

bool ConversionFixture::Convert(uint8_t characterSet, bool contextSensitive, bool preprocess,
                                TConversionProgress* progress) {
  // TMPDIR is redirected for this call alone, so whatever stays in the folder came from the
  // conversion.
  ScopedEnv tmp("TMPDIR", tmp_.path());
  return ConvertProject(project(), drc_, characterSet, contextSensitive, preprocess, progress);
}

std::string Utf8Of(const TQdxText& text, int codePage) {
  if (text.Wide) return WideToUtf8(text.Units);
  if (codePage > 0) return WideToUtf8(AnsiToWide(text.Bytes, codePage));
  return text.Bytes;
}

size_t EventCount() { return ReadEventXml(EventLog().GetXmlText()).size(); }

std::vector<std::string> EventsSince(size_t from) {
  std::vector<TLxLoggedEvent> all = ReadEventXml(EventLog().GetXmlText());
  std::vector<std::string> events;
  // The earlier size serves as the index of the first new event; with nothing added the result is
  // empty.
  for (size_t i = from; i < all.size(); ++i)
    events.push_back(std::string(EventKindName(all[i].Kind)) + ": " + WideToUtf8(all[i].GeneralDescription));
  return events;
}

}  // namespace lpj::test
