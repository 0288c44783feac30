// The Upgrade page's base controls in the real scene, pressed through the
// pointer as a player presses them.
#include "game/bases/BaseButtons.h"

#include <gtest/gtest.h>

#include <string>

#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "game/bases/RobotMenuManager.h"
#include "game/combat/Soldier.h"
#include "game/economy/Player.h"
#include "game/flow/GameScene.h"
#include "game/flow/MainMenuButton.h"
#include "game/flow/MapManager.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameSceneFixture.h"

namespace {

using game::Base;
using Page = game::MainMenuManager::PageState;

// Tests act through screen positions: a control's rectangle or a world point gives the spot, Tap
// sends it to the input system, and the result is read from the bases, their labels and the
// wallet. A control covered by something else would therefore fail here, though a direct click on
// it would work.
class BaseButtonsTest : public testing_support::GameSceneFixture {
 protected:
  // The order matters: the scene settles first, then the page is opened, and two frames pass so
  // that the controls are in place before a test reads their rectangles.
  BaseButtonsTest() {
    Seconds(game::GameScene::kSettleSeconds);
    menu().SetPageState(Page::UpgradeMenu);
    Frames(2);
  }
  // Controls() dereferences its result unchecked. A fatal assertion cannot be used in a
  // constructor, and one that fails in SetUp keeps the test body from running.
  void SetUp() override { ASSERT_NE(scene().FindObjectOfType<game::BaseButtons>(true), nullptr); }

