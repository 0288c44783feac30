#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

enum class LogLevel : std::int32_t { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
  LogLevel level;
  std::string text;
};

// Turns one log argument into text. Floats use the shortest form that reads
// back to the same value, enumerations their integer, so log lines are stable.
std::string ToLogText(std::string_view value);
std::string ToLogText(const char* value);
std::string ToLogText(const std::string& value);
std::string ToLogText(bool value);
std::string ToLogText(double value);
std::string ToLogText(float value);

template <typename T>
  requires std::is_integral_v<T>
std::string ToLogText(T value) {
  return std::to_string(value);
}

template <typename T>
  requires std::is_enum_v<T>
std::string ToLogText(T value) {
  return std::to_string(static_cast<std::underlying_type_t<T>>(value));
}

// Replaces "{0}", "{1}", ... with the arguments; an index without an argument
// stays as written.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

// The engine log. One sink at a time; by default lines go to standard error.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  template <typename... Args>
  static void Info(std::string_view pattern, const Args&... args) {
    if (Listening()) Write(LogLevel::Info, FormatText(pattern, {ToLogText(args)...}));
  }
  template <typename... Args>
  static void Warning(std::string_view pattern, const Args&... args) {
    if (Listening()) Write(LogLevel::Warning, FormatText(pattern, {ToLogText(args)...}));
  }
  template <typename... Args>
  static void Error(std::string_view pattern, const Args&... args) {
    if (Listening()) Write(LogLevel::Error, FormatText(pattern, {ToLogText(args)...}));
  }

  static void Write(LogLevel level, std::string_view text);
  // Whether a sink is set. Without one a line is not even formatted: a
  // quiet run (a benchmark's) logs in play without making its text.
  static bool Listening();

  // Returns the previous sink so a scoped capture can put it back.
  static Sink SetSink(Sink sink);
  static void WriteToStream(LogLevel level, std::string_view text);
};

// Collects every line written while it lives; tests assert the exact texts.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level, std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  Log::Sink previous_;
};

}  // namespace platform
