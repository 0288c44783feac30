#include "platform/services/RewardedVideoProvider.h"

namespace platform {

namespace {

// No service: nothing loads, so nothing can be shown or paid.
class NoRewardedVideos final : public RewardedVideoProvider {
 public:
  void Initialize(const std::string& /*appKey*/, ConsentStatus /*consent*/) override {}
  void Load() override {}
  bool IsAvailable() const override { return false; }
  void Show() override { OnShowFailed.Raise("no video service"); }
  std::string Name() const override { return "none"; }
};

}  // namespace

RewardedVideoProvider::~RewardedVideoProvider() {
  if (installed_ == this) installed_ = nullptr;
}

RewardedVideoProvider& RewardedVideoProvider::Current() {
  static NoRewardedVideos none;
  return installed_ ? *installed_ : none;
}

void RewardedVideoProvider::Install(RewardedVideoProvider* provider) { installed_ = provider; }

}  // namespace platform
