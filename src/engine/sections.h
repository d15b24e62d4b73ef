// The three section builders a conversion runs, in this order.
//
// WriteTranslationSection checks the written translations when `checkAt`
// is given: the result gets the findings, each at the line and column of
// its "lang" element, as `checkAt` (taken when the document was loaded)
// finds them. Only the `checks` selected run; with `dropBroken`, a
// translation with a placeholder error is written empty and its finding is a
// warning "dropped: <message>".
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "text/name_value_list.h"
#include "check/check.h"
#include "engine/progress.h"
#include "engine/result.h"
#include "project/text_positions.h"
#include "project/xml.h"
#include "qdx/writer.h"

namespace lpj {

class TDRCParser;

void WriteLanguageSection(const TXmlDocument& document, TKvWriteableQDXFile& writer, TLanguageList& languages,
                          TConversionProgress* progress);

void WriteTranslationSection(TXmlDocument& document, TKvWriteableQDXFile& writer, const TDRCParser& drc,
                             TConversionProgress* progress, bool preprocess, bool contextSensitive,
                             uint8_t characterSet, const TLanguageList& languages,
                             TConversionResult* result = nullptr, const TTextPositions* checkAt = nullptr,
                             TCheckSelection checks = TCheckSelection::All(), bool dropBroken = false);

void WriteInfoSection(const TXmlDocument& document, TKvWriteableQDXFile& writer, TConversionProgress* progress);

}  // namespace lpj
