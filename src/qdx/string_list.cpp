/*
 * A growable list of strings, each with a number attached, that can keep itself ordered. items_
 * has spare slots behind the entries, so its size is the capacity and count_ the real length.
 * While sorted_ is set, adding or replacing a text sorts the list again, using the Compare of the
 * derived class: one for byte strings, one for UTF-16.
 */
#include "qdx/string_list.h"

#include <unicode/ucol.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "text/casefold.h"
#include "text/codepage.h"

namespace lpj {

template <typename String>
int TKvBasicStringList<String>::AddWithValue(String&& s, int32_t value) {
  if (count_ == Capacity()) Grow();
  int index = count_;
  items_[index] = Item{std::move(s), value};
  ++count_;
  if (sorted_) Sort();
  return index;
}

// The reference holds until the list next grows, which can move the items. A sorted list refuses,
// because a text filled in afterwards would not be sorted into place.
template <typename String>
String& TKvBasicStringList<String>::AddSlot() {
  if (sorted_) throw std::logic_error("A sorted string list has no slot to fill");
  if (count_ == Capacity()) Grow();
  Item& item = items_[count_++];
  item.Value = 0;
  return item.Text;
}

template <typename String>
void TKvBasicStringList<String>::Grow() {
  int capacity = Capacity();
  // From empty, the capacity goes to 4, 8, 16, 32 and 48, and by 16 from there on.
  int delta = capacity < 5 ? 4 : capacity <= 8 ? 8 : 16;
  SetCapacity(capacity + delta);
}

template <typename String>
void TKvBasicStringList<String>::CheckIndex(int index) const {
  // Compared with count_, not the capacity, as the spare slots are no entries.
  if (index < 0 || index >= count_) throw std::out_of_range("Out of string list range");
}

template <typename String>
const String& TKvBasicStringList<String>::Get(int index) const {
  CheckIndex(index);
  return items_[index].Text;
}

template <typename String>
void TKvBasicStringList<String>::Put(int index, String s) {
  CheckIndex(index);
  items_[index].Text = std::move(s);
  if (sorted_) Sort();
}

template <typename String>
int32_t TKvBasicStringList<String>::GetValue(int index) const {
  CheckIndex(index);
  return items_[index].Value;
}

template <typename String>
void TKvBasicStringList<String>::Clear() {
  items_.clear();
  items_.shrink_to_fit();
  count_ = 0;
}

template <typename String>
void TKvBasicStringList<String>::SetCapacity(int capacity) {
  if (capacity < count_) capacity = count_;
  items_.resize(capacity);
}

template <typename String>
void TKvBasicStringList<String>::Exchange(int a, int b) {
  CheckIndex(a);
  CheckIndex(b);
  std::swap(items_[a], items_[b]);
}

template <typename String>
void TKvBasicStringList<String>::SetSorted(bool sorted) {
  if (sorted && !sorted_ && count_ > 1) {
    sorted_ = true;
    Sort();
  }
  sorted_ = sorted;
}

template <typename String>
void TKvBasicStringList<String>::Sort() {
  if (count_ > 1) QuickSort(0, count_ - 1);
}

// Quicksort with the middle item as pivot: recurse into the left part,
// iterate on the right part.
template <typename String>
void TKvBasicStringList<String>::QuickSort(int left, int right) {
  while (left < right) {
    int i = left, j = right;
    // A copy, because the swaps below can move the item it comes from.
    String pivot = items_[(left + right) / 2].Text;
    // Both scans stop at texts equal to the pivot, which keeps them inside the range. With c, a, b
    // the pivot is a: the first pass swaps c and a, then the right part c, b is sorted with pivot
    // c.
    while (i <= j) {
      while (Compare(items_[i].Text, pivot) < 0) ++i;
      while (Compare(items_[j].Text, pivot) > 0) --j;
      if (i <= j) {
        std::swap(items_[i], items_[j]);
        ++i;
        --j;
      }
    }
    if (left < j) QuickSort(left, j);
    left = i;
  }
}

template <typename String>
void TKvBasicStringList<String>::Assign(const TKvBasicStringList& source) {
  Clear();
  SetCapacity(source.count_);
  for (int i = 0; i < source.count_; ++i) items_[i] = source.items_[i];
  count_ = source.count_;
}

// The method bodies are in this source file, so both forms must be instantiated here for other
// sources to link against them.
template class TKvBasicStringList<std::string>;
template class TKvBasicStringList<std::u16string>;

int TKvStringList::Compare(const std::string& a, const std::string& b) const {
  return CompareFolded(AnsiToWide(a, 0), AnsiToWide(b, 0));
}

int TKvWideStringList::Compare(const std::u16string& a, const std::u16string& b) const {
  struct Closer {
    void operator()(UCollator* c) const { ucol_close(c); }
  };
  // Opened once per thread, at its first comparison, and closed when the thread ends, as opening
  // one for each comparison would slow down sorting.
  thread_local std::unique_ptr<UCollator, Closer> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<UCollator, Closer>(ucol_open("", &status));
  }();
  // Without a collator the order falls back to plain code unit values, so sorting still works.
  if (!collator) return a.compare(b);
  return ucol_strcoll(collator.get(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                      static_cast<int32_t>(b.size()));
}

}  // namespace lpj
