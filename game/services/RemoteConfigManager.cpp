/*
 * Turns a remote JSON document into BalanceOptions and announces them. InitializeAndFetch is
 * reached from the privacy event or from Start, and started_ lets only the first call through.
 * Fetch checks consent, configuration and reachability, initialises and signs in where the service
 * still needs it, then requests the document and passes the outcome to ApplyRemoteSettings, which
 * parses it with Read. A failed step ends the attempt with started_ still set, so this instance
 * does not retry.
 */
#include "game/services/RemoteConfigManager.h"

#include <cmath>

#include "game/services/PrivacyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Consent.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/store/Json.h"

namespace game {

namespace {

constexpr const char* kFailed = "Failed to fetch config values.";

// A missing member is a success that leaves *value alone, which is how defaults survive. A member
// that is present but not a string, null included, is an error.
bool ReadString(const platform::JsonRecord& record, const char* name, std::string* value, std::string* error) {
  const auto found = record.find(name);
  if (found == record.end()) return true;
  if (!found->is_string()) {
    *error = std::string(name) + " must be a string";
    return false;
  }
  *value = found->get<std::string>();
  return true;
}

}  // namespace

// What a platform operation reported; shared with its completion handler,
// which may outlive the routine that waits for it.
struct RemoteConfigManager::Step {
  bool done = false;
  bool ok = false;
  std::string error;
  // `self` must own this very Step: the copy in the handler keeps it alive, so a completion
  // arriving after the timeout still writes to valid memory.
  platform::RemoteConfigService::Completion Handler(const std::shared_ptr<Step>& self) {
    return [self](bool succeeded, const std::string& why) {
      self->done = true;
      self->ok = succeeded;
      self->error = why;
    };
  }
};

void RemoteConfigManager::Awake() {
  if (Instance && Instance != this) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().scene().DontDestroyOnLoad(gameObject());
  // Static, so it would otherwise carry over from an earlier world in the same process.
  wasFetched = false;
}

void RemoteConfigManager::OnEnable() {
  Listen(PrivacyManager::OnInitialize, [this] { InitializeAndFetch(); });
}

void RemoteConfigManager::Start() {
  // Covers the event having been raised before this component was listening.
  if (PrivacyManager::Instance && PrivacyManager::Instance->initialized()) InitializeAndFetch();
}

void RemoteConfigManager::OnDisable() {
  // Non-zero only while the document itself is requested; the initialise and sign-in steps have no
  // id to cancel.
  if (request_) platform::WebRequests::Current().Cancel(request_);
  request_ = 0;
}

void RemoteConfigManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RemoteConfigManager::InitializeAndFetch() {
  if (started_) return;
  started_ = true;
  StartRoutine(Fetch());
}

// The result goes out through *ok, which must outlive the wait. A step that completed immediately
// passes without waiting a frame, and a late completion no longer changes *ok.
platform::Routine RemoteConfigManager::Await(std::shared_ptr<Step> step, const char* name, bool* ok) {
  const float start = platform::Time::unscaledTime();
  while (!step->done && platform::Time::unscaledTime() - start <= kStepTimeoutSeconds) {
    co_await platform::NextFrame{};
  }
  *ok = step->done && step->ok;
  if (*ok) co_return;
  platform::Log::Error("Remote config: {0} {1}", name,
                       step->done ? "failed: " + step->error : std::string("timed out"));
  platform::Log::Error(kFailed);
}

platform::Routine RemoteConfigManager::Fetch() {
  // Checked before the service is touched. As started_ is already set, agreeing later in the same
  // launch does not bring the fetch back.
  if (!platform::Consent::MaySend()) {
    platform::Log::Info("Remote config not fetched: the player has not agreed to online services.");
    co_return;
  }
  platform::RemoteConfigService& service = platform::RemoteConfigService::Current();
  // The default build has no configuration to ask for: not a failure.
  if (!service.Configured()) {
    platform::Log::Info("Remote config not fetched: no address is set.");
    co_return;
  }
  if (!service.Reachable()) {
    platform::Log::Error("No internet connection: unable to fetch remote configs.");
    co_return;
  }
  bool ok = false;
  if (!service.Initialized()) {
    auto step = std::make_shared<Step>();
    service.Initialize(step->Handler(step));
    co_await Await(step, "initialising the services platform", &ok);
    if (!ok) co_return;
  }
  if (!service.SignedIn()) {
    auto step = std::make_shared<Step>();
    service.SignInAnonymously(step->Handler(step));
    co_await Await(step, "signing in", &ok);
    if (!ok) co_return;
  }

  // Shared with the handler, so it has somewhere to write even if this routine is gone. An empty
  // optional means no answer yet.
  auto answer = std::make_shared<std::optional<platform::WebResponse>>();
  // The second bound is 5 + 1 = 6 seconds, beyond the 5 seconds of the loop below, so the loop
  // normally ends the wait first.
  request_ = service.Fetch({2.0f, kStepTimeoutSeconds + 1.0f},
                           [answer](const platform::WebResponse& response) { *answer = response; });
  const float start = platform::Time::unscaledTime();
  while (!*answer && platform::Time::unscaledTime() - start <= kStepTimeoutSeconds) {
    co_await platform::NextFrame{};
  }
  platform::WebRequests::Current().Cancel(request_);
  request_ = 0;
  if (!*answer) {
    // A timeout is dressed as a response, so it takes the same path through ApplyRemoteSettings as
    // other failures.
    platform::WebResponse timedOut;
    timedOut.outcome = platform::WebResponse::Outcome::Timeout;
    timedOut.error = "timeout";
    *answer = timedOut;
  }
  ApplyRemoteSettings(**answer);
}

void RemoteConfigManager::ApplyRemoteSettings(const platform::WebResponse& response) {
  if (!response.Succeeded()) {
    platform::Log::Error(kFailed);
    return;
  }
  std::string why;
  const std::optional<BalanceOptions> options = Read(response.body, &why);
  if (!options) {
    platform::Log::Error(kFailed);
    platform::Log::Warning("Remote config: {0}", why);
    return;
  }
  platform::Log::Info("Config values fetched!");
  // Stored before the event, so listeners reading the field see the new values. wasFetched turns
  // true only after they have run, so it can still be false inside a handler.
  fetchedBalanceOptions = *options;
  OnBalanceOptionsFetched.Raise(fetchedBalanceOptions);
  wasFetched = true;
}

std::optional<RemoteConfigManager::BalanceOptions> RemoteConfigManager::Read(const std::string& document,
                                                                             std::string* error) {
  std::string why;
  const std::optional<platform::JsonRecord> config = platform::ParseJson(document, &why);
  if (!config || !config->is_object()) {
    *error = "the configuration is not a JSON object" + (why.empty() ? "" : ": " + why);
    return std::nullopt;
  }
  // Starts as an empty object, so a document without the key yields all defaults rather than an
  // error.
  platform::JsonRecord record = platform::JsonRecord::object();
  if (const auto found = config->find(kBalanceOptionsKey); found != config->end()) {
    if (found->is_string()) {
      // A string value is parsed a second time. Text such as "5" is valid JSON and gets past this
      // step, but the object check below refuses it.
      const std::optional<platform::JsonRecord> inner = platform::ParseJson(found->get<std::string>(), &why);
      if (!inner) {
        *error = std::string(kBalanceOptionsKey) + " is not JSON: " + why;
        return std::nullopt;
      }
      record = *inner;
    } else {
      record = *found;
    }
  }
  if (!record.is_object()) {
    *error = std::string(kBalanceOptionsKey) + " must be an object";
    return std::nullopt;
  }

  BalanceOptions options;
  if (const auto found = record.find("adFrequency"); found != record.end()) {
    // NAN fails both comparisons, so one negated test refuses non-numbers and out-of-range values
    // alike: 0 and 86400 pass, while -1, 90000 and the string "30" do not.
    const float value = found->is_number() ? found->get<float>() : NAN;
    if (!(value >= 0.0f && value <= kMaxAdFrequency)) {
      *error = std::string(kBalanceOptionsKey) + ".adFrequency must be a number from 0 to " +
               platform::ToLogText(kMaxAdFrequency);
      return std::nullopt;
    }
    options.adFrequency = value;
  }
  // Stops at the first bad member, so the error names just one, as in
  // "BalanceOptions.otherGamesLinkiOS must be a string". Values already read are dropped with the
  // local `options`.
  if (!ReadString(record, "otherGamesLinkAndroid", &options.otherGamesLinkAndroid, error) ||
      !ReadString(record, "otherGamesLinkiOS", &options.otherGamesLinkiOS, error)) {
    *error = std::string(kBalanceOptionsKey) + "." + *error;
    return std::nullopt;
  }
  return options;
}

}  // namespace game
