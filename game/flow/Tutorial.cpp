/*
 * Runs the first-run guide as a chain of routines that poll the game's state between frames. The
 * save load decides whether it plays; the intro then prepares base 0, starts the wave and repeats
 * the drag hint, and the wave's end hands over to the upgrade page, which finishes the guide.
 * completed_ links the stages: it ends the intro's hint loop between hints, lets a wave end count
 * once and keeps the stored mark at 1. Singletons and wired pointers are mostly checked before
 * use, so an absent one skips its step.
 */
#include "game/flow/Tutorial.h"

#include <limits>

#include "game/bases/Base.h"
#include "game/bases/BaseBarricada.h"
#include "game/bases/BaseManager.h"
#include "game/bases/RobotCardMenu.h"
#include "game/bases/RobotMenuManager.h"
#include "game/combat/BaseWall.h"
#include "game/combat/Robot.h"
#include "game/economy/Player.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainMenuManager.h"
#include "game/flow/TutorialCatalog.h"
#include "game/presentation/SoundManager.h"
#include "game/services/CorvAnalytics.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/WaveManager.h"
#include "game/waves/WaveProgressCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/store/Settings.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using platform::Vector3;

void SetActive(platform::GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

void SetScale(platform::Transform* transform, float scale) {
  if (transform) transform->SetLocalScale(Vector3::one() * scale);
}

void ScaleBarricadeMenu(float scale) {
  if (BaseBarricada::Instance && BaseBarricada::Instance->upgradeMenu) {
    SetScale(&BaseBarricada::Instance->upgradeMenu->transform(), scale);
  }
}

// Stored progress of any kind: a wallet, a wave position or a bought base.
bool HasStoredProgress(const platform::SettingsStore& store) {
  // Tests that a key is there, not what it holds: a wallet stored as 0 still counts as progress.
  return store.HasKey(SaveKeys::normalCoinsKey) || store.HasKey(SaveKeys::waveManagerKey) ||
         store.HasKey(SaveKeys::BaseKey(0)) || store.HasKey(SaveKeys::barricadeKey);
}

bool OnMainMenu() {
  return GameManager::Instance && GameManager::Instance->currentPageState == LevelState::PageState::MainMenu;
}

}  // namespace

void Tutorial::OnEnable() {
  Listen(SaveManager::OnLoad, [this] { Load(); });
  Listen(SaveManager::OnSave, [this] { Save(); });
  // The guided wave's real end only: a wave left early raises the loop's
  // OnWaveEnd too, and must not count as the guide played.
  Listen(WaveManager::OnWaveWin, [this] { WaveCleared(); });
  Listen(WaveManager::OnWaveFail, [this] { WaveCleared(); });
  ShowHand(false);
}

void Tutorial::OnDisable() {
  // Gives back what the guide held: waves offer give-up again and the wall keeps its damage.
  // Clearing guardedWall_ matters for a later enable, since GuardWall listens only when the wall
  // differs from the remembered one.
  OfferGiveUp(true);
  wallHit_.Cut();
  guardedWall_ = nullptr;
}

void Tutorial::Update() { GuardWall(); }

// Each new field brings its own wall; the guard follows the one standing.
void Tutorial::GuardWall() {
  // While a barricade exists its own wall is taken, even when that is null; the static instance
  // serves only without a barricade. A null result just drops the guard.
  BaseWall* wall = BaseBarricada::Instance ? BaseBarricada::Instance->baseWall : BaseWall::Instance;
  if (wall == guardedWall_) return;
  guardedWall_ = wall;
  wallHit_.Cut();
  // The wall is refilled after each hit, not shielded from it. The old subscription is cut first,
  // so one wall at a time is kept whole.
  if (wall) wallHit_ = wall->OnTakeDamage.Listen([wall] { wall->SetHealth(wall->maxHealth); });
}

