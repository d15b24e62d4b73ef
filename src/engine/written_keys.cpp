/*
 * Converts a folded key to UTF-8 and reports whether it was new.
 */
#include "engine/written_keys.h"

#include "text/utf.h"

namespace lpj {

bool TWrittenKeys::Insert(std::u16string_view foldedKey) {
  utf8_ = WideToUtf8(foldedKey);
  return keys_.Insert(utf8_).second;
}

}  // namespace lpj
