/*
 * Checks the main menu's pages: which panel is shown, which tab looks selected, and how the view
 * slides between the menu and the world map. A page change goes through SetPageState, directly or
 * by a tab's click, which switches the panels, raises OnStateChanged and starts the camera slide
 * where the map is involved. The tests read the horizontal positions of both camera rectangles to
 * follow the slide. They also cover the cases in which a change is refused, and the menu's
 * movement when a level starts or is left.
 */
#include <stdexcept>

#include "game/bases/RobotMenuManager.h"
#include "game/flow/MainMenuButton.h"
#include "game/flow/MapManager.h"
#include "game/presentation/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "support/AudioRecord.h"
#include "support/GameSceneFixture.h"

namespace {

using game::MainMenuManager;
using testing_support::RaiseCounter;
using Page = game::MainMenuManager::PageState;

class MainMenuManagerTest : public testing_support::GameSceneFixture {
 protected:
  game::MainMenuButton& TabFor(Page page) {
    for (game::MainMenuButton* tab : menu().menuButtons) {
      if (tab->state == page) return *tab;
    }
    // A page without a tab ends the test with an error, since there is no tab to return a
    // reference to.
    throw std::logic_error("no tab");
  }
  // The two views lie side by side: on the menu pages the main camera is at 0 and the map camera
  // at 1, on the map page they are at -1 and 0.
  float MainX() { return menu().mainCamera->rect().x; }
  float MapX() { return menu().mapCamera->rect().x; }
};

TEST_F(MainMenuManagerTest, StartsOnTheBattlePageWithItsTabSelected) {
  EXPECT_EQ(menu().currentPage, Page::Battle);
  EXPECT_TRUE(menu().battleMenu->activeSelf());
  EXPECT_FALSE(menu().upgradeMenu->activeSelf());
  EXPECT_FALSE(menu().mapMenu->activeSelf());
  Frames(1);
  game::MainMenuButton& battle = TabFor(Page::Battle);
  EXPECT_TRUE(battle.activeState->activeSelf());
  EXPECT_FALSE(battle.inactiveState->activeSelf());
  EXPECT_TRUE(battle.anim->GetBool("Selected"));
  EXPECT_FALSE(TabFor(Page::MapMenu).anim->GetBool("Selected"));
}

TEST_F(MainMenuManagerTest, SamePageIsRefusedWithoutAnEvent) {
  RaiseCounter<Page> changed(MainMenuManager::OnStateChanged);
  menu().SetPageState(Page::Battle);
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(MainMenuManagerTest, MapPageSlidesTheViewOverAndOpensTheWorldMap) {
  RaiseCounter<Page> changed(MainMenuManager::OnStateChanged);
  menu().SetPageState(Page::MapMenu);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(menu().mapMenu->activeSelf());
  EXPECT_FALSE(menu().battleMenu->activeSelf());
  EXPECT_TRUE(game::MapManager::Instance->worldMap->activeSelf());
  EXPECT_GT(MainX(), -1.0f);  // the slide has begun, not jumped

  Seconds(0.25f);
  EXPECT_FLOAT_EQ(MainX(), -1.0f);
  EXPECT_FLOAT_EQ(MapX(), 0.0f);
}

TEST_F(MainMenuManagerTest, FromMapToUpgradeTheViewSlidesBackAndTheUpgradePanelShows) {
  menu().SetPageState(Page::MapMenu);
  // Longer than the quarter second a slide takes, so the way back starts from a view at rest.
  Seconds(0.5f);
  std::vector<Page> pages;
  // Subscribed after the map page has opened, so the list holds the change to the upgrade page
  // alone.
  const platform::EventToken token = MainMenuManager::OnStateChanged.Subscribe([&](Page p) { pages.push_back(p); });
  menu().SetPageState(Page::UpgradeMenu);
  Seconds(0.3f);
  EXPECT_EQ(pages, std::vector<Page>{Page::UpgradeMenu});
  EXPECT_TRUE(menu().upgradeMenu->activeSelf());
  EXPECT_FALSE(menu().mapMenu->activeSelf());
  EXPECT_FALSE(game::MapManager::Instance->worldMap->activeSelf());
  EXPECT_FLOAT_EQ(MainX(), 0.0f);
  EXPECT_FLOAT_EQ(MapX(), 1.0f);
  // The handler refers to the local list and has to be removed before that goes out of scope; the
  // copy is needed because the token is const.
  platform::EventToken copy = token;
  MainMenuManager::OnStateChanged.Unsubscribe(copy);
}

TEST_F(MainMenuManagerTest, SlideFromHalfWayEndsOnTheMapAfterAQuarterSecond) {
  platform::Rect rect = menu().mainCamera->rect();
  // Half way between the menu at 0 and the map at -1, as if an earlier slide had been interrupted.
  rect.x = -0.5f;
  menu().mainCamera->SetRect(rect);
  menu().SetMapMenu(true);
  const int frames = Seconds(0.25f);
  // A quarter second is 15 frames at 60 a second, and the slide must have arrived by then.
  EXPECT_EQ(frames, 15);
  EXPECT_FLOAT_EQ(MainX(), -1.0f);
  EXPECT_EQ(menu().currentPage, Page::Battle);  // the slide alone changes no page
}

TEST_F(MainMenuManagerTest, PageChangesAreRefusedWhileHeldOrWhileTheRobotMenuIsOpen) {
  RaiseCounter<Page> changed(MainMenuManager::OnStateChanged);
  menu().stayOnMenu = true;
  // The battle page is left out because it is the current one and would be refused in any case.
  for (const Page page : {Page::UpgradeMenu, Page::MapMenu, Page::None}) menu().SetPageState(page);
  EXPECT_EQ(changed.count(), 0);

  menu().stayOnMenu = false;
  game::RobotMenuManager::Instance->menuPanel->SetActive(true);
  menu().SetPageState(Page::UpgradeMenu);
  EXPECT_EQ(changed.count(), 0);
  game::RobotMenuManager::Instance->menuPanel->SetActive(false);
  // The same request that was refused above now succeeds, which shows that the open panel was what
  // held it back.
  menu().SetPageState(Page::UpgradeMenu);
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(MainMenuManagerTest, ClickingATabChangesThePageAndClicks) {
  platform::NullAudioDevice& audio = testing_support::NullAudioOf(world);
  // Forgets sounds played so far, so the list below must consist of the click's one clip.
  audio.ClearRecord();
  ASSERT_TRUE(TabFor(Page::UpgradeMenu).button->Click());
  EXPECT_EQ(menu().currentPage, Page::UpgradeMenu);
  EXPECT_EQ(testing_support::PlayedClips(audio),
            std::vector<std::string>{game::SoundManager::Instance->selectSounds.front()->clip});
  // No frame has run since the click, so the tabs must change their look within the click itself.
  EXPECT_TRUE(TabFor(Page::UpgradeMenu).activeState->activeSelf());
  EXPECT_FALSE(TabFor(Page::Battle).activeState->activeSelf());
  EXPECT_TRUE(TabFor(Page::Battle).inactiveState->activeSelf());
}

TEST_F(MainMenuManagerTest, MenuSlidesOutWhenALevelStartsAndBackAtTheMenu) {
  gm().StartGame();
  Frames(1);
  EXPECT_TRUE(menu().anim->IsInState("MoveOut"));
  gm().PlayAgain();
  // One frame is enough for the animator to enter the new state after the level is left.
  Frames(1);
  EXPECT_TRUE(menu().anim->IsInState("MoveIn"));
}

TEST_F(MainMenuManagerTest, HideAndUnhideScaleTheMenuRoot) {
  menu().HideMenu();
  // Hiding is done by scale: zero makes the menu vanish and one brings it back to full size.
  EXPECT_EQ(menu().menuParent->localScale(), platform::Vector3::zero());
  menu().UnhideMenu();
  EXPECT_EQ(menu().menuParent->localScale(), platform::Vector3::one());
}

}  // namespace