void Tutorial::Load() {
  const platform::SettingsStore& store = platform::Settings::Store();
  // A missing key reads as 0, so the guide plays unless exactly 1 is stored.
  tutorialPlayed = store.GetInt(SaveKeys::tutorialPlayedKey, 0) == 1;
  // Read before the guide starts, because the guide itself hands out coins and a base that a later
  // save could store as progress.
  freshStart_ = !HasStoredProgress(store);
  StartTutorial();
}

void Tutorial::Save() {
  // tutorialPlayed keeps its loaded value throughout, so completed_ has to be asked as well. A
  // save during the guided wave writes 0, and the next start plays the guide again.
  platform::Settings::Store().SetInt(SaveKeys::tutorialPlayedKey, tutorialPlayed || completed_ ? 1 : 0);
}

void Tutorial::StorePlayed() {
  completed_ = true;
  platform::SettingsStore& store = platform::Settings::Store();
  store.SetInt(SaveKeys::tutorialPlayedKey, 1);
  // At once: a guide replayed after a crash would take the player through
  // a wave already won.
  store.Save();
}

void Tutorial::StartTutorial() {
  // With the guide already played, only the normal menu state is set up: music, a full-size
  // settings button, and this object switched off.
  if (tutorialPlayed) {
    SoundManager::PlayMenuMusic();
    SetScale(settingsButton, 1.0f);
    gameObject().SetActive(false);
    return;
  }
  StartRoutine(Intro());
}

Base* Tutorial::FirstBase() {
  // Null without a manager or with an empty list; callers have to check.
  const BaseManager* bases = BaseManager::Instance;
  return bases && !bases->bases.empty() ? bases->bases.front() : nullptr;
}

void Tutorial::OfferGiveUp(bool offered) {
  if (GameManager::Instance) GameManager::Instance->giveUpOffered = offered;
}

// The number is the current eventStep, so callers raise it first: the intro sends 0, the wave's
// end 1, the end of the upgrade 2 and the finish 3.
void Tutorial::SendStep() { CorvAnalytics::CustomEvent(kStepEvent + std::to_string(eventStep)); }

void Tutorial::ShowHand(bool show) { SetActive(tutorialHand, show); }

void Tutorial::FadeHand(float alpha, float seconds) {
  if (!tutorialHandImage) return;
  // Changes the alpha only. Whether the hand object is active is up to ShowHand, so a visible hand
  // needs both.
  platform::Tweens::Fade(tutorialHandImage->color, tutorialHandImage->gameObject(), alpha, seconds)
      .SetEase(platform::Ease::InOutQuad);
}

// Base 0 bought, selected and given its first robot through card 0's select
// button, as a press on it would. Its level goes back to 1 only on a true
// first start: a replay after a crash keeps what was bought.
void Tutorial::ActivateFirstBase() {
  Base* base = FirstBase();
  if (!base) return;
  base->UnlockBase(true);
  // Selected before the click below, so that the press on card 0 finds base 0 as the current base.
  Base::currentSelectedBase = base;
  const RobotMenuManager* menu = RobotMenuManager::Instance;
  if (menu && !menu->robotCardMenu.empty() && menu->robotCardMenu.front() &&
      menu->robotCardMenu.front()->selectButton) {
    menu->robotCardMenu.front()->selectButton->onClick.Invoke();
  }
  if (freshStart_) base->SetLevel(1);
  base->SetLevelText();
}

void Tutorial::SpawnZombies() {
  zombies.clear();
  EnemyRobotSpawner* spawner = EnemyRobotSpawner::instance;
  if (!data || !spawner) return;
  // Local to this call, so the list gathers the zombies spawned by the loop below and not those of
  // later waves.
  const platform::Subscription spawned =
      EnemyRobotSpawner::OnZombieSpawned.Listen([this](Robot* zombie) { zombies.push_back(zombie); });
  for (const TutorialCatalog::Zombie& zombie : data->zombies) {
    spawner->SpawnZombieRobot(zombie.kind, zombie.level, zombie.position);
  }
  // Counts the zombies that were really reported, not the catalog's entries, so the bar's maximum
  // matches the list.
  if (WaveProgressCounter::Instance) WaveProgressCounter::Instance->SetMaxAmount(static_cast<int>(zombies.size()));
}

