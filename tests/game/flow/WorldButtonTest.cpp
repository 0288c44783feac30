/*
 * Checks that tapping a world button stores its object's position in the shared clickedPosition
 * before the click listener runs, so the listener can already read where the tap happened.
 */
#include "game/flow/WorldButton.h"

#include "platform/core/GameObject.h"
#include "support/WorldFixture.h"

namespace {

class WorldButtonTest : public testing_support::WorldFixture {};

TEST_F(WorldButtonTest, ATapNotesWhereTheButtonStandsThenCallsItsListeners) {
  platform::GameObject& object = Create("Sign");
  object.transform().SetPosition({3.0f, 0.0f, 7.0f});
  auto& button = object.AddComponent<game::WorldButton>();
  platform::Vector3 seen;
  button.SetOnClick([&seen] { seen = game::WorldButton::clickedPosition; });
  button.OnTap();
  EXPECT_EQ(seen, (platform::Vector3{3.0f, 0.0f, 7.0f}));
}

}  // namespace
