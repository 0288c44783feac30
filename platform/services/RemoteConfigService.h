#pragma once

#include <functional>
#include <string>

#include "platform/services/WebRequests.h"

namespace platform {

// The services platform behind the remote configuration, as small as the
// game needs it: a connectivity test, starting the platform, an anonymous
// sign-in and the fetch of the configuration (a JSON document served at
// ServiceSettings::remoteConfigUrl). Every operation completes through its
// handler on the main thread; the caller bounds each one by a timeout.
class RemoteConfigService {
 public:
  // ok false carries the reason.
  using Completion = std::function<void(bool ok, const std::string& error)>;

  RemoteConfigService() = default;
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;
  virtual ~RemoteConfigService() = default;

  // False with no address set, as on a default run: nothing to ask.
  virtual bool Configured() const;
  // The connectivity test; an address alone counts as reachable, and the
  // fetch itself finds out the rest.
  virtual bool Reachable() const;
  virtual bool Initialized() const { return initialized_; }
  virtual void Initialize(Completion done);
  virtual bool SignedIn() const { return signedIn_; }
  // The configuration is the same for every player, so the sign-in names
  // nobody and sends nothing.
  virtual void SignInAnonymously(Completion done);
  virtual WebRequests::Id Fetch(WebTimeouts timeouts, WebRequests::Done done);

  // The one the game uses; Install(nullptr) goes back to the default.
  static RemoteConfigService& Current();
  static void Install(RemoteConfigService* service) { installed_ = service; }

 private:
  bool initialized_ = false;
  bool signedIn_ = false;
  static inline RemoteConfigService* installed_ = nullptr;
};

}  // namespace platform