platform::Routine Tutorial::Intro() {
  // Hidden by scale while the object stays active; it comes back once the intro card has played
  // out.
  SetScale(settingsButton, 0.0f);
  SendStep();
  SetActive(tutorialHandRect ? &tutorialHandRect->gameObject() : nullptr, false);
  co_await platform::FixedStep{};

  if (SoundManager::Instance) SoundManager::Instance->NextLevel();
  ActivateFirstBase();
  // The guided wave is played to its end: it offers no give-up.
  OfferGiveUp(false);
  if (GameManager::Instance) GameManager::Instance->SetPageState(LevelState::PageState::Play);
  SetActive(gameplayTutorial, true);
  SetActive(introCard, true);
  co_await platform::FixedStep{};
  co_await platform::EndOfFrame{};

  if (freshStart_) {
    if (WaveManager::Instance) {
      WaveManager::Instance->currentWaveIndex = 0;
      WaveManager::Instance->currentLevelIndex = 0;
    }
    if (Player::Instance && data) {
      Player::Instance->money = static_cast<float>(data->startMoney);
      // A change of zero keeps the sum just set, yet passes through the same call as any other
      // change of the purse.
      Player::Instance->ChangeMoney(0.0f);
    }
  }
  ActivateFirstBase();
  if (GameManager::Instance) {
    // UpgradePage watches this same flag at its end: once it is false again, the player has
    // started the next wave.
    GameManager::Instance->gameOver = false;
    GameManager::Instance->StartGame();
  }
  // The wave's start without its spawning: the bases load, the pause
  // button, the wave bar and the timer show a wave; the zombies are ours.
  if (WaveManager::Instance) WaveManager::Instance->InvokeWaveStart();
  co_await platform::EndOfFrame{};

  if (mainMenuManager) mainMenuManager->HideMenu();
  while (waitingForAnimation) co_await platform::EndOfFrame{};

  SetScale(settingsButton, 1.0f);
  SetActive(introCard, false);
  SpawnZombies();
  if (Base* base = FirstBase()) {
    // Exactly the hint's limit, so the hand waits for one more shot: at 3 it holds back, at 4 it
    // shows.
    base->currentAmount = kHintShots;
    base->SetAmountText();
  }
  ActivateFirstBase();
  co_await platform::FixedStep{};
  co_await platform::EndOfFrame{};
  co_await platform::WaitSeconds{0.5f};

  // Returns at once when there is no living zombie or the base is empty; the loop below then tries
  // again every quarter second.
  co_await MoveHand();
  // One hint at a time: each runs to its end before the next may start.
  while (!completed_) {
    const Base* base = FirstBase();
    if (base && base->currentAmount > kHintShots) co_await MoveHand();
    co_await platform::WaitSeconds{0.25f};
  }
}

Robot* Tutorial::GetFirstZombie() const {
  const Base* base = FirstBase();
  if (!base) return nullptr;
  const Vector3 from = base->transform().position();
  Robot* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (Robot* zombie : zombies) {
    // Fallen zombies stay in the list, so they are passed over here.
    if (!zombie || zombie->isDeath || !zombie->gameObject().activeInHierarchy()) continue;
    // Squared distances rank the same as real ones. From a base at the origin, zombies at (-1, 0,
    // 16) and (1.5, 0, 20) give 257 and 402.25, so the first is chosen.
    const float distance = (zombie->transform().position() - from).sqrMagnitude();
    if (distance < best) {
      best = distance;
      nearest = zombie;
    }
  }
  return nearest;
}

