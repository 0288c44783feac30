#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Routine.h"
#include "platform/services/WebRequests.h"

namespace game {

// Fetches the tunable values once per launch from the remote configuration
// and hands them to listeners. It starts once the privacy question is
// settled (PrivacyManager::OnInitialize), and only with the player's
// agreement; each of its steps is bounded by kStepTimeoutSeconds, past
// which the launch keeps the defaults.
class RemoteConfigManager : public platform::Behaviour {
 public:
  // The configuration's "BalanceOptions" record; a missing member keeps its
  // default.
  struct BalanceOptions {
    // Handed to the ads, which keep it; 0 to kMaxAdFrequency.
    float adFrequency = 0.0f;
    std::string otherGamesLinkAndroid;
    std::string otherGamesLinkiOS;
  };
  using RemoteConfigDelegate = platform::Event<const BalanceOptions&>;

  static constexpr const char* kBalanceOptionsKey = "BalanceOptions";
  static constexpr float kMaxAdFrequency = 86400.0f;
  static constexpr float kStepTimeoutSeconds = 5.0f;

  static inline platform::InstanceSlot<RemoteConfigManager> Instance;
  static inline platform::WorldLived<RemoteConfigDelegate> OnBalanceOptionsFetched;
  // Set once a record has been delivered this launch.
  static inline bool wasFetched = false;

  BalanceOptions fetchedBalanceOptions;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Runs the fetch without holding up the frame.
  void InitializeAndFetch();
  void ApplyRemoteSettings(const platform::WebResponse& response);

  // The record in a configuration document: its "BalanceOptions" member, an
  // object or a string holding one, "{}" when absent. nullopt with the
  // reason for anything malformed or out of range.
  static std::optional<BalanceOptions> Read(const std::string& document, std::string* error);

 private:
  struct Step;
  platform::Routine Fetch();
  // Waits for a step's completion within kStepTimeoutSeconds; false, with
  // the failure logged, when it failed or the time ran out.
  platform::Routine Await(std::shared_ptr<Step> step, const char* name, bool* ok);

  bool started_ = false;
  platform::WebRequests::Id request_ = 0;
};

}  // namespace game
