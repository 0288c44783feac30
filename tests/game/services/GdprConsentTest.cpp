/*
 * Checks when the privacy options button is shown and what it opens. Build makes a visible button,
 * a hidden page and the consent component that ties them together; the tests then write the stored
 * answer and the requirement flag, run frames and look at the button. The component reacts to the
 * store while running, so an answer may arrive after the start.
 */
#include "game/services/GdprConsent.h"

#include <gtest/gtest.h>

#include "game/economy/SaveKeys.h"
#include "platform/ui/Button.h"
#include "support/WorldFixture.h"

namespace {

using game::GdprConsent;
using game::SaveKeys;

class GdprConsentTest : public testing_support::WorldFixture {
 protected:
  GdprConsent& Build() {
    platform::Button& button = Create("Privacy Options").AddComponent<platform::Button>();
    menu = &Create("Privacy Page");
    menu->SetActive(false);
    auto& consent = Create("Managers").AddComponent<GdprConsent>();
    consent.privacyButton = &button;
    consent.privacyMenu = menu;
    return consent;
  }
  bool ButtonShown() { return GdprConsent::Instance->privacyButton->gameObject().activeSelf(); }

  platform::GameObject* menu = nullptr;
};

TEST_F(GdprConsentTest, TheButtonShowsOnceSettledAndOnlyWhenTheStoreAsksForIt) {
  struct Case {
    const char* name;
    bool stored;
    int required;  // -1: absent
    bool shown;
  };
  const Case cases[] = {
      {"required", true, 1, true},
      {"not required", true, 0, false},
      {"absent", true, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.SetInt(SaveKeys::consentKey, 1);
    if (c.required >= 0) store.SetInt(SaveKeys::privacyOptionRequiredKey, c.required);
    Build();
    Frames(3);
    EXPECT_EQ(ButtonShown(), c.shown);
    // Both resets are needed between cases: without clearing the store, the absent case would
    // still find the 0 written by the one before it.
    scene().DestroyAll();
    store.DeleteAll();
  }
}

TEST_F(GdprConsentTest, TheButtonWaitsForTheAnswerAndOpensThePrivacyPage) {
  store.SetInt(SaveKeys::privacyOptionRequiredKey, 1);
  GdprConsent& consent = Build();
  Frames(5);
  EXPECT_TRUE(ButtonShown()) << "untouched until the question is settled";
  // Hidden by hand so that its return can only come from the component once the answer is stored.
  consent.privacyButton->gameObject().SetActive(false);
  Frames(5);
  EXPECT_FALSE(ButtonShown());
  store.SetInt(SaveKeys::consentKey, 1);
  Frames(2);
  ASSERT_TRUE(ButtonShown());
  consent.privacyButton->onClick.Invoke();
  EXPECT_TRUE(menu->activeSelf());
}

}  // namespace
