#include "engine/written_keys.h"

#include <cstring>

#include "text/utf.h"

namespace lpj {

std::string_view TWrittenKeys::Store(std::string_view bytes) {
  char* at;
  if (bytes.size() > kBlockSize / 4) {
    large_.push_back(std::make_unique<char[]>(bytes.size()));
    at = large_.back().get();
  } else {
    if (blocks_.empty() || bytes.size() > kBlockSize - used_) {
      blocks_.push_back(std::make_unique<char[]>(kBlockSize));
      used_ = 0;
    }
    at = blocks_.back().get() + used_;
    used_ += bytes.size();
  }
  if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
  return {at, bytes.size()};
}

bool TWrittenKeys::Insert(std::u16string_view foldedKey) {
  utf8_ = WideToUtf8(foldedKey);
  if (keys_.count(utf8_)) return false;
  keys_.insert(Store(utf8_));
  return true;
}

}  // namespace lpj
