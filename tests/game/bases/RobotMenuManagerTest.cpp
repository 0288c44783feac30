#include <stdexcept>
#include <string>

#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "game/bases/RobotMenuManager.h"
#include "game/combat/Soldier.h"
#include "game/flow/MainMenuButton.h"
#include "game/presentation/SoundManager.h"
#include "game/waves/WaveManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/AudioRecord.h"
#include "support/GameSceneFixture.h"

namespace {

using game::RobotMenuManager;
using Page = game::MainMenuManager::PageState;

// On the upgrade page with a pistol soldier on the first base, as after a
// first wave that was left at once.
class RobotMenuManagerTest : public testing_support::GameSceneFixture {
 protected:
  RobotMenuManagerTest() {
    Seconds(1.0f);
    game::WaveManager::Instance->StartWave();
    gm().PlayAgain();
    Frames(1);
    menu().SetPageState(Page::UpgradeMenu);
  }
  game::Base& Base(int index) { return *game::BaseManager::Instance->bases[static_cast<std::size_t>(index)]; }
  RobotMenuManager& robotMenu() { return *RobotMenuManager::Instance; }
  platform::Button& Tab(Page page) {
    for (game::MainMenuButton* tab : menu().menuButtons) {
      if (tab->state == page) return *tab->button;
    }
    throw std::logic_error("no tab");
  }
};

TEST_F(RobotMenuManagerTest, TappingTheSoldierOpensItsBasesMenuWhichItsCloseControlShuts) {
  ASSERT_NE(Base(0).currentSoldier, nullptr);
  Base(0).currentSoldier->OnTap();
  ASSERT_TRUE(robotMenu().IsMenuOpen());
  EXPECT_EQ(game::Base::currentSelectedBase, &Base(0));
  EXPECT_EQ(robotMenu().baseTitle->text(), "Base0");
  Tab(Page::Battle).Click();
  EXPECT_EQ(menu().currentPage, Page::UpgradeMenu) << "the tabs wait while the menu is open";

  platform::NullAudioDevice& audio = testing_support::NullAudioOf(world);
  audio.ClearRecord();
  platform::GameObject* close = scene().Find("Robot Menu Close");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->activeInHierarchy());
  ASSERT_TRUE(close->GetComponent<platform::Button>()->Click());
  EXPECT_FALSE(robotMenu().IsMenuOpen());
  EXPECT_EQ(testing_support::PlayedClips(audio),
            std::vector<std::string>{game::SoundManager::Instance->selectSounds.front()->clip});
  EXPECT_EQ(game::Base::currentSelectedBase, &Base(0)) << "the selection outlives the menu";

  Tab(Page::Battle).Click();
  EXPECT_EQ(menu().currentPage, Page::Battle);
}

TEST_F(RobotMenuManagerTest, AnOpenMenuStaysOnItsBase) {
  robotMenu().OpenMenu(&Base(0));
  robotMenu().OpenMenu(&Base(1));
  EXPECT_EQ(game::Base::currentSelectedBase, &Base(0));
  EXPECT_EQ(robotMenu().baseTitle->text(), "Base0");
  robotMenu().CloseMenu();
  robotMenu().OpenMenu(&Base(1));
  EXPECT_EQ(game::Base::currentSelectedBase, &Base(1));
  EXPECT_EQ(robotMenu().baseTitle->text(), "Base1");
}

}  // namespace
