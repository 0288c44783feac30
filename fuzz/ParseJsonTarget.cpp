#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzTargets.h"
#include "platform/store/Json.h"

namespace fuzz_targets {

int ParseJson(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<platform::JsonRecord> record = platform::ParseJson(text, &error);
  if (!record) {
    // A refusal always says why.
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string written = platform::ToCompactJson(*record);
  const std::optional<platform::JsonRecord> again = platform::ParseJson(written, &error);
  // The writer replaces invalid UTF-8, which can make two keys one; else
  // what it wrote reads back to the same text.
  if (!again) {
    if (error.find("duplicate key") == std::string::npos) std::abort();
    return 0;
  }
  if (platform::ToCompactJson(*again) != written) std::abort();
  return 0;
}

}  // namespace fuzz_targets
