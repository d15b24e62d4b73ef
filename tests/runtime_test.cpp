#include <gtest/gtest.h>

#include <stdexcept>

#include "app/runtime.h"
#include "text/codepage_table.h"
#include "text/mlang.h"

using namespace lpj;

TEST(TApplicationRuntime, SetsUpAndTearsDownTheProcessState) {
  DestroyGlobalMLang();
  {
    TApplicationRuntime runtime;
    ASSERT_NE(GlobalMLang(), nullptr);
    EXPECT_TRUE(GlobalMLang()->Available);
    EXPECT_TRUE(IsMLangOnlyCodePage(1361));
  }
  EXPECT_EQ(GlobalMLang(), nullptr);
}
