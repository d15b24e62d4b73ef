#include "engine/sections.h"

namespace lpj {

void WriteLanguageSection(const TXmlDocument&, TKvWriteableQDXFile&, TLanguageList&, TConversionProgress*) {}

}  // namespace lpj
