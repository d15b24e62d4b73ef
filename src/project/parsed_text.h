// The text a project file is parsed from: UTF-8, whatever the file's
// encoding. Every element's offset and every position counts in this text.
#pragma once

#include <string>

#include "project/parse_buffer.h"

namespace lpj {

// The file's bytes as UTF-8 for the parser. UTF-8 stays as it is (the same
// buffer); UTF-16 and UTF-32, told by a byte order mark or by how "<"
// starts the file, are decoded as pugixml decodes them (a surrogate that
// is not part of a pair and bytes short of a unit are left out; a byte order
// mark becomes the UTF-8 one); a legacy encoding that the XML declaration
// names (windows-1252, iso-8859-2, shift_jis, ...) is converted with ICU.
// Raises an error naming the file for an encoding that cannot be read.
TPugiBuffer ParsedText(TPugiBuffer bytes, const std::string& fileName);

}  // namespace lpj
