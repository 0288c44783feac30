/*
 * Checks that a toggle flips on a click, reports real changes to its listener and refuses clicks
 * while it cannot be used. The fixture's toggle starts off, and its reports are recorded in order.
 */
#include "platform/ui/Toggle.h"

#include <vector>

#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

using platform::Toggle;

class ToggleTest : public testing_support::WorldFixture {
 protected:
  ToggleTest() {
    toggle.onValueChanged.AddListener([this](bool isOn) { reported.push_back(isOn); });
  }

  Toggle& toggle = Create("Toggle").AddComponent<Toggle>();
  std::vector<bool> reported;
};

TEST_F(ToggleTest, ClickFlipsAndReportsTheNewState) {
  EXPECT_TRUE(toggle.Click());
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(toggle.Click());
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, ReportsOnlyChanges) {
  // Already off, so this is no change and adds no report.
  toggle.SetIsOn(false);
  toggle.SetIsOn(true);
  toggle.SetIsOn(true);
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(reported, (std::vector<bool>{true}));
}

TEST_F(ToggleTest, ToggleThatCannotBeClickedKeepsItsState) {
  toggle.SetInteractable(false);
  EXPECT_FALSE(toggle.Click());
  // Made interactable again so that the second refusal comes from the inactive object alone.
  toggle.SetInteractable(true);
  toggle.gameObject().SetActive(false);
  EXPECT_FALSE(toggle.Click());
  EXPECT_FALSE(toggle.isOn());
  EXPECT_TRUE(reported.empty());
}

}  // namespace
