#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Routine.h"
#include "platform/services/WebRequests.h"

namespace platform {
class GameObject;
}

namespace game {

// Settles the player's privacy answer before any ad or social service
// starts. A stored answer is used as it is; on a first launch the player's
// region is looked up (public IP, then its geolocation), and a player in the
// European Union, or one whose region could not be learnt, is asked on the
// terms page. Continuing raises OnInitialize once per launch.
class PrivacyManager : public platform::Behaviour {
 public:
  // The bound of each look-up; past it the look-up counts as unanswered.
  static constexpr float kLookupTimeoutSeconds = 2.0f;
  // From an answer to hiding the terms page and raising OnInitialize.
  static constexpr float kHideDelaySeconds = 1.0f;

  static inline platform::InstanceSlot<PrivacyManager> Instance;
  // Whether the geolocation answer placed the player in the European Union.
  static inline bool EU_user = false;
  // The question is settled: the ads start, the rewarded videos register and
  // the game goes on. Raised at most once per launch.
  static inline platform::WorldEvent<> OnInitialize;

  // The terms page of the first launch, and the privacy page it links to.
  platform::GameObject* firstLaunchOption = nullptr;
  platform::GameObject* privacyOption = nullptr;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The terms page's two answers, offered alike.
  void Accept();
  // A refusal: nothing is sent, analytics stay on the device and the videos
  // are not personalised.
  void Decline();
  // Settles the answer and stores it; the page hides kHideDelaySeconds of
  // real time later (a wave paused under the settings panel included).
  void SetConsent(bool consent);
  // The settings panel's privacy row: the terms page again, to change the
  // answer. OnInitialize is not raised a second time.
  void AskAgain();
  void HideTOSMenu();
  // Shows the privacy page, whose OpenPrivacy button opens the policy.
  void OpenPrivacy();

  // OnInitialize has been raised this launch.
  bool initialized() const { return initialized_; }

 private:
  platform::Routine FirstLaunch();
  platform::Routine HideAfterAnswer();
  platform::Routine GetCountry();
  platform::Routine CheckTimeout(platform::WebRequests::Id request, float timeoutSeconds);
  // Starts a look-up and waits for it within kLookupTimeoutSeconds, past
  // which it is aborted and *answered stays false; the watchdog logs that.
  platform::Routine Fetch(const std::string& url, bool watchdog, platform::WebResponse* answer, bool* answered);
  void ReadRegion(const std::string& body);

  bool initialized_ = false;
  // Whether the geolocation answer said, readably, in or out of the Union.
  bool regionKnown_ = false;
  platform::WebRequests::Id request_ = 0;
};

}  // namespace game
