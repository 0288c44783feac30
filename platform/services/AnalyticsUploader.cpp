/*
 * Each Update posts the log's next batch unless one is already on its way, and Delivered later
 * marks it sent or schedules a retry. A nonzero request_ means a batch is in flight, so at most
 * one is out at a time.
 */
#include "platform/services/AnalyticsUploader.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/Consent.h"

namespace platform {

AnalyticsUploader::AnalyticsUploader(AnalyticsLog& log, WebRequests& requests, WebTimeouts timeouts)
    : log_(log), requests_(requests), timeouts_(timeouts) {}

// The handler given to Post holds this, so a request still pending must be cancelled before the
// uploader goes away.
AnalyticsUploader::~AnalyticsUploader() {
  if (request_ != 0) requests_.Cancel(request_);
}

void AnalyticsUploader::Update(const std::string& url) {
  if (!Consent::MaySend()) {
    // A refusal while a batch is on its way stops it.
    if (request_ != 0) requests_.Cancel(std::exchange(request_, 0));
    return;
  }
  if (url.empty() || request_ != 0 || Time::realtimeSinceStartup() < nextTry_) return;
  AnalyticsLog::Batch batch = log_.Unsent(kBatchLines);
  if (batch.lines == 0) return;
  const std::uintmax_t end = batch.end;
  request_ = requests_.Post(url, std::move(batch.body), kContentType, timeouts_,
                            [this, end](const WebResponse& response) { Delivered(response, end); });
}

void AnalyticsUploader::Delivered(const WebResponse& response, std::uintmax_t end) {
  request_ = 0;
  if (response.Succeeded()) {
    log_.MarkSent(end);
    retry_ = kFirstRetrySeconds;
    nextTry_ = 0.0;
    return;
  }
  Log::Warning("Analytics upload failed ({0}); trying again in {1} s",
               response.error.empty() ? "status " + std::to_string(response.status) : response.error, retry_);
  nextTry_ = Time::realtimeSinceStartup() + retry_;
  // Successive failures wait 30, 60, 120, 240, 480 and then 600 s, until a success goes back to
  // 30.
  retry_ = std::min(retry_ * 2.0, kLongestRetrySeconds);
}

}  // namespace platform
