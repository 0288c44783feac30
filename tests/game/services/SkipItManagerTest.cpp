/*
 * Checks the skip token counter against a settings store that counts its saves. A change made
 * through the manager goes to the field, the text, the store and the listeners in one call, while
 * the load and save events move the count between store and field. A count below zero is never
 * kept, whether it comes from a call or from the store.
 */
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveManager.h"
#include "game/services/SkipItManager.h"
#include "platform/ui/Text.h"
#include "support/CountingSettingsStore.h"
#include "support/WorldFixture.h"

namespace {

using game::SkipItManager;

class SkipItManagerTest : public testing_support::WorldFixture {
 protected:
  SkipItManager& Make() {
    platform::GameObject& object = Create("SkipIt");
    text = &object.AddComponent<platform::Text>();
    auto& tokens = object.AddComponent<SkipItManager>();
    tokens.amountText = text;
    return tokens;
  }
  testing_support::CountingSettingsStore counting;
  platform::Text* text = nullptr;
};

TEST_F(SkipItManagerTest, AbsentTheCountIsZero) {
  SkipItManager& tokens = Make();
  game::SaveManager::OnLoad.Raise();
  EXPECT_EQ(tokens.currentAmount, 0);
  EXPECT_FALSE(tokens.hasSkipIt());
}

TEST_F(SkipItManagerTest, EveryChangeIsShownWrittenAndFlushedAtOnce) {
  SkipItManager& tokens = Make();
  int raised = -1;
  platform::Subscription changed = SkipItManager::OnAmountChanged.Listen([&](std::int32_t n) { raised = n; });
  tokens.AddSkipIt(3);
  // One save per change: adding 3 makes the first, and using one, which leaves 2, makes the
  // second.
  EXPECT_EQ(counting.saves, 1);
  EXPECT_TRUE(tokens.UseSkipIt());
  EXPECT_EQ(tokens.currentAmount, 2);
  EXPECT_EQ(counting.GetInt(game::SaveKeys::skipItKey, -1), 2);
  EXPECT_EQ(counting.saves, 2);
  EXPECT_EQ(text->text(), "2");
  EXPECT_EQ(raised, 2);
}

TEST_F(SkipItManagerTest, TheCountNeverGoesBelowZero) {
  SkipItManager& tokens = Make();
  tokens.AddSkipIt(-4);
  tokens.AddSkipIt(0);
  EXPECT_EQ(tokens.currentAmount, 0);
  EXPECT_FALSE(tokens.UseSkipIt());
  EXPECT_EQ(tokens.currentAmount, 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "No skip token to use"));
  // Adding -4 or 0 and using a token at zero are all refused before the store is touched, so
  // nothing was flushed.
  EXPECT_EQ(counting.saves, 0);
  // A stored count below zero (an edited store) reads as none.
  counting.SetInt(game::SaveKeys::skipItKey, -3);
  tokens.Load();
  EXPECT_EQ(tokens.currentAmount, 0);
  EXPECT_EQ(text->text(), "0");
}

TEST_F(SkipItManagerTest, TheLoadRestoresAndTheSaveEventWrites) {
  counting.SetInt(game::SaveKeys::skipItKey, 4);
  SkipItManager& tokens = Make();
  game::SaveManager::OnLoad.Raise();
  EXPECT_EQ(tokens.currentAmount, 4);
  EXPECT_EQ(text->text(), "4");
  // Set on the field directly, which writes nothing, so the 6 can reach the store through the save
  // event alone.
  tokens.currentAmount = 6;
  game::SaveManager::OnSave.Raise();
  EXPECT_EQ(counting.GetInt(game::SaveKeys::skipItKey, -1), 6);
}

}  // namespace
