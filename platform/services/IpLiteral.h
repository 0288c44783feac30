#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text as an IPv4 or IPv6 address literal, without the white space
// around it; nullopt for anything else. A downloaded address goes into the
// next request's path only through here, so an echo service cannot steer
// that request elsewhere.
std::optional<std::string> IpLiteral(std::string_view text);

}  // namespace platform
