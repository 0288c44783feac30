/*
 * Turns a lost wave into one line of advice on the level-end panel. The breach is measured and
 * stored when the wave fails; the text is put together only when the level-end event arrives, with
 * prices as they stand then. A win or the next level clears the lost flag, which keeps an old
 * breach from being shown.
 */
#include "game/flow/LossAdvice.h"

#include <cmath>
#include <map>
#include <string_view>

#include "game/bases/Base.h"
#include "game/bases/BaseBarricada.h"
#include "game/bases/BaseManager.h"
#include "game/combat/BaseWall.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotManager.h"
#include "game/combat/RobotStats.h"
#include "game/core/LevelState.h"
#include "game/flow/LevelEndScreen.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Zombies a little past their reach still count as at the wall.
constexpr float kReachSlack = 1.0f;

const char* SideWords(LossAdvice::Side side) {
  switch (side) {
    case LossAdvice::Side::Left: return " on the left";
    case LossAdvice::Side::Middle: return " in the middle";
    case LossAdvice::Side::Right: return " on the right";
    case LossAdvice::Side::Unknown: break;
  }
  return "";
}

}  // namespace

void LossAdvice::OnEnable() {
  // Taken when the wave is lost, before its units are cleared away.
  Listen(WaveManager::OnWaveFail, [this] {
    lost_ = true;
    breach_ = AtTheWall();
  });
  Listen(WaveManager::OnWaveWin, [this] { lost_ = false; });
  Listen(LevelState::OnNextLevel, [this] { lost_ = false; });
  Listen(LevelEndScreen::OnLevelEnd, [this](bool lastWave) { Show(lastWave); });
}

// The last wave of a map level hides the line even when it was lost.
void LossAdvice::Show(bool lastWave) {
  if (!text) return;
  const bool advise = lost_ && !lastWave;
  text->gameObject().SetActive(advise);
  if (advise) text->SetText(Compose(breach_, CheapestPurchase()));
}

// Kind "Runner", side Left and a purchase of "unlock Base 2" at 50 give "A Runner broke through on
// the left. Next: unlock Base 2 (50 coins)." An empty kind gives "The wall fell", and an unknown
// side adds no words.
std::string LossAdvice::Compose(const Breach& breach, const std::optional<Purchase>& next) {
  const bool vowel = !breach.kind.empty() && std::string_view("AEIOU").find(breach.kind.front()) != std::string_view::npos;
  std::string line = breach.kind.empty() ? std::string("The wall fell")
                                         : (vowel ? "An " : "A ") + breach.kind + " broke through";
  line += SideWords(breach.side);
  line += ".";
  if (next) line += " Next: " + next->what + " (" + std::to_string(next->price) + " coins).";
  return line;
}

std::optional<LossAdvice::Purchase> LossAdvice::CheapestPurchase() {
  std::optional<Purchase> best;
  const auto consider = [&best](std::string what, std::int32_t price) {
    // Strictly less, so on equal prices the earlier offer stays: the barricade first, then bases
    // in registry order. The wallet is not consulted, so the advice may cost more than the player
    // holds.
    if (!best || price < best->price) best = Purchase{std::move(what), price};
  };
  if (const BaseBarricada* barricade = BaseBarricada::Instance; barricade && barricade->baseStats) {
    consider("upgrade the barricade", barricade->Price());
  }
  if (const BaseManager* registry = BaseManager::Instance) {
    for (const Base* base : registry->bases) {
      // A base with no spot on this field cannot be bought here.
      if (!base || !base->gameObject().activeInHierarchy()) continue;
      if (base->unlocked) {
        consider("upgrade " + base->DisplayName(), base->CalculatePrice());
      } else {
        consider("unlock " + base->DisplayName(), base->price);
      }
    }
  }
  return best;
}

LossAdvice::Breach LossAdvice::AtTheWall() {
  Breach breach;
  const RobotManager* registry = RobotManager::Instance;
  const BaseWall* wall = BaseWall::Instance;
  if (!registry || !wall) return breach;
  std::map<std::string, int> kinds;
  float screenX = 0.0f;
  int count = 0;
  const platform::Camera* camera = platform::Camera::main();
  const float line = wall->zombieTarget ? wall->zombieTarget->position().z : wall->transform().position().z;
  for (const Robot* zombie : registry->enemyRobots) {
    if (!zombie || !zombie->gameObject().activeInHierarchy() || !zombie->robotStats) continue;
    // Standing at the wall's face, within reach of it.
    if (std::abs(zombie->transform().position().z - line) > zombie->attackRange + kReachSlack) continue;
    ++kinds[zombie->robotStats->robotName];
    if (camera) screenX += camera->WorldToScreenPoint(zombie->transform().position()).x;
    ++count;
  }
  if (count == 0) return breach;
  int most = 0;
  for (const auto& [name, n] : kinds) {
    // The map runs in name order and a tie does not replace the leader, so two Brutes and two
    // Runners report Brute.
    if (n > most) {
      most = n;
      breach.kind = name;
    }
  }
  if (camera) {
    // The mean screen position picks the third: zombies at 100, 200 and 300 pixels on a 1080 wide
    // screen average 200, about 0.19 across, so Left. The early return above keeps the count from
    // being zero here.
    const float across = screenX / static_cast<float>(count) / static_cast<float>(platform::Screen::width());
    breach.side = across < 1.0f / 3.0f ? Side::Left : across > 2.0f / 3.0f ? Side::Right : Side::Middle;
  }
  return breach;
}

}  // namespace game
