// The accelerator check: a menu item or button keeps its keyboard shortcut.
#pragma once

#include <cstddef>
#include <string_view>

#include "check/check_messages.h"

namespace lpj {

// Marks are "&" before a character that is neither "&" nor white space;
// "&&" is a literal ampersand, and "Tom & Jerry" holds none.
size_t CountAcceleratorMarks(std::string_view utf8);
TCheckMessages CheckAccelerators(size_t nativeMarks, size_t translationMarks);

}  // namespace lpj
