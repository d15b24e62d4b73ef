/*
 * Finds entries by name without regard to case, in a linear scan where the first match wins.
 */
#include "text/name_value_list.h"

#include "text/casefold.h"

namespace lpj {

int TNameValueList::IndexOfName(const std::u16string& name) const {
  std::u16string folded = FoldCase(name);
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].Name == name || FoldCase(entries_[i].Name) == folded) return static_cast<int>(i);
  }
  return -1;
}

std::u16string TNameValueList::ValueOf(const std::u16string& name) const {
  int i = IndexOfName(name);
  return i < 0 ? std::u16string() : entries_[i].Value;
}

void TNameValueList::SetValue(const std::u16string& name, const std::u16string& value) {
  int i = IndexOfName(name);
  // An empty value removes the entry; ValueOf then gives the same empty string as for a name never
  // set.
  if (value.empty()) {
    if (i >= 0) entries_.erase(entries_.begin() + i);
  } else if (i >= 0) {
    entries_[i] = {name, value};
  } else {
    entries_.push_back({name, value});
  }
}

}  // namespace lpj
