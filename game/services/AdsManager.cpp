/*
 * Awake claims the single Instance and copies the app keys, OnEnable subscribes to the privacy,
 * consent and remote configuration events, and Init starts the video provider. Several of those
 * events lead to Init, which does its work once, after consent is settled. Paid impressions flow
 * from the provider through Impression to CorvAnalytics as whole cents.
 */
#include "game/services/AdsManager.h"

#include <cmath>
#include <limits>

#include "game/economy/SaveKeys.h"
#include "game/services/CorvAnalytics.h"
#include "game/services/PrivacyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Consent.h"
#include "platform/services/RewardedVideoProvider.h"
#include "platform/services/ServiceSettings.h"
#include "platform/store/Settings.h"

namespace game {

void AdsManager::Awake() {
  platform::SettingsStore& store = platform::Settings::Store();
  // Written only while the key is absent, so later launches keep the first value.
  if (!store.HasKey(SaveKeys::firstInstallTimeKey)) {
    store.SetFloat(SaveKeys::firstInstallTimeKey, static_cast<float>(platform::Time::realtimeSinceStartup()));
  }
  if (Instance) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().scene().DontDestroyOnLoad(gameObject());
  const platform::ServiceSettings& settings = platform::ServiceSettings::Current();
  AndroidAppKey = settings.androidAppKey;
  iOSAppKey = settings.iOSAppKey;
  ListenUntilDestroyed(platform::RewardedVideoProvider::Current().OnImpression,
                       [this](const platform::AdImpression& impression) { Impression(impression); });
}

void AdsManager::OnEnable() {
  // A duplicate turned away in Awake must not subscribe: its own isInitialized is still false, so
  // it would start the provider a second time.
  if (Instance != this) return;
  Listen(PrivacyManager::OnInitialize, [this] { Init(); });
  // The privacy flow may have run before this scene was built, and a test
  // or the simulator settles the answer without it.
  Listen(platform::Consent::OnChanged, [this](platform::ConsentStatus) { Init(); });
  Listen(RemoteConfigManager::OnBalanceOptionsFetched,
         [this](const RemoteConfigManager::BalanceOptions& options) { RemoteValuesFetched(options); });
  // A record fetched before this scene was built is not raised again.
  if (RemoteConfigManager::wasFetched && RemoteConfigManager::Instance) {
    RemoteValuesFetched(RemoteConfigManager::Instance->fetchedBalanceOptions);
  }
  // Covers an answer settled before the listeners above existed; otherwise this call returns at
  // once and a later event brings Init back.
  Init();
}

void AdsManager::RemoteValuesFetched(const RemoteConfigManager::BalanceOptions& options) {
  adFrequency = options.adFrequency;
}

void AdsManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AdsManager::Init() {
  if (isInitialized || !platform::Consent::Settled()) return;
  // Set before the provider is called, so an event raised during Initialize cannot start it again.
  isInitialized = true;
  platform::RewardedVideoProvider::Current().Initialize(AndroidAppKey, platform::Consent::Status());
}

void AdsManager::ShowReward(RewardedManager::RewardType reward) {
  if (rewardedManager) rewardedManager->ShowRewarded(reward);
}

std::int32_t AdsManager::ImpressionCents(double revenueDollars) {
  if (!std::isfinite(revenueDollars) || revenueDollars <= 0.0) return 0;
  // 0.29 * 100 comes out just under 29 in binary; the nudge lifts it over, so floor gives 29. A
  // real fraction is still dropped: 0.019 gives 1.
  const double cents = std::floor(revenueDollars * 100.0 + kCentsEpsilon);
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  // Compared as a double before the cast, because converting an out-of-range double to an integer
  // is undefined.
  return cents >= kMax ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(cents);
}

void AdsManager::Impression(const platform::AdImpression& impression) {
  if (impression.adNetwork.empty() || !impression.revenue) return;
  CorvAnalytics::Business("USD", ImpressionCents(*impression.revenue), "AdImpression", impression.adNetwork,
                          "AdImpression");
}

}  // namespace game
