// The calls both backends share: the desktop's threads and sockets
// (WebRequests.cpp) and the browser's fetch (WebRequestsFetch.cpp) differ
// only in how Start sends a request.
#include <string>
#include <utility>

#include "platform/services/WebRequests.h"

namespace platform {

WebRequests& WebRequests::Current() {
  static WebRequests current;
  return current;
}

WebRequests::Id WebRequests::Get(const std::string& url, WebTimeouts timeouts, Done done) {
  return Start("GET", url, {}, {}, timeouts, std::move(done));
}

WebRequests::Id WebRequests::Post(const std::string& url, std::string body, std::string contentType,
                                  WebTimeouts timeouts, Done done) {
  return Start("POST", url, std::move(body), std::move(contentType), timeouts, std::move(done));
}

}  // namespace platform
