#include "engine/sections.h"

namespace lpj {

void WriteInfoSection(const TXmlDocument&, TKvWriteableQDXFile&, TConversionProgress*) {}

}  // namespace lpj
