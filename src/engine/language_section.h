// Building the dictionary's language records from the project's codes.
#pragma once

#include <memory>
#include <string>

#include "locale/language.h"

namespace lpj {

// The record of a project language, from the locale table. Raises an error
// naming the code when the table does not know it (an empty code included).
std::unique_ptr<TKvLanguage> LanguageFromCode(const std::string& code);

// "ENGLISH" -> "English": ASCII letters lower case, the first one upper case,
// blanks and control characters around removed.
std::string CapitalizeName(const std::string& name);

}  // namespace lpj
