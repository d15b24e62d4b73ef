// The info block: the project's descriptions and the time stamp.
#pragma once

#include <string>

#include "project/xml.h"

namespace lpj {

// The texts of the "info" elements of kind "description", in document order,
// separated by U+0014, with blanks and control characters around removed.
std::u16string CollectDescriptions(TXmlElement infos);

}  // namespace lpj
