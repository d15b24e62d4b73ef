// Converts a project both ways, the engine's and the document-based
// reference (reference_convert.h), and in small pieces, without the checks, with all of them and
// with a selection and broken translations dropped, and requires
// the same outcome: dictionary bytes, result and counts, findings with their
// positions, error type and message, files left and events logged.
#include <string>

#include "check/check.h"
#include "conversion_outcome.h"
#include "engine/convert.h"
#include "fuzz_support.h"
#include "project_input.h"
#include "reference_convert.h"
#include "targets.h"

namespace lpj::fuzz {

void FuzzDifferential(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const TProjectInput input = ReadProjectInput(data, size);
  TScratch scratch;
  TConversionRequest request;
  request.ProjectFile =
      scratch.Write("project.lpj", reinterpret_cast<const uint8_t*>(input.Bytes.data()), input.Bytes.size());
  if (input.Drc)
    request.DrcFile = scratch.Write("ids.drc", reinterpret_cast<const uint8_t*>(DrcText().data()), DrcText().size());
  request.CharacterSet = input.CharacterSet;
  request.ContextSensitive = input.ContextSensitive;
  request.Preprocess = input.Preprocess;
  // Without the checks; with all of them; with a selection that the input's
  // bytes pick, and broken translations dropped.
  unsigned sum = 0;
  for (size_t i = 0; i < size; ++i) sum += data[i];
  TCheckSelection some;
  for (unsigned kind = 0; kind <= static_cast<unsigned>(TCheckKind::Language); ++kind)
    if (sum >> kind & 1) some.Add(static_cast<TCheckKind>(kind));
  struct TChecks {
    bool Check;
    TCheckSelection Selection;
    bool DropBroken;
  };
  for (const TChecks& checks :
       {TChecks{false, TCheckSelection::All(), false}, TChecks{true, TCheckSelection::All(), false},
        TChecks{true, some, true}}) {
    request.Check = checks.Check;
    request.Checks = checks.Selection;
    request.DropBroken = checks.DropBroken;
    const TConversionOutcome reference = RunConversion(ReferenceConvert, request);
    const TConversionOutcome engine = RunConversion(Convert, request);
    if (reference.Threw && !reference.ClearError)
      ReportUnexpected(reference.ErrorType.c_str(), reference.Error.c_str());
    const std::string difference = OutcomeDifference(engine, reference);
    if (!difference.empty()) ReportUnexpected("difference from the reference conversion", difference.c_str());
    // In pieces so small that rows and elements straddle many of them.
    const TConversionOutcome pieces = RunConversion(
        [sum](const TConversionRequest& r, TConversionProgress*) { return ConvertInPiecesOf(1 + sum % 300, r); },
        request);
    const std::string piecesDifference = OutcomeDifference(pieces, reference);
    if (!piecesDifference.empty())
      ReportUnexpected("difference from the reference conversion in small pieces", piecesDifference.c_str());
  }
}

}  // namespace lpj::fuzz
