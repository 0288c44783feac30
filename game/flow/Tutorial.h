#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/ScreenRectUtilityExtensions.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace platform

namespace game {

class Base;
class BaseWall;
class MainMenuManager;
class Robot;
struct TutorialCatalog;

// The first-run guide. On a start with no "TutorialPlayed______" = 1 it
// plays the intro, starts a guided first wave on a prepared base 0 with a
// hand that shows the drag toward the nearest zombie, keeps the wall whole
// meanwhile, and after the wave leads the player through the robot menu's
// upgrade back to the play button. Started only by the save load; once
// played it removes itself at start-up.
//
// The guided wave offers no give-up, and only its real end (won or lost,
// never left) marks the guide played. Base 0's first upgrade is paid for
// by the guide where the wave's coins fall short.
class Tutorial : public platform::Behaviour {
 public:
  static constexpr const char* kStepEvent = "Tutorial Step: ";
  // A hand hint waits for more loaded shots than this, so the dragged
  // soldier has something to fire.
  static constexpr std::int32_t kHintShots = 3;
  // Base 0 is upgraded until it stands above this level (or nothing is left to pay with).
  static constexpr std::int32_t kGuidedUpgradeLevel = 3;

  platform::Transform* settingsButton = nullptr;
  platform::GameObject* upgradeTutorial = nullptr;
  platform::GameObject* gameplayTutorial = nullptr;
  // The intro's card, shown until its start control is pressed.
  platform::GameObject* introCard = nullptr;
  // On the menu pages: over the Battle tab, then over the play button.
  platform::RectTransform* tutorialHandRect = nullptr;
  // In the field: a TutorialWorldHand and the image it draws.
  platform::GameObject* tutorialHand = nullptr;
  platform::Image* tutorialHandImage = nullptr;
  MainMenuManager* mainMenuManager = nullptr;
  const TutorialCatalog* data = nullptr;

  // The guided wave's zombies, spawned when the intro ends.
  std::vector<Robot*> zombies;
  Robot* firstZombie = nullptr;
  bool tutorialPlayed = false;
  std::int32_t eventStep = 0;
  bool waitingForAnimation = true;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Load();
  void Save();
  void StartTutorial();
  void AnimationFinished() { waitingForAnimation = false; }
  void WaveCleared();
  // The living, active zombie of the guided wave nearest base 0; the earlier
  // one on a tie; nullptr when none is left.
  Robot* GetFirstZombie() const;

 private:
  platform::Routine Intro();
  platform::Routine MoveHand();
  platform::Routine UpgradePage();
  void TutorialFinished();
  void ActivateFirstBase();
  void SpawnZombies();
  void SendStep();
  void ShowHand(bool show);
  void FadeHand(float alpha, float seconds);
  void GuardWall();
  void StorePlayed();
  // Shows or hides the red X of waves in play (GameManager::giveUpOffered).
  static void OfferGiveUp(bool offered);
  static void TopUpForTheUpgrade(const Base* base);
  static Base* FirstBase();

  // Set once the guided wave has ended: from then on every save keeps the
  // stored 1, even before the guide has finished.
  bool completed_ = false;
  // No stored progress at all when the load ran: only then does the intro
  // set the purse and the wave position.
  bool freshStart_ = false;
  BaseWall* guardedWall_ = nullptr;
  platform::Subscription wallHit_;
  ScreenRectUtilityExtensions placements_;
};

}  // namespace game