platform::Routine Tutorial::MoveHand() {
  Base* base = FirstBase();
  if (!base || !data || !tutorialHand) co_return;
  const Vector3 start = base->transform().position();
  Vector3 target = data->handTarget;
  firstZombie = GetFirstZombie();
  if (!firstZombie) co_return;
  // Only x comes from the zombie; y and z stay those of handTarget. It is read once, so repeated
  // passes of the hand keep the same line even if the zombie moves.
  target.x = firstZombie->transform().position().x;
  if (!base->occupied()) co_return;

  platform::Transform& hand = tutorialHand->transform();
  // One pass takes two seconds: one for the drag, then two halves in which the hand grows and
  // fades out within the first 0.3. Passes repeat until the base is no longer occupied.
  do {
    while (base->currentAmount <= kHintShots) co_await platform::WaitSeconds{0.5f};
    hand.SetPosition(start);
    ShowHand(true);
    FadeHand(1.0f, 0.01f);
    platform::Tweens::Move(hand, target, 1.0f).SetEase(platform::Ease::InOutQuad);
    // The pass before ended at double size.
    hand.SetLocalScale(Vector3::one());
    co_await platform::WaitSeconds{1.0f};
    platform::Tweens::Scale(hand, Vector3::one() * 2.0f, 0.3f).SetEase(platform::Ease::InOutQuad);
    FadeHand(0.0f, 0.3f);
    co_await platform::WaitSeconds{0.5f};
    co_await platform::WaitSeconds{0.5f};
  } while (base->occupied());
}

void Tutorial::WaveCleared() {
  // Winning and losing both lead here, and later waves may end while the guide is still on; only
  // the first end counts.
  if (completed_) return;
  OfferGiveUp(true);
  ++eventStep;
  SendStep();
  if (Base* base = FirstBase()) base->UnlockBase(true);
  ShowHand(false);
  // One hint at a time: the drag hint would stand over the result page.
  SetActive(gameplayTutorial, false);
  // Stored before the upgrade page begins, so quitting on that page does not bring the guided wave
  // back.
  StorePlayed();
  StartRoutine(UpgradePage());
}

