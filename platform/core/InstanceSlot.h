#pragma once

#include "platform/core/WorldScoped.h"

namespace platform {

// The one `Instance` of a class, for the world that set it: reads like the
// plain pointer it replaces, and is null again once that world ends.
template <typename T>
class InstanceSlot final : public WorldScoped {
 public:
  InstanceSlot() = default;
  InstanceSlot(const InstanceSlot&) = delete;
  InstanceSlot& operator=(const InstanceSlot&) = delete;

  InstanceSlot& operator=(T* value) {
    if (value) JoinCurrentWorld();
    value_ = value;
    return *this;
  }
  operator T*() const { return value_; }
  T* operator->() const { return value_; }
  T& operator*() const { return *value_; }
  T* get() const { return value_; }

  void EndOfWorld() override { value_ = nullptr; }
  bool Holds() const override { return value_ != nullptr; }

 private:
  T* value_ = nullptr;
};

}  // namespace platform