  game::BaseButtons& Controls() { return *scene().FindObjectOfType<game::BaseButtons>(true); }
  Base& base(int id) { return *game::BaseManager::Instance->bases[static_cast<std::size_t>(id)]; }
  platform::RectTransform& Control(int id) { return *Controls().controls[static_cast<std::size_t>(id)].rect; }
  platform::Button& ButtonOf(int id) { return *Controls().controls[static_cast<std::size_t>(id)].button; }
  float Money() { return game::Player::Instance->money; }
  // Past the wallet's event window, so the change is reported.
  void SetMoney(float money) {
    // The wait comes before the change: an earlier change may still hold the window open, and one
    // made inside it would go unreported.
    Seconds(game::Player::kMoneyEventInterval + 0.05f);
    game::Player::Instance->ChangeMoney(money - Money());
    Frames(1);
  }
  // Drops the depth, leaving the pixel position that pointer events and ScreenRect share.
  platform::Vector2 OnScreen(platform::Vector3 world) {
    const platform::Vector3 screen = platform::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  // Press and release fall in different frames, as with a real finger, and two more frames let the
  // effects reach the labels before a test reads them.
  void Tap(platform::Vector2 at) {
    platform::InputSystem& input = platform::InputSystem::Of(world);
    input.PointerDown(at);
    Frames(1);
    input.PointerUp(at);
    Frames(2);
  }
  // Does not ask whether the button is enabled, so it also serves to show that a disabled control
  // does nothing.
  void Press(int id) { Tap(ButtonOf(id).gameObject().GetComponent<platform::RectTransform>()->ScreenRect().center()); }
  // A missing object counts as not shown, so a check for true also proves that the object exists.
  bool Shown(const platform::GameObject* object) { return object && object->activeInHierarchy(); }
};

TEST_F(BaseButtonsTest, EachControlCoversItsBaseOnEveryFieldAndNoneOverlapAnother) {
  // The first field has three base spots, the fourth map level's five, set
  // further apart.
  for (const int mapLevel : {0, 3}) {
    SCOPED_TRACE(mapLevel);
    // The index must be set before SpawnLevel, which builds the field for it; the page is then
    // opened again so the controls match the new bases.
    game::WaveManager::Instance->currentLevelIndex = mapLevel;
    game::MapManager::Instance->SpawnLevel();
    menu().SetPageState(Page::UpgradeMenu);
    Frames(2);
    int shown = 0;
    for (std::size_t id = 0; id < Controls().controls.size(); ++id) {
      SCOPED_TRACE(id);
      const Base& owner = *Controls().controls[id].base;
      const platform::RectTransform& rect = *Controls().controls[id].rect;
      // A control must be hidden together with its base; one left showing would belong to a spot
      // this field lacks.
      ASSERT_EQ(rect.gameObject().activeInHierarchy(), owner.gameObject().activeInHierarchy());
      if (!owner.gameObject().activeInHierarchy()) continue;
      ++shown;
      EXPECT_TRUE(rect.ScreenRect().Contains(OnScreen(owner.transform().position())));
      // Looking only at lower ids tests each pair once: three shown controls give 3 pairs, five
      // give 10.
      for (std::size_t other = 0; other < id; ++other) {
        const platform::RectTransform& before = *Controls().controls[other].rect;
        if (before.gameObject().activeInHierarchy()) {
          EXPECT_FALSE(rect.ScreenRect().Overlaps(before.ScreenRect())) << "base " << other;
        }
      }
      for (const game::MainMenuButton* tab : menu().menuButtons) {
        const auto* tabRect = tab->gameObject().GetComponent<platform::RectTransform>();
        EXPECT_FALSE(rect.ScreenRect().Overlaps(tabRect->ScreenRect())) << "tab " << tab->gameObject().name();
      }
    }
    // Guards the loop above, which skips hidden bases and would pass without checking anything if
    // all were hidden.
    EXPECT_EQ(shown, mapLevel == 0 ? 3 : 5);
  }
}

TEST_F(BaseButtonsTest, ALockedBaseShowsALockAndItsBuyPriceAnUnlockedOneItsLevelAndUpgradePrice) {
  ASSERT_TRUE(base(0).unlocked);
  ASSERT_FALSE(base(1).unlocked);
  // The same label serves two prices: 100 is what base 0's next upgrade costs, 150 is what buying
  // base 1 or 2 costs.
  const struct {
    int id;
    bool lock;
    const char* price;
  } cases[] = {{0, false, "100"}, {1, true, "150"}, {2, true, "150"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Shown(base(c.id).unlockIcon), c.lock);
    EXPECT_EQ(Shown(base(c.id).upgradeIcon), !c.lock);
    EXPECT_TRUE(Shown(&base(c.id).priceText->gameObject()));
    EXPECT_EQ(base(c.id).priceText->text(), c.price);
  }
  EXPECT_EQ(base(0).levelText->text(), "Lvl 1");
}

TEST_F(BaseButtonsTest, PressesBuyALockedBaseAndUpgradeAnUnlockedOneAndWhatIsOutOfReachLooksDisabled) {
  // Exactly enough for both presses: 250 - 150 for base 1 leaves 100, and base 0's upgrade takes
  // that to 0.
  SetMoney(250.0f);
  Press(1);
  EXPECT_TRUE(base(1).unlocked);
  EXPECT_FLOAT_EQ(Money(), 100.0f);
  EXPECT_TRUE(Shown(base(1).upgradeIcon));
  EXPECT_FALSE(Shown(base(1).unlockIcon));
  EXPECT_EQ(base(1).levelText->text(), "Lvl 1");
  EXPECT_EQ(base(1).priceText->text(), "100") << "the label moves on to the first upgrade";

  Press(0);
  EXPECT_EQ(base(0).Level(), 2);
  EXPECT_FLOAT_EQ(Money(), 0.0f);
  EXPECT_EQ(base(0).levelText->text(), "Lvl 2");
  // The upgrade price rises with the level, from 100 to 137.
  EXPECT_EQ(base(0).priceText->text(), "137");

  // Nothing is affordable now: every control is grey and a press buys nothing.
  for (int id = 0; id < 3; ++id) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(ButtonOf(id).interactable());
    EXPECT_EQ(base(id).priceText->color, game::Base::kPriceOutOfReach);
  }
  Press(2);
  EXPECT_FALSE(base(2).unlocked);
  EXPECT_FLOAT_EQ(Money(), 0.0f);

  // With the money back the control comes alive again, without a page change.
  SetMoney(150.0f);
  EXPECT_TRUE(ButtonOf(2).interactable());
  EXPECT_EQ(base(2).priceText->color, game::Base::kPriceInReach);
}

TEST_F(BaseButtonsTest, TappingTheSoldierOverItsBaseStillOpensTheRobotMenu) {
  ASSERT_TRUE(game::BaseManager::HasSoldierUnlocked());
  Frames(1);
  const game::Soldier* soldier = base(0).currentSoldier;
  ASSERT_NE(soldier, nullptr);
  // The middle of its body, where its collider is.
  Tap(OnScreen(soldier->transform().position() + platform::Vector3{0.0f, 1.0f, 0.0f}));
  EXPECT_TRUE(game::RobotMenuManager::IsAnyMenuOpen());
  EXPECT_EQ(base(0).Level(), 1) << "the tap did not reach the base's control";
}

}  // namespace
