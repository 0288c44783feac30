/*
 * Answers the remote configuration calls from the current service settings: starting and signing
 * in finish on the spot, and only Fetch issues a web request.
 */
#include "platform/services/RemoteConfigService.h"

#include "platform/services/ServiceSettings.h"

namespace platform {

bool RemoteConfigService::Configured() const { return !ServiceSettings::Current().remoteConfigUrl.empty(); }

bool RemoteConfigService::Reachable() const { return Configured(); }

void RemoteConfigService::Initialize(Completion done) {
  // Set before done, which runs inside this call and may ask Initialized().
  initialized_ = true;
  done(true, {});
}

void RemoteConfigService::SignInAnonymously(Completion done) {
  signedIn_ = true;
  done(true, {});
}

WebRequests::Id RemoteConfigService::Fetch(WebTimeouts timeouts, WebRequests::Done done) {
  return WebRequests::Current().Get(ServiceSettings::Current().remoteConfigUrl, timeouts, std::move(done));
}

RemoteConfigService& RemoteConfigService::Current() {
  static RemoteConfigService fallback;
  return installed_ ? *installed_ : fallback;
}

}  // namespace platform
