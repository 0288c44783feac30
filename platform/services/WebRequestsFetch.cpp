// WebRequests in the browser, which has neither threads nor sockets: each
// request is the browser's own fetch, whose handlers run on the main thread
// between frames. They only keep the result; the done handler still runs
// from CompleteFinished, in the frame's order, as on the desktop.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include "platform/services/SystemBrowser.h"
#include "platform/services/WebRequests.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// The fetch's handlers see a status of its own when the fetch was closed
// while it was still running.
constexpr unsigned short kAbortedStatus = static_cast<unsigned short>(-1);

unsigned long Milliseconds(float seconds) {
  if (!(seconds > 0.0f)) return 0;  // 0: the browser's own bound
  return static_cast<unsigned long>(std::min(seconds, 3600.0f) * 1000.0f);
}

Clock::duration Duration(float seconds) {
  return std::chrono::milliseconds(Milliseconds(seconds));
}

// Closing a running fetch frees it but leaves its transfer going, whose
// handlers would later write into the freed fetch and call ours with it; a
// transfer aborted first raises none of them again. False when the page's
// fetch library has no such transfer to abort.
// $0 is how emscripten's inline script names the first argument, which
// clang's pedantic mode takes for a C++ identifier.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
bool AbortTransfer(unsigned int fetchId) {
  return EM_ASM_INT(
             {
               var transfers = typeof Fetch !== 'undefined' ? Fetch.xhrs : undefined;
               var transfer = transfers ? transfers[$0 - 1] : undefined;
               if (!transfer) return 0;
               transfer.abort();
               return 1;
             },
             fetchId) != 0;
}
#pragma clang diagnostic pop

}  // namespace

struct WebRequests::Request {
  Id id = 0;
  Done done;
  Clock::time_point deadline;
  // What the fetch reads while it runs; kept until it ends.
  std::string url;
  std::string body;
  std::string contentType;
  const char* headers[3] = {nullptr, nullptr, nullptr};
  emscripten_fetch_t* fetch = nullptr;  // null once the fetch has ended or was closed
  bool ended = false;
  WebResponse response;
  // A request cancelled or timed out whose transfer could not be aborted
  // waits in its owner's abandoned_ until the fetch ends.
  WebRequests* owner = nullptr;
  bool abandoned = false;

  // Ends the fetch without its handlers seeing it (closing a running fetch
  // calls its error handler at once, with userData already cleared).
  void Stop(const std::shared_ptr<Request>& self) {
    if (!fetch) return;
    if (!AbortTransfer(fetch->id)) {
      done = nullptr;
      abandoned = true;
      owner->abandoned_.push_back(self);
      return;
    }
    Close();
  }

  void Close() {
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
    fetch = nullptr;
  }

  static void Succeeded(emscripten_fetch_t* fetch) { Ended(fetch, true); }
  static void Failed(emscripten_fetch_t* fetch) { Ended(fetch, false); }

  static void Ended(emscripten_fetch_t* fetch, bool succeeded) {
    auto* request = static_cast<Request*>(fetch->userData);
    if (!request || fetch->status == kAbortedStatus) return;
    if (request->abandoned) {
      // Nothing waits for the answer any more.
      request->Close();
      std::erase_if(request->owner->abandoned_, [request](const auto& kept) { return kept.get() == request; });
      return;
    }
    WebResponse result;
    // A status is an answer, an error status too; none is a failure to
    // reach the server, or the fetch's own timeout.
    if (fetch->status == 0) {
      if (Clock::now() >= request->deadline) {
        result = WebResponse::TimedOut();
      } else {
        result.error = succeeded ? "no answer" : "network error";
      }
    } else if (fetch->numBytes > kMaxBodyBytes) {
      result.error = "answer larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else {
      result.outcome = WebResponse::Outcome::Ok;
      result.status = fetch->status;
      result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    request->response = std::move(result);
    request->ended = true;
    request->Close();
  }
};

WebRequests::~WebRequests() {
  for (auto& [id, request] : pending_) {
    if (request->fetch && AbortTransfer(request->fetch->id)) request->Close();
  }
  pending_.clear();
}

WebRequests::Id WebRequests::Start(std::string method, const std::string& url, std::string body,
                                   std::string contentType, WebTimeouts timeouts, Done done) {
  auto request = std::make_shared<Request>();
  request->id = nextId_++;
  request->done = std::move(done);
  request->owner = this;
  request->deadline = Clock::now() + Duration(timeouts.totalSeconds);
  pending_.emplace(request->id, request);
  if (!SystemBrowser::IsWebAddress(url) || url.find("://") + 3 >= url.size()) {
    request->response = WebResponse::Offline();
    request->ended = true;
    return request->id;
  }

  request->url = url;
  request->body = std::move(body);
  request->contentType = std::move(contentType);
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strncpy(attributes.requestMethod, method.c_str(), sizeof(attributes.requestMethod) - 1);
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // A browser's request has one bound for the whole exchange; the connect
  // bound is within it.
  attributes.timeoutMSecs = Milliseconds(timeouts.totalSeconds);
  attributes.onsuccess = &Request::Succeeded;
  attributes.onerror = &Request::Failed;
  attributes.userData = request.get();
  if (!request->body.empty()) {
    attributes.requestData = request->body.data();
    attributes.requestDataSize = request->body.size();
  }
  if (!request->contentType.empty()) {
    request->headers[0] = "Content-Type";
    request->headers[1] = request->contentType.c_str();
    attributes.requestHeaders = request->headers;
  }
  // The handlers run later, from the browser's event loop, never inside
  // this call, so the request is fully set up before either sees it.
  request->fetch = emscripten_fetch(&attributes, request->url.c_str());
  return request->id;
}

void WebRequests::Cancel(Id id) {
  const auto found = pending_.find(id);
  if (found == pending_.end()) return;
  const std::shared_ptr<Request> request = found->second;
  pending_.erase(found);
  request->Stop(request);
}

bool WebRequests::Pending(Id id) const { return pending_.contains(id); }

void WebRequests::CompleteFinished() {
  std::vector<Id> due;
  const Clock::time_point now = Clock::now();
  for (const auto& [id, request] : pending_) {
    if (request->ended || now >= request->deadline) due.push_back(id);
  }
  std::sort(due.begin(), due.end());

  for (const Id id : due) {
    // A done handler run before this one may have cancelled it.
    const auto found = pending_.find(id);
    if (found == pending_.end()) continue;
    const std::shared_ptr<Request> request = found->second;
    pending_.erase(found);
    if (!request->ended) {
      Done done = std::move(request->done);
      request->Stop(request);
      if (done) done(WebResponse::TimedOut());
      continue;
    }
    if (request->done) request->done(request->response);
  }
}

std::size_t WebRequests::Workers() const {
  const auto running = std::count_if(pending_.begin(), pending_.end(),
                                     [](const auto& entry) { return entry.second->fetch != nullptr; });
  return abandoned_.size() + static_cast<std::size_t>(running);
}

}  // namespace platform
