/*
 * Checks how hits counted on a unit knock fragments off a shield below it, and what pooling the
 * unit or the part changes. The fixture builds the unit, the shield and three fragments, and the
 * tests send damage through the unit, not to the part itself. Broken pieces are then read from the
 * fragments' own active flags.
 */
#include <vector>

#include "game/combat/BaseUnit.h"
#include "game/combat/BreakablePart.h"
#include "game/combat/ShieldHitEffect.h"
#include "game/presentation/ParticlePool.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "support/WorldFixture.h"

namespace {

using game::BreakablePart;

// A shield zombie's parts: the unit, a breakable part found up the
// hierarchy, and three fragments.
class BreakablePartTest : public testing_support::WorldFixture {
 protected:
  BreakablePartTest() {
    // The scope stays open until everything is wired, because fields such as the effect and its
    // fragments are filled in only after AddComponent returns.
    const platform::Scene::BuildScope scope(scene());
    platform::GameObject& root = Create("zombie");
    unit = &root.AddComponent<game::BaseUnit>();
    unit->maxHealth = 1000.0f;
    platform::GameObject& shield = scene().CreateObject("shield", &root.transform());
    effect = &shield.AddComponent<game::ShieldHitEffect>();
    for (int i = 0; i < 3; ++i) {
      platform::GameObject& fragment = scene().CreateObject("fragment", &shield.transform());
      fragment.transform().SetPosition({static_cast<float>(i), 1.0f, 5.0f});
      fragments.push_back(&fragment);
      effect->fragments.push_back(&fragment.transform());
    }
    part = &shield.AddComponent<BreakablePart>();
    part->shieldHitEffect = effect;
  }

  // The longest run here is 20 hits of 1 damage against 1000 health, so the unit stays far from
  // dying.
  void SetUp() override { unit->SetHealth(unit->maxHealth); }

  void Hit(int times) {
    for (int i = 0; i < times; ++i) unit->TakeDamage(1.0f, {});
  }
  int Broken() const {
    int count = 0;
    for (const platform::GameObject* fragment : fragments) count += fragment->activeSelf() ? 0 : 1;
    return count;
  }

  game::BaseUnit* unit = nullptr;
  game::ShieldHitEffect* effect = nullptr;
  BreakablePart* part = nullptr;
  std::vector<platform::GameObject*> fragments;
};

TEST_F(BreakablePartTest, FindsItsUnitUpTheHierarchy) { EXPECT_EQ(part->robot, unit); }

TEST_F(BreakablePartTest, EveryFifthHitBreaksTheNextPieceUntilNoneIsLeft) {
  struct Step {
    int hitsSoFar;
    int broken;
  };
  // Hits are running totals. Nine hits still leave one piece broken and ten break the second; hit
  // 20 would be due a fourth piece, but only three exist.
  const Step steps[] = {{4, 0}, {5, 1}, {9, 1}, {10, 2}, {15, 3}, {20, 3}};
  int hits = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.hitsSoFar);
    // Sends only the difference to the previous step, for example 4 hits to get from 5 to 9.
    Hit(step.hitsSoFar - hits);
    hits = step.hitsSoFar;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fragments[i]->activeSelf(), i >= step.broken) << "piece " << i;
  }
  EXPECT_EQ(part->currentIndex, 3);
  // The third piece went at hit 15, and the five hits after it stay on the counter because no
  // piece is left to spend them on.
  EXPECT_EQ(part->hitCounter, 5);
}

TEST_F(BreakablePartTest, PooledUnitComesBackWholeButKeepsItsCountedHits) {
  // Five of these hits break the first piece and three stay counted.
  Hit(8);
  ASSERT_EQ(Broken(), 1);

  unit->gameObject().SetActive(false);
  unit->gameObject().SetActive(true);
  EXPECT_EQ(Broken(), 0);
  EXPECT_EQ(part->currentIndex, 0);

  // With the three hits carried over this is the fourth, so nothing breaks until the next one.
  Hit(1);
  EXPECT_EQ(Broken(), 0);
  Hit(1);
  EXPECT_EQ(Broken(), 1);
  EXPECT_FALSE(fragments[0]->activeSelf());
}

TEST_F(BreakablePartTest, PooledPartNoLongerCountsHits) {
  // The unit stays active and still takes the damage; only the part is put away.
  part->gameObject().SetActive(false);
  Hit(10);
  EXPECT_EQ(part->hitCounter, 0);
}

TEST_F(BreakablePartTest, BrokenPieceLeavesItsSplintersWhereItWas) {
  scene().RegisterTemplate("Splinters", [](platform::GameObject& root) {
    root.AddComponent<platform::ParticleSystem>();
    root.AddComponent<platform::ParticleSystemRenderer>();
  });
  game::ParticlePool* pool = nullptr;
  {
    const platform::Scene::BuildScope scope(scene());
    pool = &Create("particles").AddComponent<game::ParticlePool>();
    pool->poolDataList = {{game::ParticlePool::ParticlePoolTag::WoodShield, "Splinters", 1}};
  }
  effect->particlePoolTag = game::ParticlePool::ParticlePoolTag::WoodShield;

  // Ten hits break pieces 0 and 1, so the splinters must end up at piece 1, which stands at (1, 1,
  // 5), plus the pool's offset.
  Hit(10);

  const platform::ParticleSystem* splinters = pool->poolDictionary.at(effect->particlePoolTag).front();
  EXPECT_TRUE(splinters->isPlaying());
  EXPECT_TRUE(platform::Vector3::Approximately(splinters->transform().position(),
                                               fragments[1]->transform().position() + pool->offset));
}

TEST_F(BreakablePartTest, ExplodingAPieceThatDoesNotExistDoesNothing) {
  // Valid indexes are 0 to 2, so these lie just past either end.
  effect->Explode(3);
  effect->Explode(-1);
  EXPECT_EQ(Broken(), 0);
}

}  // namespace
