#include "platform/store/Json.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] ";
// the id means nothing to a reader of a data file.
std::string WithoutExceptionId(const char* what) {
  const std::string_view text(what);
  const std::size_t close = text.find("] ");
  return std::string(text.starts_with("[json.exception.") && close != std::string_view::npos ? text.substr(close + 2)
                                                                                             : text);
}

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string ToCompactJson(const JsonRecord& record) {
  return record.dump(-1, ' ', false, JsonRecord::error_handler_t::replace);
}

std::optional<JsonRecord> ParseJson(std::string_view text, std::string* error) {
  try {
    return JsonRecord::parse(text.begin(), text.end());
  } catch (const JsonRecord::exception& failure) {
    SetError(error, WithoutExceptionId(failure.what()));
    return std::nullopt;
  }
}

std::optional<JsonRecord> LoadJsonFile(const std::filesystem::path& file, std::string* error) {
  const std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.c_str(), "rb"));
  if (!stream) {
    SetError(error, "Cannot open " + file.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::string text;
  char buffer[8192];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0) text.append(buffer, read);
  if (std::ferror(stream.get())) {
    SetError(error, "Cannot read " + file.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::string parseError;
  auto record = ParseJson(text, &parseError);
  if (!record) SetError(error, file.string() + ": " + parseError);
  return record;
}

}  // namespace platform
