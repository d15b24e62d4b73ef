// The single checks behind CheckTranslation. Each compares a native text
// with its translation, both decoded to code points, and returns its
// messages: none when the two agree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lpj {

using TCheckMessages = std::vector<std::string>;

TCheckMessages CheckPlaceholders(std::u32string_view native, std::u32string_view translation);
TCheckMessages CheckAccelerators(std::u32string_view native, std::u32string_view translation);
TCheckMessages CheckWhitespace(std::u32string_view native, std::u32string_view translation);
TCheckMessages CheckPunctuation(std::u32string_view native, std::u32string_view translation,
                                std::string_view languageCode);

}  // namespace lpj
