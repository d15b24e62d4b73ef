// The findings of a run in the desktop program's event log.
#pragma once

#include "engine/result.h"

namespace lpj {

// A Warning event per finding (FindingLogText), then an Info event
// "Checked <N> translations: <E> errors, <W> warnings".
void LogFindings(const TConversionResult& result);

}  // namespace lpj
