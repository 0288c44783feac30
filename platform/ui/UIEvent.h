#pragma once

#include <functional>

#include "platform/core/Event.h"

namespace platform {

// The callback list of a widget (a button's click, a slider's change).
// Invoke walks the listeners that stood when it began, so a listener that
// clears the list or adds another one changes the next invoke, never the
// one running: a click always reaches everyone who was listening.
template <typename... Args>
class UIEvent {
 public:
  EventToken AddListener(std::function<void(Args...)> listener) { return event_.Subscribe(std::move(listener)); }
  void RemoveListener(EventToken& token) { event_.Unsubscribe(token); }
  void RemoveAllListeners() { event_.Clear(); }
  void Invoke(Args... args) { event_.Raise(args...); }
  int ListenerCount() const { return event_.SubscriberCount(); }

 private:
  Event<Args...> event_;
};

}  // namespace platform
