/*
 * Events become JSON lines at once and then go to the file, to memory or nowhere, depending on the
 * consent status; Settle moves or drops the waiting lines when that status changes. Delivery works
 * by byte offsets: Unsent reads whole lines from the sent mark onward, and MarkSent advances the
 * mark once they have arrived. size_ and sentMark_ mirror the disk, so whatever changes the files
 * after opening must update them too.
 */
#include "platform/services/AnalyticsLog.h"

#include <charconv>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/Json.h"

namespace platform {

namespace {

const char* StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  // Reached only by a value outside the enum.
  return "start";
}

std::uintmax_t SizeOf(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // A missing or unreadable file counts as empty.
  return error ? 0 : size;
}

std::string ReadRange(const std::filesystem::path& file, std::uintmax_t from, std::uintmax_t to) {
  std::ifstream in(file, std::ios::binary);
  if (!in || to <= from) return {};
  std::string text(static_cast<std::size_t>(to - from), '\0');
  in.seekg(static_cast<std::streamoff>(from));
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Keeps only the bytes really read, in case the file ends before the requested range does.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path folder)
    : folder_(std::move(folder)), file_(folder_ / kFileName) {
  // The order matters: trimming expects whole lines, and since it can rewrite both the file and
  // the sent mark, the two cached offsets are loaded only afterwards.
  RepairTail();
  TrimToLimit();
  size_ = SizeOf(file_);
  sentMark_ = ReadSentMark();
  onConsent_ = Consent::OnChanged.Listen([this](ConsentStatus status) { Settle(status); });
  Settle(Consent::Status());
}

std::string AnalyticsLog::Line(const AnalyticsEvent& event) {
  JsonRecord line;
  line["ms"] = event.milliseconds;
  switch (event.kind) {
    case AnalyticsEvent::Kind::Progression:
      line["kind"] = "progression";
      line["status"] = StatusName(event.status);
      line["first"] = event.first;
      line["second"] = event.second;
      // Left out when there is none, so a reader can tell no score from a score of 0.
      if (event.hasScore) line["score"] = event.score;
      break;
    case AnalyticsEvent::Kind::Design:
      line["kind"] = "design";
      line["id"] = event.first;
      break;
    case AnalyticsEvent::Kind::Business:
      line["kind"] = "business";
      line["currency"] = event.first;
      line["amountCents"] = event.score;
      line["itemType"] = event.second;
      line["itemId"] = event.itemId;
      line["cartType"] = event.cartType;
      break;
  }
  return ToCompactJson(line);
}

void AnalyticsLog::Record(const AnalyticsEvent& event) {
  switch (Consent::Status()) {
    case ConsentStatus::Granted:
      Append(Line(event) + "\n");
      break;
    case ConsentStatus::Unsettled:
      // At the limit the oldest line makes room: the 513th event pushes out the first. The warning
      // is given once per log, not for each dropped event.
      if (held_.size() == kHeldEvents) {
        held_.erase(held_.begin());
        if (!warnedFull_) {
          Log::Warning("Analytics: no privacy answer yet; only the newest {0} events are kept", kHeldEvents);
          warnedFull_ = true;
        }
      }
      // Stored as finished text, so it keeps its own time and does not depend on the event object
      // later.
      held_.push_back(Line(event));
      break;
    case ConsentStatus::Refused:
      break;
  }
}

void AnalyticsLog::Settle(ConsentStatus status) {
  std::error_code ignored;
  // An unsettled status matches neither branch and leaves the waiting lines and the files alone.
  if (status == ConsentStatus::Granted) {
    std::filesystem::remove(folder_ / kOptOutFileName, ignored);
    std::string lines;
    for (const std::string& line : held_) lines += line + "\n";
    held_.clear();
    // All waiting lines go out in one append, so the file is opened once.
    if (!lines.empty()) Append(lines);
  } else if (status == ConsentStatus::Refused) {
    held_.clear();
    std::filesystem::remove(file_, ignored);
    std::filesystem::remove(folder_ / kSentFileName, ignored);
    // Both offsets go back to zero with the files, so Unsent finds nothing to read.
    size_ = sentMark_ = 0;
    JsonRecord record;
    record["optedOut"] = true;
    record["ms"] = static_cast<std::int64_t>(Time::realtimeSinceStartup() * 1000.0);
    std::string error;
    if (!AtomicFile::Write(folder_ / kOptOutFileName, ToCompactJson(record) + "\n", &error)) {
      Log::Error("Analytics: cannot write the opt-out record: {0}", error);
    }
  }
}

void AnalyticsLog::Append(const std::string& lines) {
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
  out.flush();
  if (!out) Log::Error("Analytics: cannot write {0}", file_.string());
  // Asked from the disk rather than added up, so a write that failed partway is still counted as
  // it stands.
  size_ = SizeOf(file_);
}

// A crash in the middle of a write can leave half a line at the end; it is
// cut off, or the next line would be glued onto it.
void AnalyticsLog::RepairTail() {
  const std::uintmax_t size = SizeOf(file_);
  if (size == 0) return;
  // Only the last 4096 bytes are searched for the final newline.
  const std::string text = ReadRange(file_, size > 4096 ? size - 4096 : 0, size);
  if (!text.empty() && text.back() == '\n') return;
  const std::size_t lastNewline = text.rfind('\n');
  // Keeps everything up to and including the last newline: in a 100-byte file with that newline at
  // offset 79, 100 - (100 - 79 - 1) leaves 80 bytes. With no newline found, a file of up to 4096
  // bytes is emptied and a larger one keeps its size.
  const std::uintmax_t keep =
      lastNewline == std::string::npos ? (size > 4096 ? size : 0) : size - (text.size() - lastNewline - 1);
  std::error_code error;
  std::filesystem::resize_file(file_, keep, error);
  if (error) Log::Error("Analytics: cannot repair {0}: {1}", file_.string(), error.message());
}

void AnalyticsLog::TrimToLimit() {
  const std::uintmax_t size = SizeOf(file_);
  if (size <= kMaxFileBytes) return;
  const std::string text = ReadRange(file_, 0, size);
  // Cuts at the first newline from the middle on, so the kept part begins with a whole line.
  const std::size_t cut = text.find('\n', text.size() / 2);
  if (cut == std::string::npos) return;
  const std::uintmax_t removed = cut + 1;
  std::string error;
  if (!AtomicFile::Write(file_, std::string_view(text).substr(removed), &error)) {
    Log::Error("Analytics: cannot shorten {0}: {1}", file_.string(), error);
    return;
  }
  const std::uintmax_t mark = ReadSentMark();
  WriteSentMark(mark > removed ? mark - removed : 0);
}

AnalyticsLog::Batch AnalyticsLog::Unsent(int maxLines) const {
  Batch batch;
  batch.end = sentMark_;
  // With everything delivered, the batch is empty and its end equals the current mark.
  if (sentMark_ >= size_) return batch;
  const std::uintmax_t from = sentMark_;
  const std::string text = ReadRange(file_, from, size_);
  std::size_t end = 0;
  while (batch.lines < maxLines) {
    const std::size_t newline = text.find('\n', end);
    // A last line without its newline stays behind for a later batch. From "a\nb\nc" the loop
    // takes two lines and four bytes, even when maxLines is 5.
    if (newline == std::string::npos) break;
    end = newline + 1;
    ++batch.lines;
  }
  batch.body = text.substr(0, end);
  // Turned from a position in the text into an offset in the file, as MarkSent expects.
  batch.end = from + end;
  return batch;
}

void AnalyticsLog::MarkSent(std::uintmax_t end) {
  // The mark only moves forward and never past the known size. Confirming a batch twice does
  // nothing, and an offset of 120 arriving while size_ is 0 after a refusal is ignored.
  if (end <= sentMark_ || end > size_) return;
  sentMark_ = end;
  WriteSentMark(end);
}

// A mark past the end of the file belongs to a file since removed: the lines
// there now were never sent.
std::uintmax_t AnalyticsLog::ReadSentMark() const {
  std::string error;
  const auto text = AtomicFile::Read(folder_ / kSentFileName, &error);
  if (!text) return 0;
  std::uintmax_t mark = 0;
  const auto result = std::from_chars(text->data(), text->data() + text->size(), mark);
  // Text that is not a number, or one too large, counts as no mark, so delivery starts from the
  // first line.
  if (result.ec != std::errc()) return 0;
  return mark <= SizeOf(file_) ? mark : 0;
}

void AnalyticsLog::WriteSentMark(std::uintmax_t mark) {
  std::string error;
  // A failure is only logged; MarkSent has already moved the mark in memory, so this run carries
  // on from there.
  if (!AtomicFile::Write(folder_ / kSentFileName, std::to_string(mark), &error)) {
    Log::Error("Analytics: cannot write the sent mark: {0}", error);
  }
}

}  // namespace platform
