#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "platform/services/WebRequests.h"

namespace testing_support {


// An HTTP server on 127.0.0.1 at a port of its own, for the tests of the web
// paths; nothing a test starts listens or connects beyond loopback. Routes
// are added before Start. A hanging route holds its answer until the server
// goes, so a client's timeout or cancel can be watched against it.
class LoopbackServer {
 public:
  LoopbackServer() = default;
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      releasing_ = true;
    }
    released_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& server() { return server_; }

  void Answer(const std::string& path, int status, std::string body, std::string type = "text/plain") {
    server_.Get(path, [=](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, type);
    });
  }

  // Takes every POST to `path` with a 200 and keeps its body, for Recorded.
  void Record(const std::string& path) {
    server_.Post(path, [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      recorded_ += request.body;
      response.status = 200;
    });
  }
  // Every body Record took so far, one after another.
  std::string Recorded() {
    std::lock_guard lock(mutex_);
    return recorded_;
  }

  void Hang(const std::string& path) {
    server_.Get(path, [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return releasing_; });
      response.set_content("late", "text/plain");
    });
  }

  // Binds a free loopback port (listening from here on, so a request made
  // at once waits in the backlog) and serves on a thread of its own.
  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0) << "cannot bind a loopback port";
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing to a server not yet running, so going before this
    // point would leave the thread serving forever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // "http://127.0.0.1:<port>" followed by path.
  std::string Url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool releasing_ = false;
  std::string recorded_;
};

// A socket listening on a free loopback port, which goes to `port`; -1 (and
// a failed test) when there is none.
inline int ListenOnLoopback(int backlog, int& port) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  const bool bound = listener >= 0 && ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                     ::listen(listener, backlog) == 0 &&
                     ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  if (!bound) {
    ADD_FAILURE() << "cannot open a loopback port";
    if (listener >= 0) ::close(listener);
    return -1;
  }
  port = ntohs(address.sin_port);
  return listener;
}

// A loopback port that takes connections into its backlog and never reads or
// answers them: a server that never answers at all.
class SilentServer {
 public:
  SilentServer() { socket_ = ListenOnLoopback(16, port_); }
  ~SilentServer() {
    if (socket_ >= 0) ::close(socket_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  std::string Url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// A loopback port that answers one request with bytes of the test's own
// choosing, past what cpp-httplib's server would send: `head`, then `repeat`
// over and over until `total` bytes have gone or the client hangs up.
class FloodServer {
 public:
  FloodServer(std::string head, std::string repeat, std::size_t total)
      : head_(std::move(head)), repeat_(std::move(repeat)), total_(total) {
    listener_ = ListenOnLoopback(4, port_);
    if (listener_ >= 0) thread_ = std::thread([this] { Serve(); });
  }
  ~FloodServer() {
    if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  FloodServer(const FloodServer&) = delete;
  FloodServer& operator=(const FloodServer&) = delete;

  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Bytes the client took before it hung up (or all of them).
  std::size_t Sent() const { return sent_.load(); }

 private:
  void Serve() {
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    // The request ends at its blank line; nothing the tests send has a body.
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    bool open = Send(client, head_);
    while (open && sent_.load() < total_) open = Send(client, repeat_);
    ::close(client);
  }
  bool Send(int client, const std::string& bytes) {
    const ssize_t went = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (went > 0) sent_ += static_cast<std::size_t>(went);
    return went == static_cast<ssize_t>(bytes.size());
  }

  std::string head_;
  std::string repeat_;
  std::size_t total_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<std::size_t> sent_{0};
  std::thread thread_;
};

// Runs step (a frame's CompleteFinished) until done says so or a generous
// bound of real time passes; returns whether done said so. Tests never
// assert a duration: the bound only keeps a broken build from hanging.
inline bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done,
                      std::chrono::seconds bound = std::chrono::seconds(20)) {
  const auto giveUp = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// After a headless frame: while a web request is in flight the frame lasts
// its real 1/60 s, as in `lanehold --headless`, so bounds counted in game
// seconds hold in real seconds for the loopback server's answers too.
inline void PaceFrame() {
  const bool awaited = platform::WebRequests::Current().Workers() > 0;
  std::this_thread::sleep_for(awaited ? std::chrono::microseconds(16667) : std::chrono::microseconds(500));
}

}  // namespace testing_support
