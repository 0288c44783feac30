#pragma once

#include "platform/core/Event.h"

namespace platform {

enum class ConsentStatus { Unsettled, Granted, Refused };

// The player's privacy answer as every service sees it. Until it is settled
// no service may send anything off the machine, and a refusal keeps it that
// way for the whole launch: uploaders, ads and sign-in all ask here first.
class Consent {
 public:
  static ConsentStatus Status() { return status_; }
  static bool Settled() { return status_ != ConsentStatus::Unsettled; }
  // True only once the player has agreed.
  static bool MaySend() { return status_ == ConsentStatus::Granted; }

  // Raises OnChanged when the answer changes.
  static void Settle(bool granted);
  // Back to unsettled, as at launch; for tests and a fresh session.
  static void Reset();

  static inline WorldEvent<ConsentStatus> OnChanged;

 private:
  static inline ConsentStatus status_ = ConsentStatus::Unsettled;
};

}  // namespace platform
