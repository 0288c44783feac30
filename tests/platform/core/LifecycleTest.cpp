/*
 * Checks when and in what order a scene calls the hooks of its behaviours, from waking to
 * destruction, along with templates, scene loads, pause and quit, the clock and fixed steps. Most
 * tests attach Journal behaviours that write into one vector held by the fixture, step the world
 * with Frames, then compare the whole journal, so a missing, extra or misplaced call fails alike.
 * Tests that care about a later phase clear the journal once setup is done. Behaviours that must
 * record more than call order are declared inside the test that uses them.
 */
#include <string>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using platform::Behaviour;
using platform::GameObject;

// Writes every lifecycle call into a shared journal as "name:Hook".
class Journal : public Behaviour {
 public:
  // Several behaviours can share one vector, which lets a test see the order of calls between
  // objects as well as within one.
  Journal(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal_.push_back(label_ + ":" + hook); }
  std::vector<std::string>& journal_;
  std::string label_;
};

class LifecycleTest : public testing_support::WorldFixture {
 protected:
  std::vector<std::string> journal;
};

TEST_F(LifecycleTest, AddingToActiveObjectAwakesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
  GameObject& object = Create("a");
  object.AddComponent<Journal>(journal, "a");
  // Outside a build scope the waking happens inside AddComponent itself, so both entries exist
  // before any frame has run.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));

  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilTheWholeHierarchyIsAssembled) {
  {
    // Waking is held back while this scope lives and released by its destructor at the closing
    // brace, so the inner block has to end before the second check.
    platform::Scene::BuildScope scope(scene());
    GameObject& parent = Create("parent");
    parent.AddComponent<Journal>(journal, "parent");
    GameObject& child = scene().CreateObject("child", &parent.transform());
    child.AddComponent<Journal>(journal, "child");
    EXPECT_TRUE(journal.empty());
  }
  // Each object gets both of its hooks before the next one wakes; it is not every Awake first and
  // then every OnEnable.
  EXPECT_EQ(journal, (std::vector<std::string>{"parent:Awake", "parent:OnEnable", "child:Awake", "child:OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectIsNotAwokenUntilFirstActivated) {
  GameObject& object = Create("a");
  // Must come before AddComponent, since adding to an active object would wake the behaviour at
  // once.
  object.SetActive(false);
  object.AddComponent<Journal>(journal, "a");
  Frames(2);
  EXPECT_TRUE(journal.empty());

  object.SetActive(true);
  // The two frames spent inactive leave no backlog: one frame after activation brings one Start
  // and one Update.
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenParentFirstAndReactivationEnablesThem) {
  GameObject& parent = Create("parent");
  GameObject& child = scene().CreateObject("child", &parent.transform());
  parent.AddComponent<Journal>(journal, "parent");
  child.AddComponent<Journal>(journal, "child");
  // Drops the Awake and OnEnable entries of the setup, so that only the effects of SetActive are
  // compared.
  journal.clear();

  parent.SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"parent:OnDisable", "child:OnDisable"}));
  // The child's own flag is untouched and only the state that depends on its ancestors turns
  // false, which is why it comes back with the parent.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());

  journal.clear();
  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"parent:OnEnable", "child:OnEnable"}));
}

TEST_F(LifecycleTest, AnInactiveChildStaysOutOfTheCascade) {
  GameObject& parent = Create("parent");
  GameObject& child = scene().CreateObject("child", &parent.transform());
  child.AddComponent<Journal>(journal, "child");
  child.SetActive(false);
  // Clears the OnDisable that switching off the child has just added. From here on the child is
  // inactive in the hierarchy whatever the parent does, so neither change reaches it.
  journal.clear();

  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNotEnabledNorUpdated) {
  GameObject& object = Create("a");
  {
    // The scope gives SetEnabled(false) time to take effect; without it OnEnable would already
    // have run inside AddComponent.
    platform::Scene::BuildScope scope(scene());
    object.AddComponent<Journal>(journal, "a").SetEnabled(false);
  }
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndSkipsLaterUpdates) {
  GameObject& object = Create("a");
  object.AddComponent<Journal>(journal, "a");
  const platform::ObjectHandle handle = object.handle();
  Frames(1);
  journal.clear();

  scene().Destroy(object);
  // The object can still be reached by its handle right after Destroy; it goes only when the next
  // frame has run.
  EXPECT_NE(scene().Resolve(handle), nullptr);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(scene().Resolve(handle), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
  GameObject& parent = Create("parent");
  GameObject& child = scene().CreateObject("child", &parent.transform());
  child.AddComponent<Journal>(journal, "child");
  // Taken while the child is alive, because the reference to it may not be used once the frame has
  // destroyed it.
  const platform::ObjectHandle childHandle = child.handle();
  journal.clear();

  scene().Destroy(parent);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"child:OnDisable", "child:OnDestroy"}));
  EXPECT_EQ(scene().Resolve(childHandle), nullptr);
  EXPECT_EQ(scene().ObjectCount(), 0);
}

