#include "engine/convert.h"

#include <stdexcept>
#include <vector>

#include "engine/piece_conversion.h"
#include "engine/run_files.h"
#include "engine/sections.h"
#include "log/events.h"
#include "project/drc_parser.h"
#include "project/xml.h"
#include "qdx/writer.h"
#include "text/name_value_list.h"

namespace lpj {
namespace {

// Calls SetFinished(true) when the conversion ends, however it ends.
class FinishOnExit {
 public:
  explicit FinishOnExit(TConversionProgress& progress) : progress_(progress) {}
  ~FinishOnExit() { progress_.SetFinished(true); }

 private:
  TConversionProgress& progress_;
};

}  // namespace

std::string OutputFileName(const std::string& projectFile) {
  size_t nameStart = projectFile.rfind('/');
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  size_t dot = projectFile.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return projectFile + ".qdx";
  return projectFile.substr(0, dot) + ".qdx";
}

TConversionResult Convert(const TConversionRequest& request, TConversionProgress* progressOrNull) {
  TConversionProgress& progress = ProgressOrNone(progressOrNull);
  TConversionResult result;
  result.OutputFile = request.OutputFile.empty() ? OutputFileName(request.ProjectFile) : request.OutputFile;
  if (progress.Cancelled()) return result;
  progress.SetTaskDescription(u"Starting...");

  // Owned objects, freed in this order (reverse of declaration) whatever
  // happens; then the progress object hears that the run is over.
  FinishOnExit finish(progress);
  TLanguageList languages;
  TDRCParser drc(request.DrcFile);
  TKvWriteableQDXFile writer;
  TXmlDocument document;
  CheckRunFiles(request);

  // Read a piece at a time where the project's shape allows it; otherwise
  // (or to report an error) as one document.
  if (progress.Cancelled()) return result;
  if (ConvertInPieces(request, progress, result)) return result;

  if (progress.Cancelled()) return result;
  progress.SetTaskDescription(u"Loading lpj file...");
  // The checks' positions are taken from the text as it is read.
  TTextPositions positions;
  LoadDocument(document, request.ProjectFile, request.Check ? &positions : nullptr);

  if (!request.DrcFile.empty()) {
    if (progress.Cancelled()) return result;
    progress.SetTaskDescription(u"Loading drc file...");
    drc.Parse();
  }

  LogEvent(TLxEventKind::Info, "Creating output file " + result.OutputFile);
  writer.Open(result.OutputFile, 1, request.CharacterSet, request.ContextSensitive ? 1 : 0, 3);

  WriteLanguageSection(document, writer, languages, &progress);
  if (!progress.Cancelled())
    WriteTranslationSection(document, writer, drc, &progress, request.Preprocess, request.ContextSensitive,
                            request.CharacterSet, languages, &result, request.Check ? &positions : nullptr,
                            request.Checks, request.DropBroken);
  if (!progress.Cancelled()) WriteInfoSection(document, writer, &progress);

  // A cancelled run posts nothing: the existing dictionary stays as it was.
  if (progress.Cancelled()) {
    LogEvent(TLxEventKind::Info, "Conversion cancelled; " + result.OutputFile + " was not changed.");
    return result;
  }
  writer.Post();
  result.Posted = true;
  LogEvent(TLxEventKind::Info, "Done writing.");
  return result;
}

bool ConvertProject(const std::string& projectFile, const std::string& drcFile, uint8_t characterSet,
                    bool contextSensitive, bool preprocess, TConversionProgress* progress) {
  TConversionRequest request;
  request.ProjectFile = projectFile;
  request.DrcFile = drcFile;
  request.CharacterSet = static_cast<TCharacterSet>(characterSet);
  request.ContextSensitive = contextSensitive;
  request.Preprocess = preprocess;
  return Convert(request, progress).Posted;
}

}  // namespace lpj
