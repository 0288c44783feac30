/*
 * Holds the privacy answer; status_ is stored before OnChanged is raised, so handlers already read
 * the new one, and Reset raises nothing.
 */
#include "platform/services/Consent.h"

namespace platform {

void Consent::Settle(bool granted) {
  const ConsentStatus next = granted ? ConsentStatus::Granted : ConsentStatus::Refused;
  if (next == status_) return;
  status_ = next;
  OnChanged.Raise(status_);
}

void Consent::Reset() { status_ = ConsentStatus::Unsettled; }

}  // namespace platform
