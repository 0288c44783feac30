/*
 * Turns JSON text into records and back, reporting failures as messages instead of exceptions.
 * LoadJsonFile reads the whole file, hands the text to ParseJson and puts the file's name before
 * any parse message. ParseJson parses once; only when a number overflows does it parse the same
 * text again, with NumberOverflowLocator as the handler, to learn where that number stands.
 */
#include "platform/store/Json.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] ";
// the id means nothing to a reader of a data file.
std::string WithoutExceptionId(const char* what) {
  // Text without the prefix comes back whole.
  const std::string_view text(what);
  const std::size_t close = text.find("] ");
  return std::string(text.starts_with("[json.exception.") && close != std::string_view::npos ? text.substr(close + 2)
                                                                                             : text);
}

// Lets callers pass null when they want no message.
void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// nlohmann gives a number too large for a float ("1e39") neither a line nor
// a field; this follows a second parse of the text to the value it stopped at
// and names both.
class NumberOverflowLocator {
 public:
  explicit NumberOverflowLocator(std::string_view text) : text_(text) {}

  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(std::int64_t) { return Value(); }
  bool number_unsigned(std::uint64_t) { return Value(); }
  bool number_float(float, const std::string&) { return Value(); }
  bool string(std::string&) { return Value(); }
  bool binary(JsonRecord::binary_t&) { return Value(); }
  // Each open object or array has one Level on the path, pushed here and popped in End.
  bool start_object(std::size_t) {
    path_.push_back({});
    return true;
  }
  bool key(std::string& name) {
    // Nested levels are popped by the time a key is read, so the last level is the object this key
    // belongs to.
    path_.back().key = name;
    return true;
  }
  bool end_object() { return End(); }
  bool start_array(std::size_t) {
    path_.push_back({.inArray = true, .count = 0, .key = {}});
    return true;
  }
  bool end_array() { return End(); }
  template <typename Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception&) {
    // The position counts characters up to the token's end, so its length is taken off to reach
    // its start. In {"a": 1e39} the position is 10 and the token has 4 characters: start is 6,
    // column 7.
    const std::size_t start = std::min(position >= token.size() ? position - token.size() : 0, text_.size());
    const std::string_view before = text_.substr(0, start);
    const std::size_t lineStart = before.rfind('\n');
    line_ = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    column_ = 1 + start - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    token_ = token;
    // Copied now, while the path still leads to the number; returning false then stops the parse.
    field_ = FieldPath();
    return false;
  }

  // "parse error at line 3, column 20: field "robots[0].attackSpeed": ..."
  std::string Message() const {
    std::string message = "parse error at line " + std::to_string(line_) + ", column " + std::to_string(column_) + ": ";
    if (!field_.empty()) message += "field \"" + field_ + "\": ";
    return message + "number " + token_ + " is out of range";
  }

 private:
  struct Level {
    bool inArray = false;
    std::size_t count = 0;  // elements of an array read so far
    std::string key;
  };

  bool Value() {
    // Counts a finished element, so the count is also the index of the next one. Values in an
    // object are known by their key and need no count.
    if (!path_.empty() && path_.back().inArray) ++path_.back().count;
    return true;
  }
  bool End() {
    // The closed container is itself a value of the level around it, so that level is counted
    // after the pop.
    path_.pop_back();
    return Value();
  }
  // For {"robots": [{}, {"speed": 1e39}]} the levels are key "robots", count 1 and key "speed",
  // which give robots[1].speed. The failing number was never counted, so the count is its own
  // index.
  std::string FieldPath() const {
    std::string path;
    for (const Level& level : path_) {
      if (level.inArray) {
        path += "[" + std::to_string(level.count) + "]";
      } else {
        path += (path.empty() ? "" : ".") + level.key;
      }
    }
    return path;
  }

  std::string_view text_;
  std::vector<Level> path_;
  std::size_t line_ = 0;
  std::size_t column_ = 0;
  std::string token_;
  std::string field_;
};

// nlohmann's id for a number out of the float's range.
constexpr int kNumberOverflow = 406;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string ToCompactJson(const JsonRecord& record) {
  // Indent -1 selects the form without line breaks. The library's default error handler would
  // throw on bad UTF-8.
  return record.dump(-1, ' ', false, JsonRecord::error_handler_t::replace);
}

std::optional<JsonRecord> ParseJson(std::string_view text, std::string* error) {
  try {
    // The out_of_range handler must stay ahead of the general one, which is its base class and
    // would catch it first.
    return JsonRecord::parse(text.begin(), text.end());
  } catch (const JsonRecord::out_of_range& failure) {
    if (failure.id == kNumberOverflow) {
      NumberOverflowLocator locator(text);
      JsonRecord::sax_parse(text.begin(), text.end(), &locator);
      SetError(error, locator.Message());
    } else {
      SetError(error, WithoutExceptionId(failure.what()));
    }
    return std::nullopt;
  } catch (const JsonRecord::exception& failure) {
    SetError(error, WithoutExceptionId(failure.what()));
    return std::nullopt;
  }
}

std::optional<JsonRecord> LoadJsonFile(const std::filesystem::path& file, std::string* error) {
  // unique_ptr skips its deleter for a null pointer, so fclose never sees a failed open.
  const std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.c_str(), "rb"));
  if (!stream) {
    SetError(error, "Cannot open " + file.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::string text;
  char buffer[8192];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0) text.append(buffer, read);
  // fread returns 0 both at the end and on an error; ferror tells them apart. An empty file goes
  // on to ParseJson, which rejects it.
  if (std::ferror(stream.get())) {
    SetError(error, "Cannot read " + file.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  // Collected apart from `error`, which may be null and needs the file's name in front.
  std::string parseError;
  auto record = ParseJson(text, &parseError);
  if (!record) SetError(error, file.string() + ": " + parseError);
  return record;
}

}  // namespace platform
