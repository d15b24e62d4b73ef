/*
 * Converts a project by loading it whole and writing its three sections through one writer, or
 * first tries the piecewise conversion with a given piece size and falls back to the
 * whole-document route when that declines. Cancellation is polled between the steps, and the
 * output is posted as the last one, so a run that is cancelled or throws ends before Posted is
 * set.
 */
#include "reference_convert.h"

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

TConversionResult ReferenceConvert(const TConversionRequest& request, TConversionProgress* progressOrNull) {
  TConversionProgress& progress = ProgressOrNone(progressOrNull);
  TConversionResult result;
  result.OutputFile = request.OutputFile.empty() ? OutputFileName(request.ProjectFile) : request.OutputFile;
  if (progress.Cancelled()) return result;
  progress.SetTaskDescription(u"Starting...");

  // Made after the first cancel check, so a run cancelled before it starts does not report that it
  // finished; from here on each return or exception does. It is declared before the writer and the
  // document, so both are destroyed before SetFinished(true) is called.
  FinishOnExit finish(progress);
  TLanguageList languages;
  TDRCParser drc(request.DrcFile);
  TKvWriteableQDXFile writer;
  TXmlDocument document;
  CheckRunFiles(request);

  if (progress.Cancelled()) return result;
  progress.SetTaskDescription(u"Loading lpj file...");
  TTextPositions positions;
  LoadDocument(document, request.ProjectFile, request.Check ? &positions : nullptr);

  if (!request.DrcFile.empty()) {
    if (progress.Cancelled()) return result;
    progress.SetTaskDescription(u"Loading drc file...");
    drc.Parse();
  }

  LogEvent(TLxEventKind::Info, "Creating output file " + result.OutputFile);
  writer.Open(result.OutputFile, 1, request.CharacterSet, request.ContextSensitive ? 1 : 0, 3);

  // The language list is empty until this call and is handed to the translation section next, so
  // the two cannot change places.
  WriteLanguageSection(document, writer, languages, &progress);
  if (!progress.Cancelled())
    WriteTranslationSection(document, writer, drc, &progress, request.Preprocess, request.ContextSensitive,
                            request.CharacterSet, languages, &result, request.Check ? &positions : nullptr,
                            request.Checks, request.DropBroken);
  if (!progress.Cancelled()) WriteInfoSection(document, writer, &progress);

  // A cancel inside a section can leave it half written; this check stands between that and Post.
  if (progress.Cancelled()) {
    LogEvent(TLxEventKind::Info, "Conversion cancelled; " + result.OutputFile + " was not changed.");
    return result;
  }
  writer.Post();
  result.Posted = true;
  LogEvent(TLxEventKind::Info, "Done writing.");
  return result;
}

TConversionResult ConvertInPiecesOf(size_t pieceSize, const TConversionRequest& request, bool* inPieces) {
  TConversionResult result;
  result.OutputFile = request.OutputFile.empty() ? OutputFileName(request.ProjectFile) : request.OutputFile;
  CheckRunFiles(request);
  const bool pieces = ConvertInPieces(request, ProgressOrNone(nullptr), result, pieceSize);
  if (inPieces) *inPieces = pieces;
  // When the pieces decline, the result prepared above is dropped and the reference starts afresh
  // with its own, checking the files again.
  return pieces ? result : ReferenceConvert(request, nullptr);
}

}  // namespace lpj
