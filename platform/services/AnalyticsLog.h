#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/services/Consent.h"

namespace platform {

struct AnalyticsEvent;

// The analytics events of this data folder, one JSON line each, in the order
// they happened. The player's privacy answer decides what reaches the disk:
// - unsettled: events wait in memory (the newest kHeldEvents), nothing is
//   written;
// - granted: the waiting events and every later one are appended to
//   kFileName;
// - refused: the waiting events are dropped, kFileName and its sent mark are
//   removed (lines never sent stay unsent), and the only thing written is
//   the opt-out record kOptOutFileName. A later grant removes the record.
// The file is also the uploader's outbox: kSentFileName holds the byte
// offset of the first line not yet delivered, so unsent lines survive a
// restart.
class AnalyticsLog {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kSentFileName = "analytics.sent";
  static constexpr const char* kOptOutFileName = "analytics-opt-out.json";
  static constexpr std::size_t kHeldEvents = 512;
  // A folder that never uploads (no address is the default) keeps at most
  // this much: at opening, a larger file keeps its newest half.
  static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

  // Follows Consent from here on, starting with its present answer.
  explicit AnalyticsLog(std::filesystem::path folder);
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  void Record(const AnalyticsEvent& event);
  std::size_t held() const { return held_.size(); }

  // The next lines to deliver, at most maxLines of them, each ending in a
  // newline; `end` is the offset to hand to MarkSent once they arrived.
  struct Batch {
    std::string body;
    std::uintmax_t end = 0;
    int lines = 0;
  };
  Batch Unsent(int maxLines) const;
  void MarkSent(std::uintmax_t end);

  const std::filesystem::path& file() const { return file_; }

  // One event as its line, without the newline.
  static std::string Line(const AnalyticsEvent& event);

 private:
  void Settle(ConsentStatus status);
  void Append(const std::string& lines);
  void RepairTail();
  void TrimToLimit();
  std::uintmax_t ReadSentMark() const;
  void WriteSentMark(std::uintmax_t mark);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  // Kept in memory, so asking for unsent lines when there are none costs no
  // disk access: the uploader asks every frame.
  std::uintmax_t size_ = 0;
  std::uintmax_t sentMark_ = 0;
  std::vector<std::string> held_;
  bool warnedFull_ = false;
  Subscription onConsent_;
};

}  // namespace platform
