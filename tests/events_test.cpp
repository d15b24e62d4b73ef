// The event log gives back every description exactly as it was added.
#include <gtest/gtest.h>

#include "log/events.h"
#include "text/utf.h"

using namespace lpj;

namespace {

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

}  // namespace
