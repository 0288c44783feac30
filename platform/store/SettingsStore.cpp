/*
 * Counts nested batches, so saves asked for inside them end as one flush when the count returns to
 * zero.
 */
#include "platform/store/SettingsStore.h"

namespace platform {

void SettingsStore::Save() {
  if (batchDepth_ > 0) {
    flushHeld_ = true;
    return;
  }
  Flush();
}

SettingsStore::FlushBatch::FlushBatch(SettingsStore& store) : store_(store) { ++store_.batchDepth_; }

SettingsStore::FlushBatch::~FlushBatch() {
  // A batch without a Save flushes nothing.
  if (--store_.batchDepth_ > 0 || !store_.flushHeld_) return;
  store_.flushHeld_ = false;
  store_.Flush();
}

}  // namespace platform
