#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game/presentation/PoolCatalog.h"
#include "game/presentation/PoolTemplates.h"
#include "platform/core/World.h"
#include "platform/store/Json.h"
#include "support/TempFolder.h"

namespace {

using game::PoolCatalog;
using platform::JsonRecord;
using ParticleTag = game::ParticlePool::ParticlePoolTag;
using PoolTag = game::PoolingSystem::PoolTag;

// Every name exists except "Missing", so a test can ask for an unknown template without
// registering the known ones.
bool AnyTemplate(std::string_view name) { return name != "Missing"; }

// A small document with all four lists. It writes tags both by name and by number: 0 stands for
// Coin in the pools list and 7 for Glitch among the particle pools.
JsonRecord ValidDocument() {
  return JsonRecord{
      {"coinPools", JsonRecord::array({{{"tag", "Coin"}, {"coinTemplate", "Coin"}, {"size", 5}}})},
      {"pools", JsonRecord::array({{{"tag", 0}, {"template", "Crate"}, {"size", 3}}})},
      {"particlePools", JsonRecord::array({{{"tag", "Puff"}, {"template", "Particle_Smoke"}, {"initialSize", 2}},
                                           {{"tag", 7}, {"template", "Particle_Sparks"}, {"initialSize", 1}}})},
      {"moneySpawnerPools", JsonRecord::array({{{"tag", "Bill"}, {"template", "Note"}, {"size", 4}}})}};
}

class PoolCatalogTest : public ::testing::Test {
 protected:
  std::optional<PoolCatalog> LoadDocument(const JsonRecord& document) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Load opens it.
    std::ofstream(file) << platform::ToCompactJson(document);
    return PoolCatalog::Load(file, AnyTemplate, &error);
  }
  std::string Where() const { return file.string(); }

  // Declared before the file path, which is built from it; members are initialised in this order.
  const testing_support::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "pools.json";
  std::string error;
};

TEST_F(PoolCatalogTest, ShippedPoolsFileNamesOnlyRegisteredTemplates) {
  platform::World world;
  // The templates have to be registered before the load, because the lookup passed to it asks this
  // scene.
  game::PoolTemplates::Register(world.scene());
  const auto catalog = PoolCatalog::Load(
      std::filesystem::path(LANEHOLD_DATA_DIR) / "pools.json",
      [&world](std::string_view name) { return world.scene().HasTemplate(name); }, &error);
  ASSERT_TRUE(catalog) << error;
  ASSERT_EQ(catalog->coinPools.size(), 1u);
  EXPECT_GT(catalog->coinPools[0].size, 0);
  // Every particle tag has effects, so no hit goes unseen.
  ASSERT_EQ(catalog->particlePools.size(), game::ParticlePool::EnumValues.size());
  for (const auto& pool : catalog->particlePools) EXPECT_GT(pool.initialSize, 0);
}

TEST_F(PoolCatalogTest, ReadsTagsByNameOrNumberAndEveryField) {
  const auto catalog = LoadDocument(ValidDocument());
  ASSERT_TRUE(catalog) << error;
  EXPECT_EQ(catalog->coinPools[0].tag, PoolTag::Coin);
  EXPECT_EQ(catalog->coinPools[0].coinTemplate, "Coin");
  EXPECT_EQ(catalog->coinPools[0].size, 5);
  EXPECT_EQ(catalog->pools[0].templateName, "Crate");
  EXPECT_EQ(catalog->pools[0].size, 3);
  EXPECT_EQ(catalog->particlePools[0].tag, ParticleTag::Puff);
  // Written as the number 7 in the document.
  EXPECT_EQ(catalog->particlePools[1].tag, ParticleTag::Glitch);
  EXPECT_EQ(catalog->particlePools[1].templateName, "Particle_Sparks");
  EXPECT_EQ(catalog->particlePools[1].initialSize, 1);
  // Money spawner tags are free text, not values of an enum, so any name that is not empty will
  // do.
  EXPECT_EQ(catalog->moneySpawnerPools[0].tag, "Bill");
  EXPECT_EQ(catalog->moneySpawnerPools[0].templateName, "Note");
  EXPECT_EQ(catalog->moneySpawnerPools[0].size, 4);
}

struct BrokenCase {
  // Becomes the last part of the test's name, so it must be unique within its suite and hold no
  // spaces.
  const char* name;
  // Gets a fresh valid document to change, so no case sees another's damage.
  std::function<void(JsonRecord&)> breakIt;
  std::string message;  // after "<file>: "
};

// Joins the loading fixture with the parameter, so each case has its own folder and error text.
class PoolCatalogBrokenTest : public PoolCatalogTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(PoolCatalogBrokenTest, NamesFileEntryAndField) {
  JsonRecord document = ValidDocument();
  GetParam().breakIt(document);
  EXPECT_FALSE(LoadDocument(document));
  // The whole text is compared. An entry goes by its number while its tag cannot be read, as in
  // "particlePools entry 1", and by its tag after that, as in "particlePools "Puff"".
  EXPECT_EQ(error, Where() + ": " + GetParam().message);
}

