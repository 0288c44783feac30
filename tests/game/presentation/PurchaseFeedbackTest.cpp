// What the Upgrade page's price controls answer, pressed through the pointer
// as a player presses them.
#include "game/presentation/PurchaseFeedback.h"

#include <gtest/gtest.h>

#include <string>

#include "game/bases/BaseBarricada.h"
#include "game/bases/BaseButtons.h"
#include "game/economy/Player.h"
#include "game/flow/GameScene.h"
#include "game/presentation/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/AudioRecord.h"
#include "support/GameSceneFixture.h"

namespace {

using game::PurchaseFeedback;
using Page = game::MainMenuManager::PageState;

class PurchaseFeedbackTest : public testing_support::GameSceneFixture {
 protected:
  PurchaseFeedbackTest() {
    Seconds(game::GameScene::kSettleSeconds);
    menu().SetPageState(Page::UpgradeMenu);
    Frames(2);
  }
  platform::Button& BaseControl(int id) {
    return *scene().FindObjectOfType<game::BaseButtons>(true)->controls[static_cast<std::size_t>(id)].button;
  }
  platform::Button& Barricade() { return *game::BaseBarricada::Instance->upgradeButton; }
  PurchaseFeedback& FeedbackOf(platform::Button& button) {
    return *button.gameObject().GetComponent<PurchaseFeedback>();
  }
  float Money() { return game::Player::Instance->money; }
  // ChangeMoney takes a difference, not a balance: with 40 coins held, SetMoney(1000) passes 960.
  // The wait comes first, so a change made just before lies more than one kMoneyEventInterval back
  // when this one is made.
  void SetMoney(float money) {
    Seconds(game::Player::kMoneyEventInterval + 0.05f);
    game::Player::Instance->ChangeMoney(money - Money());
    Frames(1);
  }
  // The centre is read once, before the press, so the release lands on the same point even if the
  // control has begun to shake. Down and up fall in different frames.
  void Press(platform::Button& button) {
    const platform::Vector2 at = button.gameObject().GetComponent<platform::RectTransform>()->ScreenRect().center();
    platform::InputSystem& input = platform::InputSystem::Of(world);
    input.PointerDown(at);
    Frames(1);
    input.PointerUp(at);
    Frames(2);
  }
  // The text alone does not count: its box must also be active in the hierarchy, so words kept by
  // a hidden box are not taken as said.
  bool Says(PurchaseFeedback& feedback, const std::string& text) {
    return feedback.messageBox->activeInHierarchy() && feedback.message->text() == text;
  }
};

// A locked base's unlock and the barricade's upgrade, both out of reach.
TEST_F(PurchaseFeedbackTest, APressTheWalletCannotCoverShakesTheControlAndSaysWhatIsMissing) {
  // With 40 coins the expected texts stand for prices of 150 for the base (150 - 40 = 110) and 50
  // for the barricade (50 - 40 = 10). A refused press spends nothing, so the same 40 serves both
  // passes.
  SetMoney(40.0f);
  const struct {
    const char* name;
    platform::Button* button;
    const char* says;
  } controls[] = {{"locked base", &BaseControl(1), "Need 110 more coins"},
                  {"barricade", &Barricade(), "Need 10 more coins"}};
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    PurchaseFeedback& feedback = FeedbackOf(*c.button);
    auto& rect = *c.button->gameObject().GetComponent<platform::RectTransform>();
    // A copy, taken before the press, because the shake moves the control that `rect` refers to.
    const platform::Vector2 rest = rect.anchoredPosition;
    platform::NullAudioDevice& audio = testing_support::NullAudioOf(world);
    // Emptied for each control, so the exact comparison below fails on a second clip as well as on
    // none.
    audio.ClearRecord();

    Press(*c.button);
    EXPECT_EQ(Money(), 40.0f) << "nothing bought";
    EXPECT_TRUE(feedback.shaking());
    EXPECT_TRUE(Says(feedback, c.says));
    EXPECT_EQ(testing_support::PlayedClips(audio),
              std::vector<std::string>{game::SoundManager::Instance->refusedSound->clip});

    Seconds(PurchaseFeedback::kShakeSeconds);
    EXPECT_FALSE(feedback.shaking());
    EXPECT_EQ(rect.anchoredPosition, rest) << "the control is back in its place";
    Seconds(PurchaseFeedback::kMessageSeconds);
    EXPECT_FALSE(feedback.messageBox->activeInHierarchy());
  }
}

TEST_F(PurchaseFeedbackTest, APurchaseSaysWhatItCost) {
  SetMoney(1000.0f);
  // Read before the press, so the check does not depend on what Price() returns once the upgrade
  // is bought.
  const std::int32_t price = game::BaseBarricada::Instance->Price();
  Press(Barricade());
  EXPECT_EQ(Money(), 1000.0f - static_cast<float>(price));
  EXPECT_FALSE(FeedbackOf(Barricade()).shaking());
  EXPECT_TRUE(Says(FeedbackOf(Barricade()), "-" + std::to_string(price) + " coins"));
}

TEST(PurchaseFeedbackText, CountsTheMissingCoins) {
  // One coin takes the singular; any other count that is tested takes the plural.
  EXPECT_EQ(PurchaseFeedback::MissingText(1), "Need 1 more coin");
  EXPECT_EQ(PurchaseFeedback::MissingText(37), "Need 37 more coins");
}

}  // namespace
