/*
 * Turns a text of timed pointer actions into steps and replays them into an InputSystem. Load
 * checks and reads the file, then Parse validates it line by line and sorts the steps by frame.
 * Feed relies on that order to find one frame's steps by binary search. The first fault rejects
 * the whole script and is described through the error pointer, which must not be null when parsing
 * or loading fails.
 */
#include "platform/input/PointerScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Charconv.h"
#include "platform/core/TextPrefix.h"
#include "platform/input/InputSystem.h"

namespace platform {

namespace {

// The words are views into the caller's text and must not outlive it. Counting the carriage return
// as a blank lets files with Windows line endings parse.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (true) {
    start = line.find_first_not_of(" \t\r", start);
    if (start == std::string_view::npos) return words;
    // A last word with no blank after it gives npos, which min turns into the end of the line.
    const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end;
  }
}

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
  const auto result = platform::FromChars(text.data(), text.data() + text.size(), out);
  // The number must fill the whole word: 12px stops converting at the p and is refused.
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::optional<InputEvent::Type> ParseAction(std::string_view word) {
  if (word == "down") return InputEvent::Type::PointerDown;
  if (word == "move") return InputEvent::Type::PointerMove;
  if (word == "up") return InputEvent::Type::PointerUp;
  return std::nullopt;
}

}  // namespace

std::optional<PointerScript> PointerScript::Parse(std::string_view text, std::string* error) {
  PointerScript script;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t lineEnd = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, lineEnd);
    // Skips the newline too; min keeps a last line without one from stepping past the end.
    text.remove_prefix(std::min(lineEnd + 1, text.size()));
    line = line.substr(0, std::min(line.find('#'), line.size()));

    const std::vector<std::string_view> words = Words(line);
    // Blank and comment-only lines are skipped after being counted, so reported line numbers match
    // the file.
    if (words.empty()) continue;
    const auto fail = [&](const std::string& fault) {
      *error = "line " + std::to_string(lineNumber) + ": " + fault;
      return std::nullopt;
    };
    if (words.size() != 4) return fail("expected <frame> down|move|up <x> <y>");
    Step step;
    if (!ParseNumber(words[0], step.frame) || step.frame < 1) return fail("the frame must be a whole number from 1");
    const std::optional<InputEvent::Type> type = ParseAction(words[1]);
    if (!type) return fail("unknown action " + TextPrefix(words[1]) + ", expected down, move or up");
    step.type = *type;
    if (!ParseNumber(words[2], step.position.x) || !ParseNumber(words[3], step.position.y)) {
      return fail("x and y must be numbers");
    }
    // Both bounds are inclusive, and the upper one is a fixed limit, not the height or offset
    // later given to Feed.
    const auto onScreen = [](float value) { return std::isfinite(value) && value >= 0.0f && value <= kMaxCoordinate; };
    if (!onScreen(step.position.x) || !onScreen(step.position.y)) {
      return fail("x and y must lie between 0 and " + std::to_string(static_cast<int>(kMaxCoordinate)) +
                  ", on the screen (they are " + TextPrefix(words[2]) + " and " + TextPrefix(words[3]) + ")");
    }
    script.steps_.push_back(step);
  }
  // Lines may come in any frame order. The stable sort keeps file order within a frame, so a down
  // written before an up on frame 5 is still fed first.
  std::stable_sort(script.steps_.begin(), script.steps_.end(),
                   [](const Step& a, const Step& b) { return a.frame < b.frame; });
  return script;
}

std::optional<PointerScript> PointerScript::Load(const std::filesystem::path& path, std::string* error) {
  // A folder opens as a stream that reads nothing, which would pass for an
  // empty script.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    *error = "cannot read " + path.string() + ": it is a folder";
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot read " + path.string();
    return std::nullopt;
  }
  std::error_code sizeError;
  // On failure file_size returns the largest possible value, which would look too large; checking
  // sizeError lets a file whose size cannot be told go on to be read.
  if (std::filesystem::file_size(path, sizeError) > kMaxScriptBytes && !sizeError) {
    *error = "cannot read " + path.string() + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes";
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::optional<PointerScript> script = Parse(text.str(), error);
  // Puts the path before the parser's message, giving the path, then the line number and the
  // fault.
  if (!script) *error = path.string() + ", " + *error;
  return script;
}

// Feeds just the steps whose frame equals the argument, so a frame number the caller skips loses
// its steps. The events are queued until the next PollInput, so call this before the Tick that
// should see them. Nothing in the script changes, and it can be replayed.
void PointerScript::Feed(int frame, InputSystem& input, int screenHeight, int boxLeft) const {
  const auto first = std::lower_bound(steps_.begin(), steps_.end(), frame,
                                      [](const Step& step, int value) { return step.frame < value; });
  for (auto it = first; it != steps_.end() && it->frame == frame; ++it) {
    // Pixel rows count down from the top; the engine's y counts up from the bottom.
    const Vector2 point{it->position.x - static_cast<float>(boxLeft), static_cast<float>(screenHeight - 1) - it->position.y};
    // With a screenHeight of 720 and a boxLeft of 100, the script point 150, 700 arrives as 50,
    // 19.
    switch (it->type) {
      case InputEvent::Type::PointerDown: input.PointerDown(point); break;
      case InputEvent::Type::PointerUp: input.PointerUp(point); break;
      // ParseAction yields three types, so what is left here is a move.
      default: input.PointerMove(point); break;
    }
  }
}

}  // namespace platform
