// A base's loaded shots and reload as its players see them on the interface.
#include "game/presentation/ShotPips.h"

#include <gtest/gtest.h>

#include "game/bases/BaseFixture.h"
#include "game/bases/ReloadUI.h"
#include "game/waves/WaveManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using game::ShotPips;

// Pips take shots up to their count and the rest overflows: 9 shots on 6 pips show 6 and +3. A
// negative load counts as none, and a negative pip count as no pips, so 3 shots on -1 pips all
// overflow.
TEST(ShotPipsCountTest, ShotsFillThePipsAndWhatIsLeftIsCounted) {
  const struct {
    int loaded;
    int pipCount;
    ShotPips::Shown shown;
  } cases[] = {{0, 6, {0, 0}}, {4, 6, {4, 0}}, {6, 6, {6, 0}}, {9, 6, {6, 3}},
               {-2, 6, {0, 0}}, {3, 0, {0, 3}}, {3, -1, {0, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loaded << " on " << c.pipCount);
    EXPECT_EQ(ShotPips::For(c.loaded, c.pipCount), c.shown);
  }
}

using ShotPipsTest = bases_testing::BaseFixture;

int ShownPips(const ShotPips& pips) {
  int shown = 0;
  // Adds one for each pip that is switched on.
  for (const platform::GameObject* pip : pips.pips) shown += pip->activeSelf();
  return shown;
}

TEST_F(ShotPipsTest, APipLightsForEveryShotTheBaseLoadsAndTheRingShowsTheNext) {
  game::Base& b = base(0);
  b.UnlockBase(true);
  // As the wave's start does: a soldier is put on the bought base.
  ASSERT_TRUE(game::BaseManager::HasSoldierUnlocked());
  Play();
  game::WaveManager::OnWaveStart.Raise();
  ASSERT_NE(b.reloadUI, nullptr);
  const ShotPips& pips = *b.reloadUI->gameObject().GetComponent<ShotPips>();
  EXPECT_TRUE(b.reloadUI->gameObject().activeInHierarchy()) << "a soldier stands on it";
  // The display follows the base's amount once per frame, so a frame has to pass before the pips
  // are read.
  Frames(1);
  const int loaded = b.currentAmount;
  EXPECT_EQ(ShownPips(pips), loaded);

  // A pistol loads one shot in 2 s.
  Seconds(5.0f);
  // Five seconds at 2 s a shot complete two shots; the third is only half loaded.
  EXPECT_EQ(b.currentAmount, loaded + 2);
  EXPECT_EQ(ShownPips(pips), loaded + 2);
  EXPECT_EQ(pips.overflow->text(), "");

  // Sets four more shots than there are pips, without waiting for them to load.
  b.currentAmount = static_cast<int>(pips.pips.size()) + 4;
  Frames(1);
  EXPECT_EQ(ShownPips(pips), static_cast<int>(pips.pips.size()));
  EXPECT_EQ(pips.overflow->text(), "+4");

  // Dragging the soldier away leaves the base empty, which hides the whole display.
  b.StartDragSoldier(b.currentSoldier);
  EXPECT_FALSE(b.reloadUI->gameObject().activeSelf()) << "no soldier, no display";
}

}  // namespace
