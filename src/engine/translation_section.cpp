#include "engine/sections.h"

namespace lpj {

void WriteTranslationSection(TXmlDocument&, TKvWriteableQDXFile&, const TDRCParser&, TConversionProgress*, bool,
                             bool, uint8_t, const TLanguageList&) {}

}  // namespace lpj
