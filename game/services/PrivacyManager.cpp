/*
 * Takes a launch from an unknown privacy answer to a settled one. Start either replays the stored
 * answer through SetConsent or runs FirstLaunch, where GetCountry makes two look-ups in sequence
 * and ReadRegion turns the second into EU_user and regionKnown_. Those flags decide between
 * showing the terms page, whose buttons lead to SetConsent, and settling at once. Both ways arrive
 * at HideTOSMenu, which raises the event behind initialized_. request_ holds the look-up in
 * flight, so that OnDisable can cancel it.
 */
#include "game/services/PrivacyManager.h"

#include <algorithm>
#include <cctype>

#include "game/economy/SaveKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Consent.h"
#include "platform/services/IpLiteral.h"
#include "platform/services/ServiceSettings.h"
#include "platform/store/Json.h"
#include "platform/store/Settings.h"

namespace game {

namespace {

// The look-ups are bounded in game time by their watch; the request's own
// total bound, a second longer, only backs it up.
constexpr platform::WebTimeouts kLookupTimeouts{PrivacyManager::kLookupTimeoutSeconds,
                                                PrivacyManager::kLookupTimeoutSeconds + 1.0f};

// Only `text` is lowered, so `word` must be given in lower case. Different lengths never match:
// "True" equals "true", but "true " does not. The cast is needed because std::tolower is undefined
// for negative char values.
bool EqualsIgnoringCase(const std::string& text, std::string_view word) {
  return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// An empty base stays empty instead of becoming a bare path. Otherwise "geo" and "geo/" with the
// ip "IP" both give "geo/IP/json/".
std::string GeolocationAddress(std::string base, const std::string& ip) {
  if (base.empty()) return base;
  if (base.back() != '/') base.push_back('/');
  return base + ip + "/json/";
}

}  // namespace

void PrivacyManager::Awake() {
  // A duplicate leaves before the resets below, so it cannot wipe what the first instance has
  // already learnt or settled.
  if (Instance && Instance != this) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().scene().DontDestroyOnLoad(gameObject());
  // A launch begins unasked, whatever an earlier world in this process learnt.
  EU_user = false;
  platform::Consent::Reset();
}

void PrivacyManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PrivacyManager::Start() {
  const platform::SettingsStore& store = platform::Settings::Store();
  if (store.HasKey(SaveKeys::consentKey)) {
    // Any stored value other than 1 counts as a refusal. Replaying it through SetConsent means
    // OnInitialize still comes kHideDelaySeconds later, not during Start.
    SetConsent(store.GetInt(SaveKeys::consentKey) == 1);
    return;
  }
  StartRoutine(FirstLaunch());
}

void PrivacyManager::SetConsent(bool consent) {
  platform::Consent::Settle(consent);
  platform::SettingsStore& store = platform::Settings::Store();
  // Written at once, while the hiding and the event wait: LoadingScenes polls for this key and
  // lets the game clock run as soon as it exists.
  store.SetInt(SaveKeys::consentKey, consent ? 1 : 0);
  store.Save();
  StartRoutine(HideAfterAnswer());
}

platform::Routine PrivacyManager::HideAfterAnswer() {
  // Real seconds, since the time scale may be 0 while the terms page is up.
  co_await platform::WaitRealSeconds{kHideDelaySeconds};
  HideTOSMenu();
}

void PrivacyManager::HideTOSMenu() {
  // Settles the question for a player never asked (outside the Union); a
  // stored answer, a refusal included, stays as it is.
  platform::SettingsStore& store = platform::Settings::Store();
  if (!store.HasKey(SaveKeys::consentKey)) {
    store.SetInt(SaveKeys::consentKey, 1);
    store.Save();
  }
  platform::Consent::Settle(store.GetInt(SaveKeys::consentKey) == 1);
  if (firstLaunchOption) firstLaunchOption->SetActive(false);
  if (privacyOption) privacyOption->SetActive(false);
  if (initialized_) return;
  // Set before the event is raised, so a listener that asks initialized() sees true and a nested
  // call cannot raise it again.
  initialized_ = true;
  OnInitialize.Raise();
}

void PrivacyManager::Accept() { SetConsent(true); }

void PrivacyManager::Decline() { SetConsent(false); }

void PrivacyManager::AskAgain() {
  if (firstLaunchOption) firstLaunchOption->SetActive(true);
}

void PrivacyManager::OpenPrivacy() {
  if (privacyOption) privacyOption->SetActive(true);
}

platform::Routine PrivacyManager::FirstLaunch() {
  // GetCountry reports only through EU_user and regionKnown_. A failed look-up leaves both false,
  // which leads to the question below.
  co_await GetCountry();
  co_await platform::EndOfFrame{};
  co_await platform::EndOfFrame{};
  // A player whose region is unknown may be in the Union: ask rather than
  // settle the question for them.
  if (EU_user || !regionKnown_) {
    platform::Log::Info(EU_user ? "Privacy: asking on the terms page (a player in the European Union)."
                                : "Privacy: asking on the terms page (the player's region is unknown).");
    if (firstLaunchOption) firstLaunchOption->SetActive(true);
    co_return;
  }
  HideTOSMenu();
}

void PrivacyManager::OnDisable() {
  // The answer would land in a routine that no longer runs.
  if (request_) platform::WebRequests::Current().Cancel(request_);
  request_ = 0;
}

// `answer` and `answered` point at the caller's locals, so the caller must stay suspended here; on
// both branches the request is finished or cancelled before this returns. *answered is cleared
// first because GetCountry reuses the same flag for its second look-up.
platform::Routine PrivacyManager::Fetch(const std::string& url, bool watchdog, platform::WebResponse* answer,
                                        bool* answered) {
  *answered = false;
  platform::WebRequests& web = platform::WebRequests::Current();
  request_ = web.Get(url, kLookupTimeouts, [answer, answered](const platform::WebResponse& response) {
    *answer = response;
    *answered = true;
  });
  if (watchdog) {
    co_await CheckTimeout(request_, kLookupTimeoutSeconds);
  } else {
    // Unscaled time, because LoadingScenes may hold the time scale at 0, and a scaled clock would
    // then never reach the bound.
    const float start = platform::Time::unscaledTime();
    while (web.Pending(request_) && platform::Time::unscaledTime() - start <= kLookupTimeoutSeconds) {
      co_await platform::NextFrame{};
    }
    web.Cancel(request_);
  }
  request_ = 0;
}

platform::Routine PrivacyManager::GetCountry() {
  const platform::ServiceSettings& services = platform::ServiceSettings::Current();
  platform::WebResponse answer;
  bool answered = false;
  co_await Fetch(services.ipEchoUrl, false, &answer, &answered);
  if (!answered || !answer.Succeeded()) co_return;
  // Only a body that reads as an IP address goes into the second request's path, so an error page
  // cannot end up there.
  const std::optional<std::string> ip = platform::IpLiteral(answer.body);
  if (!ip) {
    platform::Log::Warning("The IP echo service answered no IP address; the player's region is unknown.");
    co_return;
  }

  co_await Fetch(GeolocationAddress(services.geolocationUrl, *ip), true, &answer, &answered);
  // Silent, as the watchdog has already logged the timeout.
  if (!answered) co_return;
  if (!answer.Succeeded()) {
    platform::Log::Error("Error Fetching IP Data: {0}",
                         answer.error.empty() ? "HTTP " + std::to_string(answer.status) : answer.error);
    co_return;
  }
  ReadRegion(answer.body);
}

// Accepts in_eu as a JSON boolean or as the word true or false in any letter case. Anything else,
// such as 1, null, a missing member or a body that does not parse, leaves both flags untouched.
void PrivacyManager::ReadRegion(const std::string& body) {
  const std::optional<platform::JsonRecord> record = platform::ParseJson(body);
  const platform::JsonRecord* inEu = nullptr;
  if (record && record->is_object()) {
    const auto found = record->find("in_eu");
    if (found != record->end()) inEu = &*found;
  }
  std::optional<bool> inside;
  if (inEu && inEu->is_boolean()) inside = inEu->get<bool>();
  if (inEu && inEu->is_string()) {
    const std::string text = inEu->get<std::string>();
    if (EqualsIgnoringCase(text, "true")) inside = true;
    if (EqualsIgnoringCase(text, "false")) inside = false;
  }
  if (!inside) {
    platform::Log::Warning("The geolocation answer has no readable in_eu; the player's region is unknown.");
    return;
  }
  // The two are set together: EU_user false means outside the Union only when regionKnown_ is
  // true.
  EU_user = *inside;
  regionKnown_ = true;
}

// Looks once per frame, so the wait can overrun the bound by up to a frame. It returns as soon as
// the request is no longer pending, whether it succeeded or not; the caller tells these apart by
// its own flag.
platform::Routine PrivacyManager::CheckTimeout(platform::WebRequests::Id request, float timeoutSeconds) {
  platform::WebRequests& web = platform::WebRequests::Current();
  const float start = platform::Time::unscaledTime();
  while (web.Pending(request)) {
    if (platform::Time::unscaledTime() - start > timeoutSeconds) {
      platform::Log::Error("Timeout exceeded for web request.");
      web.Cancel(request);
      co_return;
    }
    co_await platform::NextFrame{};
  }
}

}  // namespace game
