#include "locale/custom_languages.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "text/utf.h"

namespace lpj {
namespace {

std::unique_ptr<pugi::xml_document> customLanguages;

// The product folder as the bytes the file system uses.
std::string ProductFolder() {
  std::string base = "/usr/local/share";
  if (const char* dirs = std::getenv("XDG_DATA_DIRS")) {
    std::string_view rest(dirs);
    while (!rest.empty()) {
      size_t end = rest.find(':');
      std::string_view entry = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      if (!entry.empty() && entry.front() == '/') {  // relative entries are invalid
        base = entry;
        break;
      }
    }
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base == "/") base.clear();
  return base + "/Lexora/";
}

std::filesystem::path SettingsFolder() { return ProductFolder() + "settings/"; }
std::filesystem::path FileName() { return SettingsFolder() / "customlangs.xml"; }

std::unique_ptr<pugi::xml_document> EmptyList() {
  auto document = std::make_unique<pugi::xml_document>();
  document->append_child("custom_languages");
  return document;
}

}  // namespace

std::u16string CommonProductFolder() { return Utf8ToWide(ProductFolder()); }

std::u16string CustomLanguagesFileName() { return Utf8ToWide(FileName().string()); }

pugi::xml_document* CustomLanguages() { return customLanguages.get(); }

void LoadCustomLanguages() {
  if (!customLanguages) return;
  std::error_code error;
  // Only a regular file: pugixml takes the size of a folder opened as a file
  // for the length of a file and asks for an impossible buffer.
  if (!std::filesystem::is_regular_file(FileName(), error)) return;
  auto document = std::make_unique<pugi::xml_document>();
  if (document->load_file(FileName().c_str())) customLanguages = std::move(document);
}

void InitCustomLanguages() {
  customLanguages = EmptyList();
  std::error_code error;
  std::filesystem::path folder = SettingsFolder();
  if (!std::filesystem::is_directory(folder, error))
    std::filesystem::create_directory(folder, error);  // a failure is ignored
  LoadCustomLanguages();
}

void DoneCustomLanguages() { customLanguages.reset(); }

}  // namespace lpj
