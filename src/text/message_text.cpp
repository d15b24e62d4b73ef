/*
 * Shortens and escapes input text for use inside error messages, and adapts sentences to follow
 * other words.
 */
#include "text/message_text.h"

#include "text/line_escape.h"

namespace lpj {

std::string ForMessage(std::string_view utf8, size_t limit) {
  if (utf8.size() <= limit) return EscapeForLine(utf8);
  // Cutting precedes escaping, so no escape is split, though the result may exceed the limit. With
  // limit 4, "abcéx" (6 bytes) backs up to 3: "abc... (6 bytes)".
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return EscapeForLine(utf8.substr(0, cut)) + "... (" + std::to_string(utf8.size()) + " bytes)";
}

std::string LowerFirst(std::string_view sentence) {
  std::string clause(sentence);
  if (!clause.empty() && clause[0] >= 'A' && clause[0] <= 'Z') clause[0] = static_cast<char>(clause[0] + 32);
  return clause;
}

}  // namespace lpj
