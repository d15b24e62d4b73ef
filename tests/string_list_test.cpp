// The two lists that carry a translation row: growth, range checks, sorting,
// Assign and Exchange.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "qdx/string_list.h"

using namespace lpj;

namespace {

template <typename List>
std::vector<int> CapacitiesWhileAdding(int count) {
  // The capacity is recorded after an Add and only when it changed, so the empty list's capacity
  // is not in the result.
  List list;
  std::vector<int> capacities;
  for (int i = 0; i < count; ++i) {
    list.Add({});
    if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
  }
  return capacities;
}

TEST(StringList, GrowsBy4Then8Then16) {
  // The step depends on the capacity when the list is full: 4 up to 4, 8 from 5 to 8, then 16. The
  // additions 1, 5, 9, 17 and 33 trigger the growth, so 33 is the smallest count that reaches 48.
  const std::vector<int> expected = {4, 8, 16, 32, 48};
  EXPECT_EQ(CapacitiesWhileAdding<TKvStringList>(33), expected);
  EXPECT_EQ(CapacitiesWhileAdding<TKvWideStringList>(33), expected);

  TKvStringList list;
  list.SetCapacity(6);
  list.Add("a");
  EXPECT_EQ(list.Capacity(), 6);
  for (int i = 0; i < 5; ++i) list.Add("a");
  list.Add("a");  // at 6 (5 to 8): grows by 8
  EXPECT_EQ(list.Capacity(), 14);
  // Clear gives up the storage as well as the items, unlike Reuse, whose slots keep their room.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
}

TEST(StringList, OutOfRangeIndexesRaise) {
  TKvStringList list;
  list.AddWithValue("a", 1);
  TKvWideStringList wide;
  wide.Add(u"a");
  // Both lists hold one item, so index 1 is the first one past the end. The last call takes a
  // temporary empty list, where even 0 is out of range.
  const std::vector<std::function<void()>> calls = {
      [&] { list.Get(-1); },        [&] { list.Get(1); },         [&] { list.GetValue(1); },
      [&] { list.GetValue(-1); },   [&] { list.Exchange(0, 1); }, [&] { wide.Get(1); },
      [&] { TKvStringList().Get(0); },
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    try {
      calls[i]();
      ADD_FAILURE() << "call " << i << " did not raise";
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), "Out of string list range") << "call " << i;
    }
  }
}

// Byte strings sort case-blind (read in the ANSI code page, 1252 in the
// tests); the values move with their strings.
TEST(StringList, SortsCaseBlindAndMovesValues) {
  TKvStringList list;
  const char* texts[] = {"b", "\xe9t\xe9", "Apple", "c", "apple", "B2", "\xc9T\xc9"};
  // Each value is the index of its text in `texts`, so after sorting texts[GetValue(i)] must still
  // be the string at i; a value left behind shows up as a mismatch.
  for (int i = 0; i < 7; ++i) list.AddWithValue(texts[i], i);
  list.Sort();
  std::vector<std::string> folded;
  for (int i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.Get(i), texts[list.GetValue(i)]);
    std::string s = list.Get(i);
    // "Apple" and "apple" compare equal, so either may come first. Folding the case, with \xc9 to
    // \xe9 done by hand, keeps the expected list independent of that order.
    for (char& ch : s) ch = (ch >= 'A' && ch <= 'Z') ? ch - 'A' + 'a' : ch == '\xc9' ? '\xe9' : ch;
    folded.push_back(s);
  }
  EXPECT_EQ(folded, (std::vector<std::string>{"apple", "apple", "b", "b2", "c", "\xe9t\xe9", "\xe9t\xe9"}));
}

TEST(StringList, WideListSortsByCollation) {
  TKvWideStringList list;
  for (const char16_t* s : {u"b", u"\u00e4", u"A", u"a", u"\u0431", u"1"}) list.Add(s);
  list.Sort();
  std::vector<std::u16string> sorted;
  for (int i = 0; i < list.Count(); ++i) sorted.push_back(list.Get(i));
  EXPECT_EQ(sorted, (std::vector<std::u16string>{u"1", u"a", u"A", u"\u00e4", u"b", u"\u0431"}));
}

TEST(StringList, SortedListReturnsTheIndexBeforeSorting) {
  TKvStringList list;
  list.Add("m");
  list.Add("c");
  list.SetSorted(true);
  EXPECT_EQ(list.Get(0), "c");
  // "a" is appended to {c, m} at index 2, and that index is returned although sorting then moves
  // the item to 0. A caller cannot use the result to find the item in a sorted list.
  EXPECT_EQ(list.AddWithValue("a", 7), 2);
  EXPECT_EQ(list.Get(0), "a");
  EXPECT_EQ(list.GetValue(0), 7);
  EXPECT_EQ(list.Get(2), "m");
}

TEST(StringList, AssignCopiesItemsButNotSorted) {
  TKvStringList source;
  source.AddWithValue("x", 1);
  source.AddWithValue("y", 2);
  source.AddWithValue("z", 3);
  source.SetSorted(true);
  TKvStringList target;
  // Nine items bring the capacity to 16, so the checks below show that Assign replaces the old
  // items and shrinks the capacity to the source's count.
  for (int i = 0; i < 9; ++i) target.Add("old");
  target.Assign(source);
  EXPECT_FALSE(target.Sorted());
  EXPECT_EQ(target.Count(), 3);
  EXPECT_EQ(target.Capacity(), 3);
  EXPECT_EQ(target.Get(2), "z");
  EXPECT_EQ(target.GetValue(2), 3);
  // Exchange moves string and value together. Reading the source afterwards shows that the two
  // lists share no items.
  target.Exchange(0, 2);
  EXPECT_EQ(target.Get(0), "z");
  EXPECT_EQ(target.GetValue(0), 3);
  EXPECT_EQ(target.Get(2), "x");
  EXPECT_EQ(target.GetValue(2), 1);
  EXPECT_EQ(source.Get(0), "x");  // the source is untouched

  TKvWideStringList wide, copy;
  wide.Add(u"\u0416");
  copy.Assign(wide);
  EXPECT_EQ(copy.Get(0), u"\u0416");
}

}  // namespace

// A list emptied by Reuse is filled again slot by slot, each slot's text
// keeping its room: what the caller writes is what the list holds, and the
// slots beyond the new count are out of range.
TEST(StringList, ReusedSlotsHoldWhatIsWrittenInThem) {
  TKvWideStringList list;
  for (const char16_t* text : {u"a long first text", u"second", u"third"}) list.AddSlot() = text;
  list.Reuse();
  EXPECT_EQ(list.Count(), 0);
  std::u16string& slot = list.AddSlot();
  // The room is read before the write: assigning a shorter text must not reallocate the slot's
  // string.
  const size_t room = slot.capacity();
  slot.assign(u"short");
  EXPECT_EQ(slot.capacity(), room);
  // This slot held "second" before Reuse, so an empty text has to be written and read back like
  // any other.
  list.AddSlot() = u"";
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Get(0), u"short");
  EXPECT_EQ(list.Get(1), u"");
  EXPECT_EQ(list.GetValue(1), 0);
  // Index 2 held "third" before Reuse; the range check goes by the new count, not by the slots
  // still kept.
  EXPECT_THROW(list.Get(2), std::out_of_range);

  TKvStringList sorted;
  sorted.SetSorted(true);
  // The caller writes a slot's text only after AddSlot has returned, too late for the list to sort
  // by it, so a sorted list refuses the call.
  EXPECT_THROW(sorted.AddSlot(), std::logic_error);
}
