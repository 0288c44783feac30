/*
 * Runs HTTP and HTTPS exchanges through cpp-httplib while holding the answer to an AnswerBounds:
 * header bytes, body bytes, a deadline and an abandon flag. Make parses the address and builds a
 * Bounded client over the plain or the TLS transport. For an exchange, process_socket wraps the
 * connected socket in a stream and passes it to the library's callback, so reads go through the
 * stream's buffer and counter. The TLS stream replaces just the two calls that move bytes.
 * Crossing a size bound sets tooLarge_, which tells that failure from a network error, as both
 * reach the library as -1.
 */
#include "platform/services/BoundedHttpClient.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Reads through a buffer (the client reads headers one byte at a time),
// counting what it hands on: the header block up to its blank line against
// one bound, everything after it against the other.
class BoundedStream : public httplib::Stream {
 public:
  BoundedStream(socket_t socket, int readMillis, int writeMillis, const AnswerBounds& bounds,
                std::atomic<bool>& tooLarge)
      : socket_(socket), readMillis_(readMillis), writeMillis_(writeMillis), bounds_(bounds), tooLarge_(tooLarge) {}

  // Buffered bytes have already left the socket, so poll alone could wait out the timeout with
  // data at hand.
  bool is_readable() const override { return start_ < end_ || Wait(POLLIN, readMillis_); }
  bool is_writable() const override { return Wait(POLLOUT, writeMillis_); }

  ssize_t read(char* ptr, size_t size) override {
    if (start_ == end_) {
      // Checked once per refill, before the wait: an abandon during the wait is noticed at the
      // next refill, and buffered bytes are still handed out after the deadline.
      if (!Going()) return -1;
      const ssize_t filled = Fill(buffer_, sizeof buffer_);
      // 0 is the peer's orderly close and -1 a failure; both go on unchanged and leave the buffer
      // empty.
      if (filled <= 0) return filled;
      start_ = 0;
      end_ = static_cast<std::size_t>(filled);
    }
    const std::size_t count = std::min(size, end_ - start_);
    // Counted before the copy, so the piece that crosses a bound never reaches the caller.
    if (!Count(buffer_ + start_, count)) {
      tooLarge_.store(true);
      return -1;
    }
    std::copy_n(buffer_ + start_, count, ptr);
    start_ += count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!Going() || !is_writable()) return -1;
    return Send(ptr, size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip.clear();
    port = 0;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip.clear();
    port = 0;
  }
  socket_t socket() const override { return socket_; }

 protected:
  virtual ssize_t Fill(char* into, std::size_t size) {
    if (!Wait(POLLIN, readMillis_)) return -1;
    ssize_t got = 0;
    do {
      got = ::recv(socket_, into, size, 0);
    } while (got < 0 && errno == EINTR);
    return got;
  }
  virtual ssize_t Send(const char* from, std::size_t size) {
    ssize_t sent = 0;
    do {
      // Without MSG_NOSIGNAL, sending to a connection the peer has closed raises SIGPIPE, which by
      // default ends the process.
      sent = ::send(socket_, from, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }

  bool Wait(short events, int millis) const {
    pollfd watched{socket_, events, 0};
    int ready = 0;
    do {
      ready = ::poll(&watched, 1, millis);
    } while (ready < 0 && errno == EINTR);
    // An error or hang-up also makes poll return above 0; the read or write that follows then
    // reports it.
    return ready > 0;
  }

  const socket_t socket_;
  const int readMillis_;
  const int writeMillis_;

 private:
  bool Going() const {
    return Clock::now() < bounds_.deadline && !(bounds_.abandoned && bounds_.abandoned->load());
  }

  // Keeps its place in the header between calls, as a line may come in single bytes. Ten bytes
  // starting with "A: b\r\n\r\n" end the header at i = 7: 8 count as header and 2 as body.
  bool Count(const char* data, std::size_t count) {
    if (inBody_) {
      bodyBytes_ += count;
      return bodyBytes_ <= bounds_.bodyWireBytes;
    }
    for (std::size_t i = 0; i < count; ++i) {
      // The blank line that ends the headers; a bare LF line is taken too.
      const char byte = data[i];
      if (byte == '\n') {
        if (lineLength_ == 0 || (lineLength_ == 1 && lastByte_ == '\r')) {
          inBody_ = true;
          headerBytes_ += i + 1;
          bodyBytes_ = count - i - 1;
          return headerBytes_ <= bounds_.headerBytes && bodyBytes_ <= bounds_.bodyWireBytes;
        }
        lineLength_ = 0;
      } else {
        ++lineLength_;
      }
      lastByte_ = byte;
    }
    headerBytes_ += count;
    return headerBytes_ <= bounds_.headerBytes;
  }

  // Both refer to members of the client, which outlives the stream: process_socket keeps the
  // stream on its stack.
  const AnswerBounds& bounds_;
  std::atomic<bool>& tooLarge_;
  char buffer_[4096];
  // The unread part of buffer_ is [start_, end_); equal values mean it is empty.
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool inBody_ = false;
  std::size_t headerBytes_ = 0;
  std::size_t bodyBytes_ = 0;
  std::size_t lineLength_ = 0;
  char lastByte_ = 0;
};

// The inherited read does the counting, so the bounds apply to bytes after decryption.
class BoundedTlsStream final : public BoundedStream {
 public:
  BoundedTlsStream(SSL* tls, socket_t socket, int readMillis, int writeMillis, const AnswerBounds& bounds,
                   std::atomic<bool>& tooLarge)
      : BoundedStream(socket, readMillis, writeMillis, bounds, tooLarge), tls_(tls) {}

 private:
  ssize_t Fill(char* into, std::size_t size) override {
    while (true) {
      // OpenSSL may hold decrypted bytes that poll cannot see; waiting for the socket then could
      // stall until the timeout.
      if (SSL_pending(tls_) == 0 && !Wait(POLLIN, readMillis_)) return -1;
      const int got = SSL_read(tls_, into, static_cast<int>(size));
      if (got > 0) return got;
      const int why = SSL_get_error(tls_, got);
      if (why == SSL_ERROR_ZERO_RETURN) return 0;
      // Part of a record has arrived; the next pass waits for more, again up to readMillis_.
      if (why == SSL_ERROR_WANT_READ) continue;
      if (why == SSL_ERROR_WANT_WRITE && Wait(POLLOUT, writeMillis_)) continue;
      return -1;
    }
  }
  ssize_t Send(const char* from, std::size_t size) override {
    while (true) {
      // OpenSSL wants an unfinished write repeated with the same arguments, so from and size stay
      // unchanged across passes.
      const int sent = SSL_write(tls_, from, static_cast<int>(size));
      if (sent > 0) return sent;
      const int why = SSL_get_error(tls_, sent);
      if (why == SSL_ERROR_WANT_WRITE && Wait(POLLOUT, writeMillis_)) continue;
      if (why == SSL_ERROR_WANT_READ && Wait(POLLIN, readMillis_)) continue;
      return -1;
    }
  }

  SSL* const tls_;
};

// 5 s and 300000 µs give 5300; a remainder below one millisecond is cut off.
int Millis(time_t seconds, time_t micros) {
  const auto total = std::chrono::seconds(seconds) + std::chrono::microseconds(micros);
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(total).count());
}

// The client's own socket handling is private to cpp-httplib; overriding its
// process_socket puts our stream between the socket and the exchange.
template <typename Transport>
class Bounded final : public BoundedHttpClient, public Transport {
 public:
  Bounded(const std::string& host, int port, AnswerBounds bounds) : BoundedHttpClient(bounds), Transport(host, port) {}

