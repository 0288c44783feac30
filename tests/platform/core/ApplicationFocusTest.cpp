/*
 * Feeds sequences of window and application notices to ApplicationFocus and checks the pause they
 * leave on the world, in away() and in the callback that behaviours hear. Several reasons to be
 * away can hold at once, so the end of one need not end the pause.
 */
#include "platform/core/ApplicationFocus.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/WorldFixture.h"

namespace {

using Notice = platform::ApplicationFocus::Notice;

class ApplicationFocusTest : public testing_support::WorldFixture {};

TEST_F(ApplicationFocusTest, TheWorldIsPausedWhileAnyReasonToBeAwayHolds) {
  struct Case {
    const char* name;
    std::vector<Notice> notices;
    bool paused;
  };
  // Restored leaves a lost focus standing, while FocusGained also ends Minimised without a
  // Restored. Background outlasts a gained focus and ends with Foreground.
  const std::vector<Case> cases{
      {"focus lost", {Notice::FocusLost}, true},
      {"focus back", {Notice::FocusLost, Notice::FocusGained}, false},
      {"minimised", {Notice::FocusLost, Notice::Minimised}, true},
      {"restored, then focus", {Notice::FocusLost, Notice::Minimised, Notice::Restored, Notice::FocusGained}, false},
      {"restored without focus", {Notice::FocusLost, Notice::Minimised, Notice::Restored}, true},
      {"focus with no restore", {Notice::Minimised, Notice::FocusGained}, false},
      {"background", {Notice::Background}, true},
      {"background outlasts focus", {Notice::Background, Notice::FocusLost, Notice::FocusGained}, true},
      {"foreground", {Notice::Background, Notice::Foreground}, false},
  };
  for (const Case& c : cases) {
    // The cases share the fixture's world, so its pause is reset here; the new focus object starts
    // with no reasons held.
    world.SetPaused(false);
    platform::ApplicationFocus focus;
    for (const Notice notice : c.notices) focus.Notify(notice, world);
    EXPECT_EQ(world.paused(), c.paused) << c.name;
    EXPECT_EQ(focus.away(), c.paused) << c.name;
  }
}

TEST_F(ApplicationFocusTest, BehavioursHearOnePauseAndOneResume) {
  struct Listener : platform::Behaviour {
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
  };
  auto& listener = Create().AddComponent<Listener>();
  platform::ApplicationFocus focus;
  for (const Notice notice : {Notice::FocusLost, Notice::Minimised, Notice::Restored, Notice::FocusGained}) {
    focus.Notify(notice, world);
  }
  // Four notices make two changes: FocusLost pauses, Minimised and Restored alter nothing while
  // focus is away, and FocusGained resumes.
  EXPECT_EQ(listener.heard, (std::vector<bool>{true, false}));
}

}  // namespace
