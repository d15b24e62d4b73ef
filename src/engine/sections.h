// The three section builders a conversion runs, in this order.
#pragma once

#include <cstdint>

#include "text/name_value_list.h"
#include "engine/progress.h"
#include "engine/result.h"
#include "project/xml.h"
#include "qdx/writer.h"

namespace lpj {

class TDRCParser;

void WriteLanguageSection(const TXmlDocument& document, TKvWriteableQDXFile& writer, TLanguageList& languages,
                          TConversionProgress* progress);

void WriteTranslationSection(TXmlDocument& document, TKvWriteableQDXFile& writer, const TDRCParser& drc,
                             TConversionProgress* progress, bool preprocess, bool contextSensitive,
                             uint8_t characterSet, const TLanguageList& languages,
                             TConversionResult* result = nullptr);

void WriteInfoSection(const TXmlDocument& document, TKvWriteableQDXFile& writer, TConversionProgress* progress);

}  // namespace lpj
