/*
 * Runs each HTTP exchange on its own worker thread and hands the result back through an atomic
 * flag that the main thread polls. Start registers a request in pending_ and launches its worker;
 * CompleteFinished takes out the ended and the overdue ones and calls their handlers. Requests
 * given up while running move to abandoned_, where the stopper thread keeps shutting their
 * connections until JoinEndedWorkers can join the workers. No handler, join or shutdown runs while
 * mutex_ is held.
 */
#include "platform/services/WebRequests.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <new>
#include <optional>
#include <utility>

#include "platform/services/BoundedHttpClient.h"
#include "platform/services/SystemBrowser.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// How often the stopper shuts a connection again while its worker is still
// connecting, when the first shutdown found no socket to close yet.
constexpr auto kStopRetry = std::chrono::milliseconds(20);

struct Address {
  std::string schemeHostPort;
  std::string path;
};

// Cuts at the first slash, question mark or hash after the scheme. For host:80?x=1#top the path
// becomes /?x=1: the fragment is dropped and the missing slash put in front. An address with no
// host gives nullopt.
std::optional<Address> Split(const std::string& url) {
  if (!SystemBrowser::IsWebAddress(url)) return std::nullopt;
  const std::size_t hostStart = url.find("://") + 3;
  const std::size_t pathStart = url.find_first_of("/?#", hostStart);
  Address address;
  address.schemeHostPort = url.substr(0, pathStart);
  if (address.schemeHostPort.size() == hostStart) return std::nullopt;
  std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
  path = path.substr(0, path.find('#'));
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  address.path = std::move(path);
  return address;
}

// The negated comparison makes NaN give 0 as well. The cap of an hour comes before the cast: 7200
// seconds becomes 3,600,000,000 microseconds, which needs 64 bits.
std::chrono::microseconds Micros(float seconds) {
  if (!(seconds > 0.0f)) return std::chrono::microseconds(0);
  return std::chrono::microseconds(static_cast<std::int64_t>(std::min(seconds, 3600.0f) * 1e6f));
}

}  // namespace

struct WebRequests::Request {
  Id id = 0;
  Done done;
  Clock::time_point deadline;
  std::unique_ptr<BoundedHttpClient> client;  // null for a request that never leaves the machine
  std::thread worker;
  std::atomic<bool> abandoned{false};
  // Set by the worker once response holds its result; the main thread reads
  // response only after seeing it.
  std::atomic<bool> ended{false};
  WebResponse response;

  void Run(httplib::Request request) {
    std::string body;
    bool bodyTooLarge = false;
    // Every shape of body (a length, chunks, or up to the close) arrives
    // here piece by piece, so none grows past the bound.
    request.content_receiver = [this, &body, &bodyTooLarge](const char* data, std::size_t size, std::uint64_t,
                                                             std::uint64_t) {
      // The subtraction cannot wrap, as body never passes kMaxBodyBytes: with 4,194,300 bytes
      // held, a piece of 4 is taken and one of 5 refused.
      if (size > kMaxBodyBytes - body.size()) {
        bodyTooLarge = true;
        return false;
      }
      body.append(data, size);
      return !abandoned.load() && Clock::now() < deadline;
    };
    WebResponse result;
    try {
      httplib::Response answer;
      httplib::Error error = httplib::Error::Success;
      const bool answered = client->Client().send(request, answer, error);
      if (answered) {
        result.outcome = WebResponse::Outcome::Ok;
        result.status = answer.status;
        result.body = std::move(body);
      } else if (bodyTooLarge || client->TooLarge()) {
        result.error = "answer larger than " + std::to_string(kMaxBodyBytes) + " bytes";
      } else if (error == httplib::Error::ConnectionTimeout || Clock::now() >= deadline) {
        result = WebResponse::TimedOut();
      } else {
        result.error = httplib::to_string(error);
      }
    } catch (const std::bad_alloc&) {
      result = WebResponse{};
      result.error = "not enough memory for the answer";
    }
    std::string().swap(body);
    response = std::move(result);
    ended.store(true);
  }
};

WebRequests::~WebRequests() {
  std::vector<std::shared_ptr<Request>> running;
  {
    std::lock_guard lock(mutex_);
    for (auto& [id, request] : pending_) {
      if (request->worker.joinable()) running.push_back(request);
    }
    pending_.clear();
  }
  // Runs without the lock, because Abandon takes the same mutex. quitting_ is set only afterwards,
  // so the stopper cannot return before it has seen these requests.
  for (const auto& request : running) Abandon(request);
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  stopperWake_.notify_all();
  if (stopper_.joinable()) stopper_.join();
  for (const auto& request : abandoned_) {
    if (request->worker.joinable()) request->worker.join();
  }
}