// Each case breaks one rule: the lists present, the shape of an entry, its tag, the kind of
// template, the size or the field names.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoolCatalogBrokenTest,
    ::testing::Values(
        BrokenCase{"MissingList", [](JsonRecord& d) { d.erase("pools"); }, "field \"pools\" is missing"},
        BrokenCase{"UnknownList", [](JsonRecord& d) { d["bulletPools"] = JsonRecord::array(); },
                   "field \"bulletPools\" is not a known field"},
        BrokenCase{"EntryNotAnObject", [](JsonRecord& d) { d["pools"][0] = 3; }, "pools entry 0 must be an object"},
        BrokenCase{"UnknownTagName", [](JsonRecord& d) { d["particlePools"][1]["tag"] = "Confetti"; },
                   "particlePools entry 1: field \"tag\" has unknown value \"Confetti\""},
        BrokenCase{"UnknownTagNumber", [](JsonRecord& d) { d["coinPools"][0]["tag"] = 1; },
                   "coinPools entry 0: field \"tag\" has unknown value 1"},
        BrokenCase{"MissingTag", [](JsonRecord& d) { d["moneySpawnerPools"][0].erase("tag"); },
                   "moneySpawnerPools entry 0: field \"tag\" is missing"},
        BrokenCase{"EmptyStringTag", [](JsonRecord& d) { d["moneySpawnerPools"][0]["tag"] = ""; },
                   "moneySpawnerPools entry 0: field \"tag\" must not be empty"},
        BrokenCase{"TagListedTwice",
                   [](JsonRecord& d) { d["particlePools"].push_back(d["particlePools"][0]); },
                   "particlePools \"Puff\" is listed twice"},
        BrokenCase{"UnknownTemplate", [](JsonRecord& d) { d["coinPools"][0]["coinTemplate"] = "Missing"; },
                   "coinPools \"Coin\": field \"coinTemplate\" names an unknown object template \"Missing\""},
        // A pool holds the kind it pools.
        BrokenCase{"ZombieInAParticlePool", [](JsonRecord& d) { d["particlePools"][0]["template"] = "Zombie_Tank"; },
                   "particlePools \"Puff\": field \"template\" must name a particle template (Particle_...), not "
                   "\"Zombie_Tank\""},
        BrokenCase{"ParticleAsACoin", [](JsonRecord& d) { d["coinPools"][0]["coinTemplate"] = "Particle_Puff"; },
                   "coinPools \"Coin\": field \"coinTemplate\" must not name a unit or particle template, not "
                   "\"Particle_Puff\""},
        BrokenCase{"NegativeSize", [](JsonRecord& d) { d["particlePools"][0]["initialSize"] = -1; },
                   "particlePools \"Puff\": field \"initialSize\" must lie between 0 and 1000 (it is -1)"},
        BrokenCase{"FractionalSize", [](JsonRecord& d) { d["pools"][0]["size"] = 2.5; },
                   "pools \"Coin\": field \"size\" must be a whole number"},
        BrokenCase{"MisspeltField", [](JsonRecord& d) { d["moneySpawnerPools"][0]["sizes"] = 1; },
                   "moneySpawnerPools \"Bill\": field \"sizes\" is not a known field"},
        BrokenCase{"ParticleSizeUnderPoolName",
                   [](JsonRecord& d) {
                     // Particle pools call their size initialSize. Here that field is missing and
                     // an unknown one is present, and the unknown one is what gets reported.
                     d["particlePools"][0].erase("initialSize");
                     d["particlePools"][0]["size"] = 2;
                   },
                   "particlePools \"Puff\": field \"size\" is not a known field"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// Every pooled object is made at start-up: these would exhaust memory before
// the first frame.
INSTANTIATE_TEST_SUITE_P(
    Limits, PoolCatalogBrokenTest,
    ::testing::Values(
        BrokenCase{"TwoBillionCoins", [](JsonRecord& d) { d["coinPools"][0]["size"] = 2000000000; },
                   "coinPools \"Coin\": field \"size\" must lie between 0 and 1000 (it is 2000000000)"},
        BrokenCase{"AMillionParticles", [](JsonRecord& d) { d["particlePools"][1]["initialSize"] = 1e6; },
                   "particlePools \"Glitch\": field \"initialSize\" must lie between 0 and 1000 (it is 1000000)"},
        BrokenCase{"PoolJustPastTheLimit", [](JsonRecord& d) { d["moneySpawnerPools"][0]["size"] = 1001; },
                   "moneySpawnerPools \"Bill\": field \"size\" must lie between 0 and 1000 (it is 1001)"},
        BrokenCase{"TooManyPools",
                   [](JsonRecord& d) {
                     // Held by reference, so the entries go into the document itself.
                     JsonRecord& pools = d["moneySpawnerPools"];
                     // The list starts with one entry, so 64 are added, Bill0 to Bill63, which
                     // makes 65: one more than allowed.
                     for (int i = 0; pools.size() < 65; ++i) {
                       // Numbered tags keep the entries distinct; a repeated tag would break
                       // another rule as well.
                       pools.push_back({{"tag", "Bill" + std::to_string(i)}, {"template", "Note"}, {"size", 1}});
                     }
                   },
                   "field \"moneySpawnerPools\" must hold at most 64 entries (it holds 65)"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST_F(PoolCatalogTest, DocumentThatIsNotAnObjectIsRefused) {
  // An empty array is valid JSON, so it gets past the parser and is refused for its shape alone.
  EXPECT_FALSE(LoadDocument(JsonRecord::array()));
  EXPECT_EQ(error, Where() + ": must hold an object with the four pool lists");
}

}  // namespace
