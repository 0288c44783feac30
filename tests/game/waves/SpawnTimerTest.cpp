/*
 * Checks a repeating countdown and the text and fill image it drives. One group calls the
 * formatter directly with awkward lengths; the others build a timer in a scene, step frames of a
 * sixtieth of a second and read what the two widgets show.
 */
#include <cmath>

#include "game/waves/SpawnTimer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/WorldFixture.h"

namespace {

using game::SpawnTimer;

class SpawnTimerTest : public testing_support::WorldFixture {
 protected:
  SpawnTimer& Build(float spawnTime) {
    // Holds back the timer's wake-up until its length and widgets are set; the scope closes on
    // return.
    platform::Scene::BuildScope scope(scene());
    platform::GameObject& object = Create("SpawnTimer");
    auto& timer = object.AddComponent<SpawnTimer>();
    timer.spawnTime = spawnTime;
    timer.timeText = &object.AddComponent<platform::Text>();
    timer.progressFillImage = &object.AddComponent<platform::Image>();
    return timer;
  }
};

// Seconds are rounded to whole milliseconds and then cut down, not rounded again: 59.9996 becomes
// 60000 ms and shows a minute, while 89.98 stays at 29 seconds past the minute. Negative and NaN
// input give zero.
TEST_F(SpawnTimerTest, TextsByLength) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {4.99f, "4s"},
      {0.4f, "0s"},
      {0.0f, "0s"},
      {-3.0f, "0s"},
      {59.9996f, "1m:00s"},  // whole milliseconds first
      {89.98f, "1m:29s"},
      {3999.98f, "1h:06m:39s"},
      {86399.0f, "23h:59m:59s"},
      // A day or more keeps every hour instead of wrapping to 0h.
      {86400.0f, "24h:00m:00s"},
      {90061.0f, "25h:01m:01s"},
  };
  for (const auto& c : cases) EXPECT_EQ(SpawnTimer::Format(c.seconds), c.text) << c.seconds;
  EXPECT_EQ(SpawnTimer::Format(std::nanf("")), "0s");
}

TEST_F(SpawnTimerTest, CountsDownFillingUpAndStartsAgainAtTheFullTime) {
  SpawnTimer& timer = Build(5.0f);
  Frames(1);
  EXPECT_EQ(timer.timeText->text(), "4s");
  // One frame is 1/60 s of 5 s, hence 1/300; after 180 more it is 181/300.
  EXPECT_NEAR(timer.progressFillImage->fillAmount(), 1.0f / 300.0f, 1e-4f);
  Frames(3 * 60);
  EXPECT_EQ(timer.timeText->text(), "1s");
  EXPECT_NEAR(timer.progressFillImage->fillAmount(), 181.0f / 300.0f, 1e-4f);
  // A frame longer than the time left: a full countdown again, the surplus
  // dropped.
  timer.currentSpawnTime = 0.01f;
  Frames(1);
  EXPECT_EQ(timer.timeText->text(), "5s");
  EXPECT_FLOAT_EQ(timer.currentSpawnTime, 5.0f);
  EXPECT_FLOAT_EQ(timer.progressFillImage->fillAmount(), 0.0f);
}

TEST_F(SpawnTimerTest, LongCountdownsShowMinutesAndHoursFromTheFirstFrame) {
  const struct {
    float length;
    const char* text;
  } cases[] = {{90.0f, "1m:29s"}, {4000.0f, "1h:06m:39s"}};
  for (const auto& c : cases) {
    SpawnTimer& timer = Build(c.length);
    Frames(1);
    EXPECT_EQ(timer.timeText->text(), c.text);
    scene().DestroyAll();
  }
}

TEST_F(SpawnTimerTest, ACountdownWithNoLengthShowsZeroAndAFullFill) {
  // Such a length cannot serve as a divisor for the fill, so the timer must settle on full.
  for (const float length : {0.0f, -2.0f}) {
    SpawnTimer& timer = Build(length);
    Frames(2);
    EXPECT_EQ(timer.timeText->text(), "0s");
    EXPECT_FLOAT_EQ(timer.progressFillImage->fillAmount(), 1.0f);
    scene().DestroyAll();
  }
}

}  // namespace
