// The conversion that reads the project's text a piece at a time
// (TProjectPieces) instead of loading one document of the whole project:
// each row is read into a value as its piece is parsed and written at once,
// so that only one piece is held as a document.
//
// It takes the project's structure as the document reading does (the first
// "languages", "native_encoding", "targets" and "infos" under the root
// element, every "target" of those targets, the first "stringdata" of each,
// every "row" in it, nested rows too) as long as the shape lets a piece be
// read on its own. A first "languages" or "native_encoding" that stands
// after a row to be written is found by reading the pieces once more, up to
// it, when that row is reached. Where the shape does not let a piece be read
// on its own, the conversion gives up before anything is logged or posted,
// and the document reading converts the project:
//
//   - a "languages", "native_encoding", "infos", "targets", "target" or
//     "stringdata" element inside a row, or a first "languages",
//     "native_encoding" or "infos" with any of those or a row inside it;
//   - a target inside a target of the first "targets";
//   - a piece that is not well-formed XML, or elements still open at the
//     end of the text;
//   - more than 64 KiB of start tags open around the rows (each piece
//     would repeat them);
//   - any error: the document reading raises it with its own message and
//     position, after the same events.
#pragma once

#include <cstddef>

#include "engine/convert.h"
#include "engine/progress.h"
#include "engine/result.h"

namespace lpj {

// A piece holds at least this much of the text: small enough that its
// document stays in the processor's cache and is a small part of a large
// project, large enough that the start tags repeated in front of each piece
// cost nothing. (Measured on 85 MB: 1 MiB pieces peak at 25.0 MB, 256 KiB
// at 22.2 MB, 64 KiB at 21.4 MB, in the same time.)
inline constexpr size_t kPieceSize = size_t{1} << 16;

// Converts as Convert does after CheckRunFiles; false when the project is
// left to the document reading (nothing was logged, written or posted).
bool ConvertInPieces(const TConversionRequest& request, TConversionProgress& progress, TConversionResult& result,
                     size_t pieceSize = kPieceSize);

}  // namespace lpj
