/*
 * Checks how a unit takes damage, dies, revives and shows its hits, on real scene objects run
 * frame by frame. MakeUnit builds a ProbeUnit whose overrides log or count the virtual calls, so
 * the tests can compare call order as well as health. Damage enters through TakeDamage; the
 * visible effect then plays over later frames while lerping is true, and is read back from the
 * material properties. Level and wave events are raised by hand and must reach enabled units
 * alone. GlitchTest adds a null audio device and listens to the shared OnGlitch event.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/combat/BaseUnit.h"
#include "game/combat/HealthBar.h"
#include "game/core/WaveLoop.h"
#include "game/flow/GameManager.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundSetup.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"
#include "support/AudioRecord.h"
#include "support/WorldFixture.h"

namespace {

using game::BaseUnit;

// A unit that records the protocol's calls and stands in for a robot's
// glitch jump and registry removal.
class ProbeUnit : public BaseUnit {
 public:
  bool glitches = false;
  platform::Vector3 jumpTarget{4.0f, 0.0f, 7.0f};
  std::vector<std::string> calls;
  int jumps = 0;
  int waveEnds = 0;
  int registryLeaves = 0;

  // The name is logged before the base call, so whatever the base calls in turn appears after it
  // in the list.
  void Die(bool immediate) override {
    calls.emplace_back("Die");
    BaseUnit::Die(immediate);
  }
  void SetHealth(float h) override {
    calls.emplace_back("SetHealth");
    BaseUnit::SetHealth(h);
  }
  // Counts without calling the base, so a raised wave end leaves nothing else changed on the unit.
  void WaveEnd() override { ++waveEnds; }

 protected:
  bool UsesGlitchEffect() const override { return glitches; }
  // Moves the unit at once, so a listener that reads the position can tell whether it was called
  // before or after the jump.
  void GlitchJump() override {
    ++jumps;
    transform().SetPosition(jumpTarget);
  }
  void LeaveRegistry() override { ++registryLeaves; }
};

class BaseUnitTest : public testing_support::WorldFixture {
 protected:
  static constexpr float kMaxHealth = 10.0f;

  // A unit with a two-material mesh on a child, a one-material skinned mesh
  // on itself and a health bar; at full health and started.
  ProbeUnit& MakeUnit(bool glitches = false, bool blinkWhite = true) {
    ProbeUnit* unit = nullptr;
    {
      // One scope spans the whole hierarchy because fields such as blinkWhite and maxHealth are
      // assigned after AddComponent, yet must be set when the unit collects its materials and
      // starts.
      const platform::Scene::BuildScope scope(scene());
      platform::GameObject& root = Create("unit");
      platform::GameObject& model = scene().CreateObject("model", &root.transform());
      model.AddComponent<platform::MeshRenderer>().materials.resize(2);
      root.AddComponent<platform::SkinnedMeshRenderer>().materials.resize(1);

      platform::GameObject& barRoot = scene().CreateObject("bar", &root.transform());
      platform::GameObject& bars = scene().CreateObject("bars", &barRoot.transform());
      auto& bar = barRoot.AddComponent<game::HealthBar>();
      bar.healthBar = &bars;
      bar.healthBarImage = &scene().CreateObject("fill", &bars.transform()).AddComponent<platform::Image>();
      bar.smoothHealthBarImage = &scene().CreateObject("trail", &bars.transform()).AddComponent<platform::Image>();

      unit = &root.AddComponent<ProbeUnit>();
      unit->glitches = glitches;
      unit->blinkWhite = blinkWhite;
      unit->maxHealth = kMaxHealth;
      unit->healthBar = &bar;
    }
    unit->SetHealth(kMaxHealth);
    // The SetHealth above went through the logging override; without clearing, each exact
    // comparison of the call list would start with a stray entry.
    unit->calls.clear();
    Frames(1);
    return *unit;
  }

  // Samples the first material alone; the test of the flash's end checks the others.
  static float Lerp(const BaseUnit& unit) { return unit.materials.front()->GetFloat(BaseUnit::kLerpValueProperty); }
  static float Alpha(const BaseUnit& unit) { return unit.materials.front()->GetFloat(BaseUnit::kAlphaProperty); }
  static platform::Vector4 Checker(const BaseUnit& unit) {
    return unit.materials.front()->GetVector(BaseUnit::kAlphaCheckerProperty);
  }

  // Frames until the unit's hit effect is over; -1 if it still runs after
  // five seconds.
  int FramesUntilEffectEnds(const BaseUnit& unit) {
    // The flag is read after each frame, so the smallest result is 1 and a check for more than 0
    // also rejects the timeout.
    for (int frame = 1; frame <= 300; ++frame) {
      Frames(1);
      if (!unit.lerping) return frame;
    }
    return -1;
  }
};

// Addresses are compared, not values: the unit has to write to the renderers' own materials, or
// the flash would not show. The two mesh materials take indexes 0 and 1, the skinned one index 2.
TEST_F(BaseUnitTest, CollectsMeshMaterialsBeforeSkinnedOnesOnlyWhenItFlashes) {
  const ProbeUnit& unit = MakeUnit();
  ASSERT_EQ(unit.materials.size(), 3u);
  ASSERT_EQ(unit.meshRenderers.size(), 1u);
  ASSERT_EQ(unit.skinnedMeshRenderers.size(), 1u);
  EXPECT_EQ(unit.materials[0], &unit.meshRenderers[0]->materials[0]);
  EXPECT_EQ(unit.materials[1], &unit.meshRenderers[0]->materials[1]);
  EXPECT_EQ(unit.materials[2], &unit.skinnedMeshRenderers[0]->materials[0]);

  const ProbeUnit& plain = MakeUnit(false, false);
  EXPECT_TRUE(plain.materials.empty());
  EXPECT_TRUE(plain.meshRenderers.empty());
}

// One row per hit on a fresh unit with 10 health.
struct DamageCase {
  const char* name;
  float damage;
  bool dies;
  float healthAfter;
};

TEST_F(BaseUnitTest, HealthAtOrBelowZeroKillsAndLandsOnZero) {
  const DamageCase cases[] = {
      {"less than the health", 9.5f, false, 0.5f},
      {"exactly the health", 10.0f, true, 0.0f},
      {"more than the health", 15.0f, true, 0.0f},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeUnit& unit = MakeUnit();
    unit.TakeDamage(c.damage, {});
    EXPECT_EQ(unit.isDeath, c.dies);
    EXPECT_FLOAT_EQ(unit.currentHealth, c.healthAfter);
    // A hit that is survived logs nothing, which shows that TakeDamage lowers the health without
    // going through SetHealth. For 15 damage the health passes -5 and the SetHealth after Die
    // brings it to 0.
    const std::vector<std::string> expected =
        c.dies ? std::vector<std::string>{"Die", "SetHealth"} : std::vector<std::string>{};
    EXPECT_EQ(unit.calls, expected);
  }
}

TEST_F(BaseUnitTest, OnTakeDamageSeesTheReducedHealthOnEveryHitEvenWhenDead) {
  ProbeUnit& unit = MakeUnit();
  std::vector<float> seen;
  // The listener records the health at the moment of the event: 10 - 4 = 6, 6 - 6 = 0, then 0 - 1
  // = -1. The -1 proves that the event comes after the subtraction but before the death steps put
  // the health back to 0.
  unit.OnTakeDamage.Subscribe([&] { seen.push_back(unit.currentHealth); });

  unit.TakeDamage(4.0f, {});
  unit.TakeDamage(6.0f, {});
  unit.TakeDamage(1.0f, {});

  EXPECT_EQ(seen, (std::vector<float>{6.0f, 0.0f, -1.0f}));
  // Without an override's check the dead unit runs the death steps again.
  EXPECT_EQ(unit.calls, (std::vector<std::string>{"Die", "SetHealth", "Die", "SetHealth"}));
}

TEST_F(BaseUnitTest, SetHealthAndInitResetThePredictionAndRefreshTheBar) {
  ProbeUnit& unit = MakeUnit();
  // A prediction far from the real health, so that a SetHealth which forgot to reset it would be
  // noticed. The bar then shows 4 of 10, a fill of 0.4.
  unit.healthHelper = -3.0f;
  unit.SetHealth(4.0f);
  EXPECT_FLOAT_EQ(unit.healthHelper, 4.0f);
  EXPECT_FLOAT_EQ(unit.healthBar->healthBarImage->fillAmount(), 0.4f);

  // The second argument decides about the refill: false keeps the 4 health, true brings back the
  // full 10 and hides the bars.
  unit.Init(3, false);
  EXPECT_FLOAT_EQ(unit.currentHealth, 4.0f);

  unit.Init(3, true);
  EXPECT_FLOAT_EQ(unit.currentHealth, kMaxHealth);
  EXPECT_FLOAT_EQ(unit.healthBar->healthBarImage->fillAmount(), 1.0f);
  EXPECT_FALSE(unit.healthBar->healthBar->activeSelf());
}

TEST_F(BaseUnitTest, PreparingTheLevelRevivesEveryEnabledUnitAtFullHealth) {
  ProbeUnit& revived = MakeUnit();
  ProbeUnit& pooled = MakeUnit();
  revived.TakeDamage(30.0f, {});
  pooled.TakeDamage(3.0f, {});
  revived.healthHelper = -2.0f;
  // Switched off before the event, this unit must keep its 10 - 3 = 7 health, while the enabled
  // one comes back from death.
  pooled.gameObject().SetActive(false);

  game::GameManager::OnPrepareLevel.Raise();

  EXPECT_FALSE(revived.isDeath);
  EXPECT_FLOAT_EQ(revived.currentHealth, kMaxHealth);
  EXPECT_FLOAT_EQ(revived.healthHelper, kMaxHealth);
  EXPECT_FLOAT_EQ(pooled.currentHealth, 7.0f);
}

TEST_F(BaseUnitTest, WaveEndReachesOnlyEnabledUnits) {
  ProbeUnit& active = MakeUnit();
  ProbeUnit& pooled = MakeUnit();
  pooled.gameObject().SetActive(false);

  game::WaveLoop::OnWaveEnd.Raise();

  EXPECT_EQ(active.waveEnds, 1);
  EXPECT_EQ(pooled.waveEnds, 0);
}

TEST_F(BaseUnitTest, RemoveAfterSecondsLeavesTheRegistryOnceTheWaitIsOver) {
  ProbeUnit& unit = MakeUnit();
  unit.StartRoutine(unit.RemoveAfterSeconds(1.0f));
  // The checks at 0.9 and 1.1 seconds leave a tenth on either side of the wait, so frame rounding
  // cannot decide the result.
  Seconds(0.9f);
  EXPECT_EQ(unit.registryLeaves, 0);
  Seconds(0.2f);
  EXPECT_EQ(unit.registryLeaves, 1);
}

TEST_F(BaseUnitTest, FlashRisesToItsPeakAndFallsBackOnEveryMaterial) {
  ProbeUnit& unit = MakeUnit();
  unit.TakeDamage(1.0f, {});
  EXPECT_TRUE(unit.lerping);
  // No frame has run since the hit, so the first step of the flash has to happen inside TakeDamage
  // itself.
  EXPECT_GT(Lerp(unit), 0.0f);

  float peak = 0.0f;
  for (int frame = 0; unit.lerping; ++frame) {
    // Keeps a flash that does not end from hanging the whole run.
    ASSERT_LT(frame, 300) << "flash never ended";
    Frames(1);
    peak = std::max(peak, Lerp(unit));
  }
  // The peak is sampled once per frame, so the flash must hold its exact target on some frame
  // rather than step over it.
  EXPECT_FLOAT_EQ(peak, unit.targetLerpValue);
  for (const platform::Material* material : unit.materials) {
    EXPECT_FLOAT_EQ(material->GetFloat(BaseUnit::kLerpValueProperty), 0.0f);
  }
}

// Both units are hit on the same frame and one again three frames later. If that second hit
// restarted the flash, it would end later than the other; equal end frames rule this out. The
// damage still counts: 10 - 1 - 1 = 8.
TEST_F(BaseUnitTest, SecondHitDuringAFlashDealsDamageWithoutRestartingIt) {
  ProbeUnit& once = MakeUnit();
  ProbeUnit& twice = MakeUnit();
  once.TakeDamage(1.0f, {});
  twice.TakeDamage(1.0f, {});
  Frames(3);
  twice.TakeDamage(1.0f, {});

  EXPECT_FLOAT_EQ(twice.currentHealth, 8.0f);
  int onceEnded = -1;
  int twiceEnded = -1;
  for (int frame = 1; frame <= 300 && (onceEnded < 0 || twiceEnded < 0); ++frame) {
    Frames(1);
    if (onceEnded < 0 && !once.lerping) onceEnded = frame;
    if (twiceEnded < 0 && !twice.lerping) twiceEnded = frame;
  }
  EXPECT_GT(onceEnded, 0);
  EXPECT_EQ(twiceEnded, onceEnded);
}

TEST_F(BaseUnitTest, UnitDeactivatedMidFlashComesBackLookingNormalAndFlashesAgain) {
  ProbeUnit& unit = MakeUnit();
  unit.TakeDamage(1.0f, {});
  Frames(3);
  ASSERT_GT(Lerp(unit), 0.0f);

  // Switching off interrupts the flash before its own end can clear anything. Were lerping left
  // true, later hits would count as falling within a running flash and the unit would not flash
  // again.
  unit.gameObject().SetActive(false);
  unit.gameObject().SetActive(true);
  EXPECT_FALSE(unit.lerping);
  EXPECT_FLOAT_EQ(Lerp(unit), 0.0f);

  unit.TakeDamage(1.0f, {});
  EXPECT_TRUE(unit.lerping);
}

// Adds sound and an OnGlitch subscription to the unit scene.
class GlitchTest : public BaseUnitTest {
 protected:
  // The audio device is added before the sound objects are built, and the record is cleared last
  // so that the clip lists hold just what the test causes.
  GlitchTest() : audio(testing_support::AddNullAudio(world)) {
    sound = &game::SoundSetup::Build(scene());
    audio.ClearRecord();  // the menu music
  }
  // OnGlitch belongs to the class, not to one unit, and outlives the test, while the handlers
  // capture locals of the test body. Left subscribed, a handler would be called later with
  // dangling references.
  ~GlitchTest() override { BaseUnit::OnGlitch.Unsubscribe(glitchToken); }

  platform::NullAudioDevice& audio;
  game::SoundManager* sound = nullptr;
  platform::EventToken glitchToken;
};

TEST_F(GlitchTest, GlitchFadesOutJumpsAnnouncesItselfAndFadesBackIn) {
  ProbeUnit& unit = MakeUnit(true);
  std::vector<platform::Vector3> positionsAtGlitch;
  int jumpsAtGlitch = -1;
  glitchToken = BaseUnit::OnGlitch.Subscribe([&](BaseUnit* glitched) {
    EXPECT_EQ(glitched, &unit);
    positionsAtGlitch.push_back(unit.transform().position());
    jumpsAtGlitch = unit.jumps;
  });

  unit.TakeDamage(1.0f, {});
  // Checked before a frame runs: the glitch starts its sound within the hit.
  EXPECT_EQ(testing_support::PlayedClips(audio), std::vector<std::string>{sound->typingSound->clip});

  float lastAlpha = 1.0f;
  // The checks stand before Frames(1), so the state right after the hit is covered too. The x of
  // the checker must be a whole number no lower than -3, its y at most 2, and alpha may hold or
  // fall but not rise.
  for (int frame = 0; unit.jumps == 0; ++frame) {
    ASSERT_LT(frame, 300) << "glitch never jumped";
    const platform::Vector4 checker = Checker(unit);
    EXPECT_EQ(checker.x, static_cast<float>(static_cast<int>(checker.x)));
    EXPECT_GE(checker.x, -3.0f);
    EXPECT_LE(checker.y, 2.0f);
    EXPECT_EQ(checker.z, 0.0f);
    EXPECT_LE(Alpha(unit), lastAlpha);
    lastAlpha = Alpha(unit);
    Frames(1);
  }
  // The jump has to wait until the unit is fully transparent, or the player would see it change
  // place.
  EXPECT_FLOAT_EQ(Alpha(unit), 0.0f);

  EXPECT_GT(FramesUntilEffectEnds(unit), 0);
  // One announcement, made after the jump: the listener already sees a jump count of 1 and the new
  // position.
  ASSERT_EQ(positionsAtGlitch.size(), 1u);
  EXPECT_EQ(jumpsAtGlitch, 1);
  EXPECT_FLOAT_EQ(positionsAtGlitch[0].x, unit.jumpTarget.x);
  EXPECT_FLOAT_EQ(Alpha(unit), 1.0f);
  EXPECT_FLOAT_EQ(Lerp(unit), 0.0f);
  // The checker offsets return to zero as well; otherwise the pattern would stay shifted after the
  // glitch.
  EXPECT_EQ(Checker(unit).x, 0.0f);
  EXPECT_EQ(Checker(unit).y, 0.0f);
}

TEST_F(GlitchTest, HitsDuringAGlitchCostHealthButStartNoSecondOne) {
  ProbeUnit& unit = MakeUnit(true);
  int glitches = 0;
  glitchToken = BaseUnit::OnGlitch.Subscribe([&](BaseUnit*) { ++glitches; });

  unit.TakeDamage(1.0f, {});
  Frames(5);
  unit.TakeDamage(1.0f, {});
  // Half a second on, the first glitch is still running, so this third hit starts nothing either.
  // Three hits leave 10 - 3 = 7 health but one jump.
  Seconds(0.5f);
  unit.TakeDamage(1.0f, {});

  EXPECT_FLOAT_EQ(unit.currentHealth, 7.0f);
  EXPECT_GT(FramesUntilEffectEnds(unit), 0);
  EXPECT_EQ(unit.jumps, 1);
  EXPECT_EQ(glitches, 1);

  // With the effect over, the next hit must glitch again, which shows that the guard is released.
  unit.TakeDamage(1.0f, {});
  EXPECT_GT(FramesUntilEffectEnds(unit), 0);
  EXPECT_EQ(unit.jumps, 2);
}

TEST_F(GlitchTest, UnitPooledMidGlitchIsVisibleAgainWhenItReturns) {
  ProbeUnit& unit = MakeUnit(true);
  unit.TakeDamage(1.0f, {});
  Frames(10);
  // Makes sure that the unit is partly faded when it is switched off; otherwise the check for full
  // alpha below would prove nothing.
  ASSERT_LT(Alpha(unit), 1.0f);

  unit.gameObject().SetActive(false);
  unit.gameObject().SetActive(true);

  EXPECT_FALSE(unit.lerping);
  EXPECT_FLOAT_EQ(Alpha(unit), 1.0f);
  EXPECT_FLOAT_EQ(Lerp(unit), 0.0f);
  unit.TakeDamage(1.0f, {});
  EXPECT_TRUE(unit.lerping);
}

}  // namespace
