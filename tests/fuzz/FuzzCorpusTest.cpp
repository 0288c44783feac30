// The fuzzers' corpus replayed through their entry points in every build,
// so an input that once failed keeps being tried where clang's libFuzzer is
// not built.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace {

std::vector<std::filesystem::path> Inputs(const char* corpus) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(LANEHOLD_FUZZ_CORPUS) / corpus)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FuzzCorpusTest, EveryInputRunsThroughItsTarget) {
  const struct {
    const char* corpus;
    int (*target)(const std::uint8_t*, std::size_t);
  } targets[] = {{"parse_json", &fuzz_targets::ParseJson}, {"settings_store", &fuzz_targets::SettingsStoreLoad}};
  for (const auto& t : targets) {
    const std::vector<std::filesystem::path> files = Inputs(t.corpus);
    EXPECT_GE(files.size(), 5u) << t.corpus;
    for (const std::filesystem::path& file : files) {
      const std::string bytes = Bytes(file);
      // A failed check inside a target aborts the test program.
      EXPECT_EQ(t.target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0) << file;
    }
  }
}

}  // namespace
