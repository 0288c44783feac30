#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform {

struct WebTimeouts {
  float connectSeconds = 2.0f;
  float totalSeconds = 5.0f;
};

struct WebResponse {
  enum class Outcome { Ok, Offline, Timeout, Failed };  // Ok: an HTTP answer arrived (any status)
  Outcome outcome = Outcome::Failed;
  int status = 0;  // HTTP status when outcome is Ok
  std::string body;
  std::string error;  // "offline", "timeout", or the transport's text
  bool Succeeded() const { return outcome == Outcome::Ok && status >= 200 && status < 300; }

  static WebResponse Offline() { return {Outcome::Offline, 0, {}, "offline"}; }
  static WebResponse TimedOut() { return {Outcome::Timeout, 0, {}, "timeout"}; }
};

// Web requests that never block the frame: each runs on a worker thread of
// its own, and its done handler runs on the main thread, from
// CompleteFinished, which the frame loop calls once per frame. Every request
// ends: an answer, a failure, or its total timeout, whichever comes first.
// An empty or non-web address completes as offline at the next
// CompleteFinished without a worker, which is what every service does on a
// default run with no addresses set.
class WebRequests {
 public:
  using Id = std::uint64_t;  // 0 is never a request
  using Done = std::function<void(const WebResponse&)>;

  // The largest answer kept; a longer one fails rather than grow without end.
  static constexpr std::size_t kMaxBodyBytes = 4u << 20;
  // The status line and headers of an answer, together.
  static constexpr std::size_t kMaxHeaderBytes = 64u << 10;

  WebRequests() = default;
  // Stops every request still running and waits for its worker.
  ~WebRequests();
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // The one the game uses.
  static WebRequests& Current();

  Id Get(const std::string& url, WebTimeouts timeouts, Done done);
  Id Post(const std::string& url, std::string body, std::string contentType, WebTimeouts timeouts, Done done);

  // Done is never called; the request's connection is shut and its worker
  // freed as soon as it notices (at once, or by its connect timeout while
  // it is still connecting).
  void Cancel(Id id);
  // True from Get or Post until done has run or the request was cancelled.
  bool Pending(Id id) const;

  // Main thread, once per frame: runs done for every finished request, and
  // completes as a timeout every request past its total time.
  void CompleteFinished();

  // Worker threads not yet freed, the cancelled and timed-out ones included.
  std::size_t Workers() const;

 private:
  struct Request;

  Id Start(std::string method, const std::string& url, std::string body, std::string contentType,
           WebTimeouts timeouts, Done done);
  void Abandon(const std::shared_ptr<Request>& request);
  void JoinEndedWorkers();
  void StopperLoop();

  mutable std::mutex mutex_;
  Id nextId_ = 1;
  std::unordered_map<Id, std::shared_ptr<Request>> pending_;
  // Requests whose done will never run, kept until their worker has ended.
  std::vector<std::shared_ptr<Request>> abandoned_;

  // Shutting a connection may wait on a connect in progress, so it happens
  // on a thread of its own rather than on the main thread.
  std::thread stopper_;
  std::condition_variable stopperWake_;
  bool quitting_ = false;
};

}  // namespace platform
