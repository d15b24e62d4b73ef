// What a single check says when a native text and a translation disagree:
// its messages, none when the two agree. Each check reads what it compares
// from a text once (a native text serves all its translations) and then
// compares a native text's reading with a translation's; the readings take
// UTF-8 and look only at the bytes they need, ill-formed bytes counting as
// U+FFFD.
#pragma once

#include <string>
#include <vector>

namespace lpj {

using TCheckMessages = std::vector<std::string>;

}  // namespace lpj
