// An ordered list of name=value entries. The conversion's language list is
// one: the project's language codes, in project order, with empty values.
#pragma once

#include <string>
#include <vector>

namespace lpj {

class TNameValueList {
 public:
  struct Entry {
    std::u16string Name;
    std::u16string Value;
  };

  void Add(const std::u16string& name, const std::u16string& value = {}) { entries_.push_back({name, value}); }

  int Count() const { return static_cast<int>(entries_.size()); }
  const Entry& operator[](int index) const { return entries_[index]; }
  Entry& operator[](int index) { return entries_[index]; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

using TLanguageList = TNameValueList;

}  // namespace lpj
