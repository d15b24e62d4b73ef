// The product folder and the custom language list (settings/customlangs.xml),
// read at start-up and kept until the program ends. Nothing else reads it.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace lpj {

// The first absolute entry of $XDG_DATA_DIRS (else /usr/local/share)
// followed by "/Lexora/".
std::u16string CommonProductFolder();
// CommonProductFolder followed by "settings/customlangs.xml".
std::u16string CustomLanguagesFileName();

// The custom language list; nullptr outside InitCustomLanguages ..
// DoneCustomLanguages. Its root element is "custom_languages".
pugi::xml_document* CustomLanguages();

// Loads customlangs.xml into CustomLanguages when the file exists. A file
// that cannot be read or parsed leaves the list as it was. Never throws.
void LoadCustomLanguages();

// Start-up: creates the empty list, creates the "settings" folder when it is
// missing (that level only; failures are ignored) and loads the file.
void InitCustomLanguages();
// Program end: destroys the list.
void DoneCustomLanguages();

// InitCustomLanguages for the lifetime of the object.
class TCustomLanguagesScope {
 public:
  TCustomLanguagesScope() { InitCustomLanguages(); }
  ~TCustomLanguagesScope() { DoneCustomLanguages(); }
  TCustomLanguagesScope(const TCustomLanguagesScope&) = delete;
  TCustomLanguagesScope& operator=(const TCustomLanguagesScope&) = delete;
};

}  // namespace lpj
