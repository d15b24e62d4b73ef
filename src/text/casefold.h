// Case-blind comparison: full Unicode case folding, then exact comparison.
// Locale independent, so every machine orders and matches keys alike.
#pragma once

#include <string>
#include <string_view>

namespace lpj {

std::u16string FoldCase(std::u16string_view text);

// <0, 0, >0 by the folded code units.
int CompareFolded(std::u16string_view a, std::u16string_view b);
bool SameFolded(std::u16string_view a, std::u16string_view b);

}  // namespace lpj
