#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

// What one answer may take, counted on the wire as it arrives: cpp-httplib
// keeps every header line it is sent, and buffers a body in chunks or
// without a length before any callback of ours can look at its size.
struct AnswerBounds {
  std::size_t headerBytes = 64u << 10;  // status line and headers
  std::size_t bodyWireBytes = 0;        // the body as sent, chunk framing included
  std::chrono::steady_clock::time_point deadline;
  const std::atomic<bool>* abandoned = nullptr;
};

// cpp-httplib's client over a stream of our own that ends the exchange once
// an answer goes past its bounds or its deadline. TooLarge() then tells a
// refused answer from a broken connection.
class BoundedHttpClient {
 public:
  // Null for an address cpp-httplib cannot use ("http://host:port" or
  // "https://host:port", a bracketed IPv6 host allowed).
  static std::unique_ptr<BoundedHttpClient> Make(const std::string& schemeHostPort, AnswerBounds bounds);

  virtual ~BoundedHttpClient() = default;
  virtual httplib::ClientImpl& Client() = 0;
  bool TooLarge() const { return tooLarge_.load(); }

 protected:
  explicit BoundedHttpClient(AnswerBounds bounds) : bounds_(bounds) {}

  AnswerBounds bounds_;
  std::atomic<bool> tooLarge_{false};
};

}  // namespace platform
