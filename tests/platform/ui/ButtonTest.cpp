/*
 * Tests a button's click delivery, its pressed state and the colour it shows in each state. The
 * fixture gives each test a fresh button and a list of strings; listeners append their name to
 * that list, so one comparison checks which of them ran and in what order. The look tests feed a
 * base colour through Look and compare the result with the button's colour settings.
 */
#include "platform/ui/Button.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

using platform::Button;

// Compares channel by channel, with room for rounding; the text names the failing case, since the
// line number would be the same for all of them.
void ExpectColorNear(platform::Color actual, platform::Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-3f) << what;
}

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
  // Each obstacle is lifted before the next one is set, so every refused click has a single cause.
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
    // Clears the list while a click is going through it. The click under way still reaches
    // "later", and the listener added here waits for the next click.
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener([this] { calls.push_back("added"); });
  });
  button.onClick.AddListener([this] { calls.push_back("later"); });

  button.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"rewire", "later"}));

  calls.clear();
  // The first click removed both original listeners, so only the added one answers.
  button.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(ButtonTest, RemoveListenerDropsOnlyThatOne) {
  // The token identifies this one registration for its later removal.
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
  // A press is refused while the button is disabled, not just hidden from an earlier one.
  button.SetPressed(true);
  EXPECT_FALSE(button.pressed());

  button.SetInteractable(true);
  button.SetPressed(true);
  button.gameObject().SetActive(false);
  EXPECT_FALSE(button.pressed());
}

TEST_F(ButtonTest, LookFollowsTheButtonsState) {
  const platform::Color green{0.2f, 0.7f, 0.3f, 1.0f};
  // The grey is the green's luminance: 0.2126 * 0.2 + 0.7152 * 0.7 + 0.0722 * 0.3 = 0.5648.
  const platform::Color greyOfGreen{0.5648f, 0.5648f, 0.5648f, 1.0f};  // as bright as the green
  button.colors.disabledSaturation = 0.0f;
  const struct {
    const char* state;
    bool interactable;
    bool pressed;
    platform::Color look;
  } cases[] = {
      {"normal", true, false, green},
      {"pressed", true, true, green * button.colors.pressed},
      {"disabled", false, false, greyOfGreen * button.colors.disabled},
  };
  for (const auto& c : cases) {
    // Interactable goes first, because a press does not take on a button that cannot be clicked.
    button.SetInteractable(c.interactable);
    button.SetPressed(c.pressed);
    ExpectColorNear(button.Look(green), c.look, c.state);
  }
}

TEST_F(ButtonTest, DisabledLookIsFadedAndKeepsTheChosenShareOfColour) {
  const platform::Color gold{0.98f, 0.8f, 0.2f, 1.0f};
  // A white tint leaves the colour unchanged, so what follows shows the effect of saturation
  // alone.
  button.colors.disabled = platform::Color::white();
  button.SetInteractable(false);

  button.colors.disabledSaturation = 1.0f;
  ExpectColorNear(button.Look(gold), gold, "full colour");
  button.colors.disabledSaturation = 0.5f;
  const platform::Color half = button.Look(gold);
  EXPECT_GT(half.r, half.g);
  EXPECT_GT(half.g, half.b);
  // Gold spans 0.78 from red to blue. Half saturation should leave about 0.39, just under the
  // limit of 0.398.
  EXPECT_LT(half.r - half.b, (gold.r - gold.b) * 0.51f);

  // The default look: mostly grey and see-through, whatever the colour.
  button.colors = {};
  const platform::Color faded = button.Look(gold);
  EXPECT_LT(faded.a, 0.75f);
  // A quarter of gold's spread is 0.195, so the default look has to lose more than three quarters
  // of its colour.
  EXPECT_LT(faded.r - faded.b, (gold.r - gold.b) * 0.25f);
}

}  // namespace
