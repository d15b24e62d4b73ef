#include "text/codepage_table.h"

#include <atomic>

#include "text/codepage.h"
#include "text/mlang.h"

namespace lpj {
namespace {

static_assert(CodePageTable.front() == 1252 && CodePageTable.back() == 57011);
constexpr bool NoEmptyEntry() {
  for (int32_t codePage : CodePageTable)
    if (codePage == 0) return false;
  return true;
}
static_assert(NoEmptyEntry(), "every entry of CodePageTable holds a code page");

// Flags of each entry, with kKnown once they have been worked out. Working
// them out twice on two threads gives the same value, so a race is harmless.
constexpr uint8_t kKnown = 0x80;
std::array<std::atomic<uint8_t>, CodePageTable.size()> gFlags{};

TLxCodePageFlags FlagsAt(size_t index) {
  uint8_t state = gFlags[index].load(std::memory_order_acquire);
  if (!(state & kKnown)) {
    int32_t codePage = CodePageTable[index];
    state = kKnown;
    if (IsCodePageInstalled(codePage)) state |= cpfInstalled;
    if (IconvCanConvert(codePage)) state |= cpfMLang;
    gFlags[index].store(state, std::memory_order_release);
  }
  return state & ~kKnown;
}

}  // namespace

void FillCodePageTable() {
  for (auto& flags : gFlags) flags.store(0, std::memory_order_release);
}

std::optional<TLxCodePageData> FindCodePageData(int32_t codePage) {
  if (codePage == 0) return std::nullopt;
  for (size_t i = 0; i < CodePageTable.size(); ++i)
    if (CodePageTable[i] == codePage) return TLxCodePageData{codePage, FlagsAt(i)};
  return std::nullopt;
}

bool IsMLangOnlyCodePage(int32_t codePage) {
  std::optional<TLxCodePageData> data = FindCodePageData(codePage);
  return data && data->Flags == cpfMLang;
}

bool IsWindowsNT() { return true; }

}  // namespace lpj
