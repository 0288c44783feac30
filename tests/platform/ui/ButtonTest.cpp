#include "platform/ui/Button.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

using platform::Button;

class ButtonTest : public testing_support::WorldFixture {
 protected:
  Button& button = Create("Button").AddComponent<Button>();
  std::vector<std::string> calls;
};

TEST_F(ButtonTest, ClickRunsListenersInOrder) {
  button.onClick.AddListener([this] { calls.push_back("first"); });
  button.onClick.AddListener([this] { calls.push_back("second"); });
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ButtonTest, ButtonThatCannotBeClickedStaysSilent) {
  button.onClick.AddListener([this] { calls.push_back("clicked"); });

  button.SetInteractable(false);
  EXPECT_FALSE(button.Click());
  button.SetInteractable(true);

  button.SetEnabled(false);
  EXPECT_FALSE(button.Click());
  button.SetEnabled(true);

  button.gameObject().SetActive(false);
  EXPECT_FALSE(button.Click());

  EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, RemoveAllListenersThenAddListenerKeepsOnlyTheNewOne) {
  button.onClick.AddListener([this] { calls.push_back("old"); });
  button.onClick.RemoveAllListeners();
  button.onClick.AddListener([this] { calls.push_back("new"); });
  button.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
}

TEST_F(ButtonTest, ListenerThatRewiresTheButtonDoesNotCutTheClickShort) {
  button.onClick.AddListener([this] {
    calls.push_back("rewire");
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener([this] { calls.push_back("added"); });
  });
  button.onClick.AddListener([this] { calls.push_back("later"); });

  button.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"rewire", "later"}));

  calls.clear();
  button.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(ButtonTest, RemoveListenerDropsOnlyThatOne) {
  platform::EventToken token = button.onClick.AddListener([this] { calls.push_back("gone"); });
  button.onClick.AddListener([this] { calls.push_back("kept"); });
  button.onClick.RemoveListener(token);
  button.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
  EXPECT_EQ(button.onClick.ListenerCount(), 1);
}

TEST_F(ButtonTest, PressedOnlyWhileTheButtonCanBeClicked) {
  button.SetPressed(true);
  EXPECT_TRUE(button.pressed());
  button.SetInteractable(false);
  EXPECT_FALSE(button.pressed());
  button.SetPressed(true);
  EXPECT_FALSE(button.pressed());

  button.SetInteractable(true);
  button.SetPressed(true);
  button.gameObject().SetActive(false);
  EXPECT_FALSE(button.pressed());
}

}  // namespace
