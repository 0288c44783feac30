/*
 * Trims white space at both ends and lets inet_pton decide whether the rest is an IPv4 or IPv6
 * literal.
 */
#include "platform/services/IpLiteral.h"

#include <arpa/inet.h>

#include <array>

namespace platform {

std::optional<std::string> IpLiteral(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return std::nullopt;
  const std::string trimmed(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
  // Sixteen bytes fit the larger IPv6 form; only inet_pton's verdict matters, and the parsed bytes
  // are dropped.
  std::array<unsigned char, 16> parsed{};
  if (inet_pton(AF_INET, trimmed.c_str(), parsed.data()) == 1) return trimmed;
  if (inet_pton(AF_INET6, trimmed.c_str(), parsed.data()) == 1) return trimmed;
  return std::nullopt;
}

}  // namespace platform
