/*
 * Counts level preparations and at a fixed count opens the store page from a delayed routine,
 * writing the stored flag only if the browser took the address. Awake keeps a single instance, and
 * only that one listens for preparations. The counter and ShowRateUs both go through ShowPopUp,
 * which turns away a request already made or under way.
 */
#include "game/services/RatingOption.h"

#include "game/core/LevelState.h"
#include "game/economy/SaveKeys.h"
#include "game/services/CorvAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SystemBrowser.h"
#include "platform/store/Settings.h"

namespace game {

namespace {

bool HasRated() { return platform::Settings::Store().HasKey(SaveKeys::hasRatedKey); }

}  // namespace

void RatingOption::Awake() {
  if (HasRated() || (Instance && Instance != this)) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().scene().DontDestroyOnLoad(gameObject());
}

void RatingOption::OnEnable() {
  // A component that Awake turned away must not count preparations while it awaits destruction.
  if (Instance != this) return;
  Listen(LevelState::OnPrepareLevel, [this] { PrepareLevel(); });
}

void RatingOption::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RatingOption::PrepareLevel() {
  // The comparison uses the count before the increment: five calls see 0, 1, 2, 3 and 4, so the
  // fifth asks and later ones do not.
  if (lvlCounter++ == kPreparationsBeforeAsking) ShowPopUp();
}

void RatingOption::ShowPopUp() {
  if (HasRated() || requesting_) return;
  requesting_ = true;
  StartRoutine(ReviewRequest());
}

void RatingOption::HideMenu() { CorvAnalytics::CustomEvent("NotRated"); }

void RatingOption::ShowRateUs() {
  if (Instance) Instance->ShowPopUp();
}

platform::Routine RatingOption::ReviewRequest() {
  co_await platform::WaitSeconds{kRequestDelaySeconds};
  // Cleared before the checks below, so after a failed attempt ShowRateUs can try again in the
  // same launch.
  requesting_ = false;
  const std::string& url = platform::ServiceSettings::Current().reviewUrl;
  if (url.empty()) {
    platform::Log::Warning("No review address is set; the review request waits for a later launch.");
    co_return;
  }
  if (!platform::SystemBrowser::Open(url)) {
    platform::Log::Warning("The review page did not open; the review request waits for a later launch.");
    co_return;
  }
  platform::Settings::Store().SetInt(SaveKeys::hasRatedKey, 1);
}

}  // namespace game
