/*
 * Hands each libFuzzer input unchanged to the settings database target.
 */
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz_targets::SettingsStoreLoad(data, size);
}