  httplib::ClientImpl& Client() override { return *this; }

 private:
  bool process_socket(const typename Transport::Socket& socket,
                      std::function<bool(httplib::Stream&)> callback) override {
    const int readMillis = Millis(this->read_timeout_sec_, this->read_timeout_usec_);
    const int writeMillis = Millis(this->write_timeout_sec_, this->write_timeout_usec_);
    // A new stream for each call starts the byte counts at zero.
    if constexpr (std::is_same_v<Transport, httplib::SSLClient>) {
      BoundedTlsStream stream(socket.ssl, socket.sock, readMillis, writeMillis, bounds_, tooLarge_);
      return callback(stream);
    } else {
      BoundedStream stream(socket.sock, readMillis, writeMillis, bounds_, tooLarge_);
      return callback(stream);
    }
  }
};

// The whole text must be a number from 1 to 65535: "8080" passes, while "", "80a" and "65536" give
// nullopt.
std::optional<int> PortOf(std::string_view text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace

std::unique_ptr<BoundedHttpClient> BoundedHttpClient::Make(const std::string& schemeHostPort, AnswerBounds bounds) {
  const std::size_t schemeEnd = schemeHostPort.find("://");
  if (schemeEnd == std::string::npos) return nullptr;
  const std::string_view scheme(schemeHostPort.data(), schemeEnd);
  const bool secure = scheme == "https";
  if (!secure && scheme != "http") return nullptr;
  std::string_view rest = std::string_view(schemeHostPort).substr(schemeEnd + 3);
  std::string_view host;
  if (rest.starts_with('[')) {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return nullptr;
    host = rest.substr(1, close - 1);
    rest.remove_prefix(close + 1);
  } else {
    // With no colon, find returns npos and substr takes everything, so rest ends up empty and the
    // scheme's default port stays.
    host = rest.substr(0, rest.find(':'));
    rest.remove_prefix(host.size());
  }
  int port = secure ? 443 : 80;
  if (!rest.empty()) {
    if (!rest.starts_with(':')) return nullptr;
    const std::optional<int> given = PortOf(rest.substr(1));
    if (!given) return nullptr;
    port = *given;
  }
  if (host.empty()) return nullptr;
  std::unique_ptr<BoundedHttpClient> client;
  if (secure) {
    client = std::make_unique<Bounded<httplib::SSLClient>>(std::string(host), port, bounds);
  } else {
    client = std::make_unique<Bounded<httplib::ClientImpl>>(std::string(host), port, bounds);
  }
  // A TLS client is invalid when its OpenSSL context could not be created.
  if (!client->Client().is_valid()) return nullptr;
  return client;
}

}  // namespace platform
