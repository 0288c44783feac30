#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Opens an address in the system's web browser (the privacy policy, the
// store's review page). The desktop installs an opener backed by the
// window's platform; without one, as headless and in tests, a request is
// only recorded. Only http and https addresses are ever handed on, so a
// setting cannot make the game launch a local program or file.
class SystemBrowser {
 public:
  // Returns whether the browser was really asked to open it.
  using Opener = std::function<bool(const std::string& url)>;

  // False for an empty or non-web address, or when the opener refuses.
  static bool Open(const std::string& url);
  static bool IsWebAddress(const std::string& url);

  static void InstallOpener(Opener opener) { opener_ = std::move(opener); }
  static void RemoveOpener() { opener_ = nullptr; }

  // Every address Open accepted, oldest first (bounded).
  static const std::vector<std::string>& Requested() { return requested_; }
  static void ClearRecord() { requested_.clear(); }

 private:
  static constexpr std::size_t kRecordCapacity = 32;
  static inline Opener opener_;
  static inline std::vector<std::string> requested_;
};

}  // namespace platform
