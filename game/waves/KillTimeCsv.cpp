/*
 * Appends kill-time rows to a CSV file. Open decides whether the header is due, Row and EndZombie
 * write without checking, and Close reports whether it all worked, so a caller learns of a failed
 * write only there.
 */
#include "game/waves/KillTimeCsv.h"

#include <system_error>

#include "platform/core/Charconv.h"
#include "platform/core/Log.h"

namespace game {

bool KillTimeCsv::Open(const std::filesystem::path& path) {
  path_ = path;
  std::error_code error;
  // Asked before opening, which would create a missing file. A size that cannot be read comes back
  // as the largest value, not 0, so no header is added.
  const bool empty = !std::filesystem::exists(path, error) || std::filesystem::file_size(path, error) == 0;
  out_.open(path, std::ios::out | std::ios::app | std::ios::binary);
  if (!out_) {
    platform::Log::Error("Cannot open {0} for writing", path.string());
    return false;
  }
  if (empty) out_ << kHeader << '\n';
  return true;
}

void KillTimeCsv::Row(int level, std::string_view zombie, std::string_view soldiers, std::optional<float> seconds) {
  out_ << level << ',' << Field(zombie) << ',' << Field(soldiers) << ','
       << (seconds ? Number(*seconds) : std::string(kNever)) << '\n';
}

void KillTimeCsv::EndZombie() { out_ << kZombieEnd << '\n'; }

bool KillTimeCsv::Close() {
  out_.close();
  // Closing flushes what is buffered, and an error from an earlier row is still set, so this one
  // test covers them all.
  if (out_.fail()) {
    platform::Log::Error("Writing {0} failed", path_.string());
    return false;
  }
  return true;
}

std::string KillTimeCsv::Field(std::string_view text) {
  if (text.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // For example, 5" gun, big becomes "5"" gun, big".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string KillTimeCsv::Number(float value) {
  char buffer[32];
  const auto result = platform::ToChars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace game
