/*
 * Checks the address, records it and passes it to the opener if there is one; the record is made
 * before the opener answers, so a refused address is in it too.
 */
#include "platform/services/SystemBrowser.h"

#include "platform/core/Log.h"

namespace platform {

// The prefix must match exactly in lower case.
bool SystemBrowser::IsWebAddress(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

bool SystemBrowser::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("Not opening \"{0}\": only http and https addresses go to the browser.", url);
    return false;
  }
  if (requested_.size() == kRecordCapacity) requested_.erase(requested_.begin());
  requested_.push_back(url);
  return opener_ ? opener_(url) : true;
}

}  // namespace platform
