// The document-based conversion, kept as the reference that the engine's
// conversion is held against (the tests and the differential fuzz target):
// the whole project loaded into one XML document, then the language,
// translation and information sections written from it, in that order.
#pragma once

#include "engine/convert.h"

namespace lpj {

// The same contract as Convert (engine/convert.h).
TConversionResult ReferenceConvert(const TConversionRequest& request, TConversionProgress* progress);

}  // namespace lpj
