// Converts a project both ways, the engine's and the document-based
// reference (reference_convert.h), with and without the checks, and requires
// the same outcome: dictionary bytes, result and counts, findings with their
// positions, error type and message, files left and events logged.
#include <string>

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
  for (bool check : {false, true}) {
    request.Check = check;
    const TConversionOutcome reference = RunConversion(ReferenceConvert, request);
    const TConversionOutcome engine = RunConversion(Convert, request);
    if (reference.Threw && !reference.ClearError)
      ReportUnexpected(reference.ErrorType.c_str(), reference.Error.c_str());
    const std::string difference = OutcomeDifference(engine, reference);
    if (!difference.empty()) ReportUnexpected("difference from the reference conversion", difference.c_str());
  }
}

}  // namespace lpj::fuzz
