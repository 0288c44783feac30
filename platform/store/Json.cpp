#include "platform/store/Json.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>

#include "platform/core/TextPrefix.h"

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

// Hands the text to the parser one character at a time and keeps where it
// is, so a key's line is known when the parser hands the key over.
class TrackedText {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackedText() = default;
  TrackedText(const char* at, const char** reached) : at_(at), reached_(reached) {}

  reference operator*() const { return *at_; }
  TrackedText& operator++() {
    *reached_ = ++at_;
    return *this;
  }
  TrackedText operator++(int) {
    TrackedText before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackedText& other) const { return at_ == other.at_; }

 private:
  const char* at_ = nullptr;
  const char** reached_ = nullptr;
};

// Builds the record from the parser's events, each container whole before
// it joins its parent, so building costs as much as the text is long at any
// width. nlohmann's own builder finds every member's place with a search
// through the members before it, and copies whole subtrees as a container
// grows, which recursed as deep as the text nests.
class RecordBuilder {
 public:
  explicit RecordBuilder(std::string_view text) : text_(text), reached_(text.data()), counted_(text.data()) {}

  TrackedText Begin() { return {text_.data(), &reached_}; }
  TrackedText End() { return {text_.data() + text_.size(), &reached_}; }

  bool null() { return Value(JsonRecord(nullptr)); }
  bool boolean(bool value) { return Value(JsonRecord(value)); }
  bool number_integer(std::int64_t value) { return Value(JsonRecord(value)); }
  bool number_unsigned(std::uint64_t value) { return Value(JsonRecord(value)); }
  bool number_float(float value, const std::string&) { return Value(JsonRecord(value)); }
  bool string(std::string& value) { return Value(JsonRecord(std::move(value))); }
  bool binary(JsonRecord::binary_t&) { return Fail("binary values are not JSON"); }

  bool start_object(std::size_t) { return Open(false); }
  bool key(std::string& name) {
    Container& object = open_.back();
    const std::size_t line = Line();
    if (const auto [first, added] = object.keyLines.try_emplace(name, line); !added) {
      object.key = std::move(name);
      return Fail("duplicate key, first at line " + std::to_string(first->second));
    }
    object.key = std::move(name);
    return true;
  }
  bool end_object() {
    Container object = std::move(open_.back());
    open_.pop_back();
    JsonRecord record = JsonRecord::object();
    auto& members = record.get_ref<JsonRecord::object_t&>();
    members.reserve(object.members.size());
    for (auto& [name, value] : object.members) members.emplace_back(std::move(name), std::move(value));
    return Value(std::move(record));
  }

  bool start_array(std::size_t) { return Open(true); }
  bool end_array() {
    Container array = std::move(open_.back());
    open_.pop_back();
    return Value(JsonRecord(std::move(array.elements)));
  }

  template <typename Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& failure) {
    if (failure.id != kNumberOverflow) {
      // The parser quotes the whole token it was reading ("last read: '...'"),
      // which can be most of the text.
      message_ = TextPrefix(WithoutExceptionId(failure.what()), kMaxMessageBytes);
      return false;
    }
    // nlohmann gives a number too large for a float ("1e39") neither a line
    // nor a field.
    const std::size_t start = std::min(position >= token.size() ? position - token.size() : 0, text_.size());
    const std::string_view before = text_.substr(0, start);
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t column = 1 + start - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    message_ = "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
               FieldPrefix() + "number " + TextPrefix(token) + " is out of range";
    return false;
  }

  JsonRecord TakeRecord() { return std::move(result_); }
  const std::string& Message() const { return message_; }

 private:
  // nlohmann's id for a number out of the float's range.
  static constexpr int kNumberOverflow = 406;
  static constexpr std::size_t kMaxMessageBytes = 200;

  struct Container {
    bool isArray = false;
    JsonRecord::array_t elements;
    std::vector<std::pair<std::string, JsonRecord>> members;
    std::unordered_map<std::string, std::size_t> keyLines;
    std::string key;  // the member whose value comes next
  };

  bool Open(bool isArray) {
    if (open_.size() >= kMaxJsonDepth) {
      return Fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    open_.push_back({.isArray = isArray, .elements = {}, .members = {}, .keyLines = {}, .key = {}});
    return true;
  }

  bool Value(JsonRecord value) {
    if (open_.empty()) {
      result_ = std::move(value);
      return true;
    }
    Container& parent = open_.back();
    const std::size_t count = parent.isArray ? parent.elements.size() : parent.members.size();
    if (count >= kMaxJsonWidth) {
      // Named as the entry that did not fit.
      return Fail(std::string("more than ") + std::to_string(kMaxJsonWidth) +
                  (parent.isArray ? " elements" : " members"));
    }
    if (parent.isArray) {
      parent.elements.push_back(std::move(value));
    } else {
      parent.members.emplace_back(std::move(parent.key), std::move(value));
    }
    return true;
  }

  // Lines counted so far, brought up to where the parser has read.
  std::size_t Line() {
    line_ += static_cast<std::size_t>(std::count(counted_, reached_, '\n'));
    counted_ = reached_;
    return line_;
  }

  bool Fail(const std::string& what) {
    const std::size_t line = Line();
    const std::string_view before(text_.data(), static_cast<std::size_t>(reached_ - text_.data()));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = 1 + before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    message_ = "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
               FieldPrefix() + what;
    return false;
  }

  // "field "robots[0].attackSpeed": ", or nothing at the top.
  std::string FieldPrefix() const {
    std::string path;
    for (const Container& level : open_) {
      if (level.isArray) {
        path += "[" + std::to_string(level.elements.size()) + "]";
      } else {
        path += (path.empty() ? "" : ".") + TextPrefix(level.key);
      }
    }
    return path.empty() ? std::string() : "field \"" + TextPrefix(path, 80) + "\": ";
  }

  std::string_view text_;
  const char* reached_;
  const char* counted_;
  std::size_t line_ = 1;
  std::vector<Container> open_;
  JsonRecord result_;
  std::string message_;
};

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
  RecordBuilder builder(text);
  try {
    if (JsonRecord::sax_parse(builder.Begin(), builder.End(), &builder)) return builder.TakeRecord();
    SetError(error, builder.Message());
  } catch (const std::bad_alloc&) {
    SetError(error, "not enough memory to read the text");
  } catch (const std::exception& failure) {
    SetError(error, WithoutExceptionId(failure.what()));
  }
  return std::nullopt;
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
  while ((read = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0) {
    if (text.size() + read > kMaxJsonFileBytes) {
      SetError(error, file.string() + ": larger than " + std::to_string(kMaxJsonFileBytes) + " bytes");
      return std::nullopt;
    }
    text.append(buffer, read);
  }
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
