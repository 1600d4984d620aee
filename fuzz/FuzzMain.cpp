// The libFuzzer program of one target; FK_FUZZ_ENTRY names its body in FuzzEntries.h.
#include <cstddef>
#include <cstdint>

#include "FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Setup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FK_FUZZ_ENTRY(data, size);
  return 0;
}
