#include "text/message_text.h"

namespace lpj {

std::string ForMessage(std::string_view utf8, size_t limit) {
  if (utf8.size() <= limit) return std::string(utf8);
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return std::string(utf8.substr(0, cut)) + "... (" + std::to_string(utf8.size()) + " bytes)";
}

}  // namespace lpj