TEST_F(LifecycleTest, HandleOfAReusedSlotDoesNotResolveToTheNewObject) {
  GameObject& first = Create("first");
  const platform::ObjectHandle old = first.handle();
  scene().Destroy(first);
  Frames(1);
  GameObject& second = Create("second");
  // Proves that the slot really was reused. Otherwise the next check could pass just because the
  // slot was empty, without showing that an equal index is not enough to resolve.
  EXPECT_EQ(second.handle().index, old.index);
  EXPECT_EQ(scene().Resolve(old), nullptr);
  EXPECT_EQ(scene().Resolve(second.handle()), &second);
}

TEST_F(LifecycleTest, TemplatesBuildTheirObjectBeforeAwake) {
  // The value copied in Awake tells three cases apart: -1 if Awake never ran, 0 if it ran before
  // the template had finished, and 7 if it ran afterwards.
  struct Probe : Behaviour {
    int valueSeenInAwake = -1;
    int value = 0;
    void Awake() override { valueSeenInAwake = value; }
  };
  scene().RegisterTemplate("probe", [](GameObject& root) { root.AddComponent<Probe>().value = 7; });

  GameObject* made = scene().Instantiate("probe", {1, 2, 3});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetComponent<Probe>()->valueSeenInAwake, 7);
  EXPECT_EQ(made->transform().position(), platform::Vector3(1, 2, 3));

  // An unknown name gives null and a logged error, so callers have to check the result.
  EXPECT_EQ(scene().Instantiate("missing"), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "No object template named missing"));
}

TEST_F(LifecycleTest, SceneLoadKeepsObjectsMarkedToSurvive) {
  world.RegisterScene(0, [](platform::Scene& s) { s.CreateObject("level"); });
  world.RegisterScene(1, [](platform::Scene& s) { s.CreateObject("other level"); });
  ASSERT_TRUE(world.LoadScene(0));
  GameObject& keeper = Create("keeper");
  // Scene 0 is already loaded when the keeper is made, so without this mark it would be expected
  // to go the way of "level" in the next load.
  scene().DontDestroyOnLoad(keeper);

  ASSERT_TRUE(world.LoadScene(1));
  EXPECT_EQ(scene().Find("level"), nullptr);
  EXPECT_NE(scene().Find("other level"), nullptr);
  EXPECT_NE(scene().Find("keeper"), nullptr);
  EXPECT_EQ(world.sceneIndex(), 1);

  EXPECT_FALSE(world.LoadScene(9));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Scene 9 is not registered"));
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryAwokenBehaviour) {
  struct AppListener : Behaviour {
    std::vector<std::string> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
  };
  auto& listener = Create().AddComponent<AppListener>();
  world.SetPaused(true);
  // Repeating the current state sends nothing: three SetPaused calls yield one pause and one
  // resume.
  world.SetPaused(true);
  world.SetPaused(false);
  world.Quit();
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"pause", "resume", "quit"}));
}

TEST_F(LifecycleTest, TimeFollowsTheFixedClockAndTimeScale) {
  // Sixty frames add up to one second, so each frame lasts 1/60 s.
  Frames(60);
  EXPECT_NEAR(platform::Time::time(), 1.0f, 1e-4f);
  EXPECT_EQ(platform::Time::frameCount(), 60);

  // At half scale the next 60 frames add 0.5 s of scaled time, 1.0 + 0.5 = 1.5, while unscaled
  // time runs on to 2.0. The frame delta is halved in the same way.
  platform::Time::SetTimeScale(0.5f);
  Frames(60);
  EXPECT_NEAR(platform::Time::time(), 1.5f, 1e-4f);
  EXPECT_NEAR(platform::Time::unscaledTime(), 2.0f, 1e-4f);
  EXPECT_NEAR(platform::Time::deltaTime(), 0.5f / 60.0f, 1e-6f);
}

TEST_F(LifecycleTest, FixedStepsRunFiftyTimesASecond) {
  struct Counter : Behaviour {
    int fixed = 0;
    void FixedUpdate() override {
      ++fixed;
      // Inside a fixed step deltaTime reads as the step length of 0.02, not as the frame's 1/60.
      EXPECT_FLOAT_EQ(platform::Time::deltaTime(), 0.02f);
    }
  };
  auto& counter = Create().AddComponent<Counter>();
  // One second holds 1 / 0.02 = 50 fixed steps, fewer than the 60 frames, so some frames run no
  // fixed step at all.
  Frames(60);
  EXPECT_EQ(counter.fixed, 50);
}

}  // namespace
