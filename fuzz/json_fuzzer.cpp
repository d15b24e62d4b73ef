// libFuzzer entry point; the target itself is in targets.h.
#include "fuzz_support.h"
#include "targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lpj::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lpj::fuzz::FuzzJson(data, size);
  return 0;
}
