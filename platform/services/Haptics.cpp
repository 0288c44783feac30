/*
 * Appends presets to a record, dropping the oldest once 64 are held.
 */
#include "platform/services/Haptics.h"

namespace platform {

void Haptics::Play(HapticPreset preset) {
  if (!enabled_) return;
  if (played_.size() == kRecordCapacity) played_.erase(played_.begin());
  played_.push_back(preset);
}

}  // namespace platform
