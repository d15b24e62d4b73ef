#include "engine/convert.h"

#include <memory>

#include "text/name_value_list.h"
#include "engine/sections.h"
#include "log/events.h"
#include "project/drc_parser.h"
#include "project/xml.h"
#include "qdx/writer.h"
#include "text/utf.h"

namespace lpj {
namespace {

bool IsCancelled(TConversionProgress* progress) { return progress && progress->Cancelled(); }

void ShowTask(TConversionProgress* progress, const char16_t* text) {
  if (progress) progress->SetTaskDescription(text);
}

void LogInfo(const std::string& utf8) { EventLog().AddEvent(TLxEventKind::Info, Utf8ToWide(utf8)); }

// Calls SetFinished(true) when the conversion ends, however it ends.
class FinishOnExit {
 public:
  explicit FinishOnExit(TConversionProgress* progress) : progress_(progress) {}
  ~FinishOnExit() {
    if (progress_) progress_->SetFinished(true);
  }

 private:
  TConversionProgress* progress_;
};

}  // namespace

std::string OutputFileName(const std::string& projectFile) {
  size_t nameStart = projectFile.rfind('/');
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  size_t dot = projectFile.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return projectFile + ".qdx";
  return projectFile.substr(0, dot) + ".qdx";
}

bool ConvertProject(const std::string& projectFile, const std::string& drcFile, uint8_t characterSet,
                    bool contextSensitive, bool preprocess, TConversionProgress* progress) {
  if (IsCancelled(progress)) return false;
  ShowTask(progress, u"Starting...");

  // Owned objects, freed in this order (reverse of declaration) whatever
  // happens; then the progress object hears that the run is over.
  FinishOnExit finish(progress);
  TLanguageList languages;
  TDRCParser drc(drcFile);
  TKvWriteableQDXFile writer;
  TXmlDocument document;

  if (IsCancelled(progress)) return false;
  ShowTask(progress, u"Loading lpj file...");
  LoadDocument(document, projectFile);

  if (!drcFile.empty()) {
    if (IsCancelled(progress)) return false;
    ShowTask(progress, u"Loading drc file...");
    drc.Parse();
  }

  std::string output = OutputFileName(projectFile);
  LogInfo("Creating output file " + output);
  writer.Open(output, 1, characterSet, contextSensitive ? 1 : 0, 3);

  WriteLanguageSection(document, writer, languages, progress);
  if (!IsCancelled(progress))
    WriteTranslationSection(document, writer, drc, progress, preprocess, contextSensitive, characterSet,
                            languages);
  if (!IsCancelled(progress)) WriteInfoSection(document, writer, progress);

  // A cancelled run posts nothing: the existing dictionary stays as it was.
  if (IsCancelled(progress)) {
    LogInfo("Conversion cancelled; " + output + " was not changed.");
    return false;
  }
  writer.Post();
  LogInfo("Done writing.");
  return true;
}

}  // namespace lpj
