// Counting the LF bytes of a text, as line and column counts need.
#pragma once

#include <cstddef>
#include <string_view>

namespace lpj {

// The LF bytes of `text`; sixteen at a time where SSE2 is at hand.
size_t CountLineFeeds(std::string_view text);

}  // namespace lpj
