// The two small lists that carry one translation row to the writer: byte
// strings (code-page bytes or UTF-8) or UTF-16 strings, each with an integer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lpj {

template <typename String>
class TKvBasicStringList {
 public:
  struct Item {
    String Text;
    int32_t Value = 0;
  };

  TKvBasicStringList() = default;
  virtual ~TKvBasicStringList() = default;

  int Add(const String& s) { return AddWithValue(s, 0); }
  int Add(String&& s) { return AddWithValue(std::move(s), 0); }
  // Appends the pair; returns the index it was appended at (before a re-sort
  // of a sorted list).
  int AddWithValue(const String& s, int32_t value) { return AddWithValue(String(s), value); }
  int AddWithValue(String&& s, int32_t value);
  const String& Get(int index) const;
  // Replaces the text of item `index`; a sorted list is sorted again.
  void Put(int index, String s);
  int32_t GetValue(int index) const;
  void Clear();
  // Empties the list and keeps its items, whose texts keep their room for
  // AddSlot.
  void Reuse() { count_ = 0; }
  // Appends an item of value 0 and returns its text for the caller to fill
  // in place: after Reuse, a text whose room is kept and whose characters
  // are left over. Not for a sorted list.
  String& AddSlot();
  void Sort();
  void Assign(const TKvBasicStringList& source);
  void Exchange(int a, int b);
  void SetCapacity(int capacity);

  int Count() const { return count_; }
  int Capacity() const { return static_cast<int>(items_.size()); }
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);

 protected:
  // <0, 0, >0; each list orders its own way.
  virtual int Compare(const String& a, const String& b) const = 0;

 private:
  void Grow();
  void CheckIndex(int index) const;
  void QuickSort(int left, int right);

  std::vector<Item> items_;  // Capacity() slots, Count() in use
  int count_ = 0;
  bool sorted_ = false;
};

// Orders case-blind (full case folding of the text read in the ANSI code page).
class TKvStringList : public TKvBasicStringList<std::string> {
 protected:
  int Compare(const std::string& a, const std::string& b) const override;
};

// Orders by the root locale's collation.
class TKvWideStringList : public TKvBasicStringList<std::u16string> {
 protected:
  int Compare(const std::u16string& a, const std::u16string& b) const override;
};

extern template class TKvBasicStringList<std::string>;
extern template class TKvBasicStringList<std::u16string>;

}  // namespace lpj
