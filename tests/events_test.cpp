// The event log gives back every description exactly as it was added.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "log/events.h"
#include "text/utf.h"

using namespace lpj;

namespace {

// Each description goes through the XML text and back, so the list holds what plain XML alters or
// forbids: a parser turns a raw CR or CR LF into LF, and U+0001 or a lone surrogate is no legal
// XML 1.0 character.
TEST(EventLog, DescriptionsReadBackExactly) {
  const std::u16string loneHigh(1, char16_t(0xD800)), loneLow(1, char16_t(0xDC00));
  const std::vector<std::u16string> descriptions = {
      u"a\rb",          u"a\r\nb",        u"a\nb",           u"\r",     u"ends with CR\r",
      u"   ",           u" ",             u"\t",             u"\n",     u"\r\n",
      u"  padded  ",    u"a\tb",          u"\x01\x08\x0b\x1f\x7f",     u"",
      u"x" + loneHigh,  loneLow + u"y",   u"\U0001F600 & <tag> \"'", u"\u00e9\u4e2d",
  };
  TLxEvents log;
  for (size_t i = 0; i < descriptions.size(); ++i) {
    TLxEvent event;
    event.GeneralDescription = descriptions[i];
    event.DetailedDescription = u"detail " + descriptions[i];
    // Kinds alternate, Hint for even and Warning for odd indexes, so records read back out of
    // order show up.
    log.AddEventRecord(i % 2 ? TLxEventKind::Warning : TLxEventKind::Hint, event);
  }
  std::vector<TLxLoggedEvent> read = ReadEventXml(log.GetXmlText());
  ASSERT_EQ(read.size(), descriptions.size());
  for (size_t i = 0; i < descriptions.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i].GeneralDescription, descriptions[i]) << WideToUtf8(descriptions[i]);
    EXPECT_EQ(read[i].DetailedDescription, u"detail " + descriptions[i]);
    EXPECT_EQ(read[i].Kind, i % 2 ? TLxEventKind::Warning : TLxEventKind::Hint);
    EXPECT_FALSE(read[i].Time.empty());
  }
  EXPECT_TRUE(ReadEventXml("not XML").empty());
}

std::vector<std::u16string> Descriptions(const std::vector<TLxLoggedEvent>& events) {
  std::vector<std::u16string> texts;
  for (const TLxLoggedEvent& event : events) texts.push_back(event.GeneralDescription);
  return texts;
}

TEST(EventLog, KeepsTheNewestEventsAndSaysHowManyItDropped) {
  // Twelve events go into a log of five: 0 to 6 are dropped, 7 to 11 stay. The note comes in front
  // as a sixth record and does not count against the limit.
  TLxEvents log(5);
  uint64_t next = 0;
  for (int i = 0; i < 12; ++i) log.AddEvent(TLxEventKind::Warning, u"event " + Utf8ToWide(std::to_string(i)));
  const std::vector<std::u16string> kept = {u"7 older events were dropped: the log keeps the newest 5.",
                                            u"event 7", u"event 8", u"event 9", u"event 10", u"event 11"};
  std::vector<TLxLoggedEvent> all = ReadEventXml(log.GetXmlText());
  EXPECT_EQ(Descriptions(all), kept);
  EXPECT_EQ(all.front().Kind, TLxEventKind::Info);
  // Dropped events still count as added; the note does not.
  EXPECT_EQ(log.Added(), 12u);

  // A view that has shown some of them gets the rest; one that fell behind
  // the dropped ones gets the note and what is kept.
  const struct {
    uint64_t first;
    std::vector<std::u16string> expected;
  } cases[] = {{0, kept}, {6, kept}, {9, {u"event 9", u"event 10", u"event 11"}}, {11, {u"event 11"}}, {12, {}}, {40, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // The first argument is the number of the first event wanted, counted from 0. Event 6 is
    // already dropped, so the note comes; 12 and 40 lie past event 11 and give nothing. Even after
    // 40, next is set back to 12.
    EXPECT_EQ(Descriptions(log.EventsSince(c.first, next)), c.expected);
    EXPECT_EQ(next, 12u);
  }
  log.AddEvent(TLxEventKind::Error, u"event 12");
  // Here next is start and result at once: it goes in as 12, which picks out event 12 alone.
  std::vector<TLxLoggedEvent> added = log.EventsSince(next, next);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].Kind, TLxEventKind::Error);
  EXPECT_EQ(Descriptions(ReadEventXml(log.GetXmlText())).front(), u"8 older events were dropped: the log keeps the newest 5.");
}

TEST(EventLog, KeepsAHundredThousandEventsByDefault) {
  TLxEvents log;
  // Adds one event more than the limit. The size expected below is the same number for another
  // reason: 100000 kept events plus the note.
  for (uint64_t i = 0; i < kMaxLoggedEvents + 1; ++i) log.AddEvent(TLxEventKind::Info, u"e");
  uint64_t next = 0;
  std::vector<TLxLoggedEvent> events = log.EventsSince(0, next);
  ASSERT_EQ(events.size(), kMaxLoggedEvents + 1);
  EXPECT_EQ(events.front().GeneralDescription, u"1 older event was dropped: the log keeps the newest 100000.");
}

}  // namespace