WebRequests::Id WebRequests::Start(std::string method, const std::string& url, std::string body,
                                   std::string contentType, WebTimeouts timeouts, Done done) {
  auto request = std::make_shared<Request>();
  request->done = std::move(done);
  request->deadline = Clock::now() + Micros(timeouts.totalSeconds);
  {
    std::lock_guard lock(mutex_);
    request->id = nextId_++;
    pending_.emplace(request->id, request);
  }

  const std::optional<Address> address = Split(url);
  if (address) {
    AnswerBounds bounds;
    bounds.headerBytes = kMaxHeaderBytes;
    // Chunk framing comes on top of the body; an eighth covers chunks down
    // to a few dozen bytes.
    bounds.bodyWireBytes = kMaxBodyBytes + kMaxBodyBytes / 8;
    bounds.deadline = request->deadline;
    bounds.abandoned = &request->abandoned;
    request->client = BoundedHttpClient::Make(address->schemeHostPort, bounds);
  }
  if (!request->client) {
    // Completed here but reported by the next CompleteFinished, so done never runs before the
    // caller has the id.
    request->response = WebResponse::Offline();
    request->ended.store(true);
    return request->id;
  }

  const auto connect = Micros(timeouts.connectSeconds);
  const auto total = Micros(timeouts.totalSeconds);
  httplib::ClientImpl& client = request->client->Client();
  client.set_connection_timeout(connect);
  client.set_read_timeout(total);
  client.set_write_timeout(total);
  client.set_keep_alive(false);
  // A redirect therefore comes back as an answer of its own, with outcome Ok and a 3xx status, for
  // which Succeeded() is false.
  client.set_follow_location(false);

  httplib::Request outgoing;
  outgoing.method = std::move(method);
  outgoing.path = address->path;
  outgoing.body = std::move(body);
  if (!contentType.empty()) outgoing.set_header("Content-Type", contentType);
  // The worker gets a bare pointer: if it held the last shared_ptr, the request would be destroyed
  // on its own thread with worker still joinable, which terminates the program.
  request->worker = std::thread([raw = request.get(), outgoing = std::move(outgoing)]() mutable {
    raw->Run(std::move(outgoing));
  });
  return request->id;
}

void WebRequests::Cancel(Id id) {
  std::shared_ptr<Request> request;
  {
    std::lock_guard lock(mutex_);
    const auto found = pending_.find(id);
    if (found == pending_.end()) return;
    request = found->second;
    pending_.erase(found);
  }
  if (!request->worker.joinable()) return;
  // An ended worker has only its return left, so joining it here is brief; one still running goes
  // to the stopper.
  if (request->ended.load()) {
    request->worker.join();
    return;
  }
  Abandon(request);
}

bool WebRequests::Pending(Id id) const {
  std::lock_guard lock(mutex_);
  return pending_.contains(id);
}

// Callers must not hold mutex_. The flag makes the receiver refuse further pieces, while the
// stopper, started with the first abandoned request, shuts the connection.
void WebRequests::Abandon(const std::shared_ptr<Request>& request) {
  request->abandoned.store(true);
  {
    std::lock_guard lock(mutex_);
    abandoned_.push_back(request);
    if (!stopper_.joinable()) stopper_ = std::thread([this] { StopperLoop(); });
  }
  stopperWake_.notify_all();
}

// Sleeps while no abandoned request is running. quitting_ is looked at only then, so once the
// destructor has joined this thread, the abandoned workers have all ended.
void WebRequests::StopperLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    std::vector<std::shared_ptr<Request>> running;
    for (const auto& request : abandoned_) {
      if (!request->ended.load()) running.push_back(request);
    }
    if (running.empty()) {
      if (quitting_) return;
      stopperWake_.wait(lock);
      continue;
    }
    // The main thread needs mutex_ every frame and must not wait for stop(); the copied pointers
    // keep the requests alive meanwhile.
    lock.unlock();
    for (const auto& request : running) request->client->Client().stop();
    lock.lock();
    stopperWake_.wait_for(lock, kStopRetry);
  }
}

void WebRequests::JoinEndedWorkers() {
  std::vector<std::shared_ptr<Request>> ended;
  {
    std::lock_guard lock(mutex_);
    // Only requests whose worker has set ended are moved out, so the joins after the lock is
    // released are short.
    const auto still = std::stable_partition(abandoned_.begin(), abandoned_.end(),
                                             [](const auto& request) { return !request->ended.load(); });
    ended.assign(std::make_move_iterator(still), std::make_move_iterator(abandoned_.end()));
    abandoned_.erase(still, abandoned_.end());
  }
  for (const auto& request : ended) request->worker.join();
}

void WebRequests::CompleteFinished() {
  struct Due {
    Id id;
    bool timedOut;
  };
  // Ids are collected rather than requests, since a handler may start or cancel requests and so
  // change pending_ during the loop below.
  std::vector<Due> due;
  {
    std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    for (const auto& [id, request] : pending_) {
      // Tested before the deadline, so a result already in counts even when this frame comes late.
      if (request->ended.load()) {
        due.push_back({id, false});
      } else if (now >= request->deadline) {
        due.push_back({id, true});
      }
    }
  }
  // The map has no order; ids rise with each Start, so handlers run in the order the requests were
  // made.
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.id < b.id; });

  for (const Due& item : due) {
    // A done handler run before this one may have cancelled it.
    std::shared_ptr<Request> request;
    {
      std::lock_guard lock(mutex_);
      const auto found = pending_.find(item.id);
      if (found == pending_.end()) continue;
      request = found->second;
      pending_.erase(found);
    }
    WebResponse response;
    if (item.timedOut) {
      // done runs without waiting for the worker; whatever that still stores in response is never
      // read.
      Abandon(request);
      response = WebResponse::TimedOut();
    } else {
      if (request->worker.joinable()) request->worker.join();
      response = std::move(request->response);
    }
    if (request->done) request->done(response);
  }
  JoinEndedWorkers();
}

std::size_t WebRequests::Workers() const {
  std::lock_guard lock(mutex_);
  std::size_t count = abandoned_.size();
  for (const auto& [id, request] : pending_) {
    // Offline requests have no worker to count; an ended worker counts until it is joined.
    if (request->worker.joinable()) ++count;
  }
  return count;
}

}  // namespace platform
