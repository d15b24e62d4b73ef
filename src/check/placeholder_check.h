// The placeholder check: the translation must pass the application's
// formatting the same arguments, of the same types, as the native text.
#pragma once

#include <string_view>

#include "check/check_messages.h"
#include "check/placeholders.h"

namespace lpj {

// Sets `placeholders` to those of the text.
void ReadPlaceholders(std::string_view utf8, TPlaceholders& placeholders);
TCheckMessages CheckPlaceholders(const TPlaceholders& native, const TPlaceholders& translation);

}  // namespace lpj
