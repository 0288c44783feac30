#pragma once

#include <cstddef>
#include <cstdint>

// The entry points the fuzzers drive, each taking one input of any bytes.
// libFuzzer calls them through fuzz/libfuzzer/ in the sanitizer build with
// clang; the test suite replays the corpus under fuzz/corpus/ through them
// in every build.
namespace fuzz_targets {

// The bytes as JSON text: parsed, and a parsed record written back and read
// again, which must give the same record.
int ParseJson(const std::uint8_t* data, std::size_t size);

// The bytes as the settings database: opened as the game opens it at start
// (moved aside when damaged), read, written and closed.
int SettingsStoreLoad(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_targets
