#pragma once

#include <string>

#include "platform/services/WebRequests.h"

namespace platform {

class AnalyticsLog;

// Delivers the log's unsent lines to the analytics address, a batch at a
// time, as the body of a POST (one JSON line per event). A batch counts as
// delivered only on a 2xx answer; anything else leaves it unsent and waits
// before the next try, longer after each failure. Nothing is sent, not even
// tried, while the privacy answer is not a grant or there is no address.
class AnalyticsUploader {
 public:
  static constexpr int kBatchLines = 200;
  static constexpr double kFirstRetrySeconds = 30.0;
  static constexpr double kLongestRetrySeconds = 600.0;
  static constexpr const char* kContentType = "application/x-ndjson";

  AnalyticsUploader(AnalyticsLog& log, WebRequests& requests, WebTimeouts timeouts = {});
  // A batch on its way is cancelled; it stays unsent for the next launch.
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // Once per frame, with the address to post to. Waits are in the engine's
  // real time.
  void Update(const std::string& url);
  bool sending() const { return request_ != 0; }

 private:
  void Delivered(const WebResponse& response, std::uintmax_t end);

  AnalyticsLog& log_;
  WebRequests& requests_;
  WebTimeouts timeouts_;
  WebRequests::Id request_ = 0;
  double nextTry_ = 0.0;
  double retry_ = kFirstRetrySeconds;
};

}  // namespace platform