platform::Routine Tutorial::UpgradePage() {
  while (!MainMenuManager::Instance || !OnMainMenu()) co_await platform::FixedStep{};
  co_await platform::EndOfFrame{};

  // Stays at zero scale until TutorialFinished, which leaves base 0's menu as the one to use.
  ScaleBarricadeMenu(0.0f);
  SetActive(upgradeTutorial, true);
  if (mainMenuManager) {
    mainMenuManager->HideMenu();
    mainMenuManager->SetPageState(MenuState::PageState::UpgradeMenu);
  }
  ScaleBarricadeMenu(0.0f);
  // The last drag hint can leave the hand doubled in size and fully faded; size is reset here and
  // alpha just before the hand is shown again.
  if (tutorialHand) tutorialHand->transform().SetLocalScale(Vector3::one());
  ShowHand(false);
  co_await platform::WaitSeconds{1.0f};

  SetActive(gameplayTutorial, false);
  FadeHand(1.0f, 0.01f);
  Base* base = FirstBase();
  if (base && tutorialHand && data) {
    tutorialHand->transform().SetPosition(base->transform().position() + data->baseHandOffset);
  }
  ShowHand(true);

  TopUpForTheUpgrade(base);

  RobotMenuManager* robotMenu = RobotMenuManager::Instance;
  while (!RobotMenuManager::IsAnyMenuOpen()) co_await platform::NextFrame{};
  ShowHand(false);
  SetActive(robotMenu ? robotMenu->upgradeButtonHand : nullptr, true);

  // Levels 1 to 3 keep the loop going and level 4 ends it, as does a base that cannot be upgraded.
  // Each frame the hint moves to where the player is: the menu's own pointer while a menu is open,
  // the field hand otherwise.
  while (base && base->Level() <= kGuidedUpgradeLevel && base->CanUpgrade()) {
    const bool open = RobotMenuManager::IsAnyMenuOpen();
    SetActive(robotMenu ? robotMenu->upgradeButtonHand : nullptr, open);
    ShowHand(!open);
    // The open menu's pointer is the hint there; the page's line would
    // stand over its stats.
    SetActive(upgradeTutorial, !open);
    co_await platform::EndOfFrame{};
  }
  ShowHand(false);
  SetActive(upgradeTutorial, false);
  ++eventStep;
  SendStep();
  SetActive(robotMenu ? robotMenu->upgradeButtonHand : nullptr, false);
  // Closed already (the player left before the upgrade): the close pointer
  // would wait over a menu that is not there.
  if (RobotMenuManager::IsAnyMenuOpen()) SetActive(robotMenu ? robotMenu->closeButtonHand : nullptr, true);

  while (RobotMenuManager::IsAnyMenuOpen()) co_await platform::NextFrame{};
  SetActive(upgradeTutorial, false);
  if (mainMenuManager) mainMenuManager->ActivateMenu(true);
  co_await platform::EndOfFrame{};
  if (mainMenuManager) mainMenuManager->UnhideMenu();
  SetActive(tutorialHandRect ? &tutorialHandRect->gameObject() : nullptr, true);

  while (!mainMenuManager || mainMenuManager->currentPage != MenuState::PageState::Battle) {
    co_await platform::NextFrame{};
  }
  co_await platform::WaitSeconds{0.1f};

  if (tutorialHandRect && mainMenuManager && mainMenuManager->startWaveButton) {
    // Taken while the hand still lies over the Battle tab; the play button's placement follows,
    // and the loop below switches between the two.
    const ScreenRectUtilityExtensions::CopiedProperties tab = placements_.CopyWorldTransform(*tutorialHandRect);
    co_await platform::EndOfFrame{};
    const ScreenRectUtilityExtensions::CopiedProperties play =
        placements_.CopyWorldTransform(*mainMenuManager->startWaveButton);
    co_await platform::EndOfFrame{};
    placements_.PasteWorldTransform(tutorialHandRect);
    // None differs from the Battle page reached above, so the first pass places the hand without
    // waiting for a page change.
    MenuState::PageState shown = MenuState::PageState::None;
    while (GameManager::Instance && GameManager::Instance->gameOver) {
      if (mainMenuManager->currentPage != shown) {
        shown = mainMenuManager->currentPage;
        ScreenRectUtilityExtensions::PasteWorldTransform(tutorialHandRect,
                                                         shown == MenuState::PageState::Battle ? play : tab);
      }
      co_await platform::EndOfFrame{};
    }
  } else {
    while (GameManager::Instance && GameManager::Instance->gameOver) co_await platform::EndOfFrame{};
  }
  TutorialFinished();
}

// The guided wave's coins alone do not pay base 0's first upgrade; the
// guide makes up the difference, so the press it points at really upgrades.
void Tutorial::TopUpForTheUpgrade(const Base* base) {
  if (!base || !base->unlocked || !Player::Instance) return;
  const float price = static_cast<float>(base->CalculatePrice());
  // With a price of 50 and 30 coins in the purse, 20 are added; with 50 or more nothing is.
  const float missing = price - Player::Instance->money;
  if (!(missing > 0.0f)) return;
  platform::Log::Info("The guide adds {0} coins for the guided upgrade", missing);
  Player::Instance->ChangeMoney(missing);
}

void Tutorial::TutorialFinished() {
  ScaleBarricadeMenu(1.0f);
  ++eventStep;
  SendStep();
  StorePlayed();
  SetActive(tutorialHandRect ? &tutorialHandRect->gameObject() : nullptr, false);
  // Comes last, since switching the object off ends the guide's work.
  gameObject().SetActive(false);
}

}  // namespace game
