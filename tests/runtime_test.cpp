#include <gtest/gtest.h>

#include <stdexcept>

#include "app/runtime.h"
#include "text/codepage.h"
#include "text/codepage_table.h"
#include "text/mlang.h"

using namespace lpj;

// A code page of the table that only iconv converts, asked of the
// converters themselves (which ones ICU lacks depends on its build); 0 when
// there is none.
int32_t IconvOnlyCodePage() {
  for (int32_t codePage : CodePageTable)
    if (!IsCodePageInstalled(codePage) && IconvCanConvert(codePage)) return codePage;
  return 0;
}

TEST(TApplicationRuntime, SetsUpAndTearsDownTheProcessState) {
  ASSERT_EQ(GlobalMLang(), nullptr);  // no test leaves one behind
  {
    TApplicationRuntime runtime;
    ASSERT_NE(GlobalMLang(), nullptr);
    EXPECT_TRUE(GlobalMLang()->Available);
    if (int32_t codePage = IconvOnlyCodePage()) {
      EXPECT_TRUE(IsMLangOnlyCodePage(codePage)) << codePage;
    }
  }
  EXPECT_EQ(GlobalMLang(), nullptr);
}
