// The document-based conversion, kept as the reference that the engine's
// conversion is held against (the tests and the differential fuzz target):
// the whole project loaded into one XML document, then the language,
// translation and information sections written from it, in that order.
#pragma once

#include "engine/convert.h"

namespace lpj {

// The same contract as Convert (engine/convert.h).
TConversionResult ReferenceConvert(const TConversionRequest& request, TConversionProgress* progress);

// The piece reading in pieces of `pieceSize` bytes (small enough, every cut
// between rows is met, with elements open across many pieces); a project
// it leaves to the document reading is converted by the reference.
// `inPieces`, when given, is set to whether the pieces did it.
TConversionResult ConvertInPiecesOf(size_t pieceSize, const TConversionRequest& request, bool* inPieces = nullptr);

}  // namespace lpj
