/*
 * Turns log calls into text and passes each line to the one current sink. The templates in the
 * header convert the arguments, FormatText places them in the pattern, and Write delivers the
 * result. LogCapture swaps itself in as the sink and puts the previous one back when it is
 * destroyed.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Charconv.h"

namespace platform {

namespace {

Log::Sink& CurrentSink() {
  // Built on first use, so a line logged during the start-up of another static object still finds
  // a sink.
  static Log::Sink sink = &Log::WriteToStream;
  return sink;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached when an integer outside the enumerators was cast to LogLevel.
  return "log";
}

template <typename F>
std::string ShortestText(F value) {
  char buffer[64];
  const auto result = platform::ToChars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ToLogText(std::string_view value) { return std::string(value); }
// Building a std::string from a null pointer is undefined, so null gets a text of its own.
std::string ToLogText(const char* value) { return value ? std::string(value) : std::string("null"); }
std::string ToLogText(const std::string& value) { return value; }
std::string ToLogText(bool value) { return value ? "True" : "False"; }
std::string ToLogText(double value) { return ShortestText(value); }
std::string ToLogText(float value) { return ShortestText(value); }

// One pass from left to right: "{0}/{1}" with the single argument "a" gives "a/{1}". Inserted text
// is not scanned again, so braces inside an argument come out as they are.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const std::size_t close = pattern.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        std::size_t index = 0;
        const auto digits = pattern.substr(i + 1, close - i - 1);
        const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The whole text between the braces must be a number: "{1x}" parses as 1 but stops early,
        // so it is copied literally.
        if (parsed.ec == std::errc() && parsed.ptr == digits.data() + digits.size() && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

void Log::Write(LogLevel level, std::string_view text) {
  // Calling an empty std::function throws, and an empty sink is how logging is turned off.
  if (CurrentSink()) CurrentSink()(level, text);
}

bool Log::Listening() { return static_cast<bool>(CurrentSink()); }

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::WriteToStream(LogLevel level, std::string_view text) {
  // The precision bounds the read, as a string_view need not end in a zero byte.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

LogCapture::LogCapture() {
  // The sink keeps a pointer to this object, so it must not move while installed. Nested captures
  // have to end in reverse order, or an older sink would be put back too early.
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    entries_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

int LogCapture::Count(LogLevel level, std::string_view text) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& entry) {
    return entry.level == level && entry.text == text;
  }));
}

}  // namespace platform
