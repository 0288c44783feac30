#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// How a value from outside appears in an error message: whole when short,
// otherwise its first characters and its length ("aaaaaaaa... (52428800
// bytes)"), so a refusal never repeats a huge value to the log. The cut
// never splits a UTF-8 character.
std::string TextPrefix(std::string_view text, std::size_t limit = 40);

}  // namespace platform
