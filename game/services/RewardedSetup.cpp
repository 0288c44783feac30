/*
 * Builds the scene side of the rewarded videos and wires its parts to one another by plain
 * pointers and references, keeping no state of its own. Build runs from the sponsor card through
 * the managers to the battle page, where the token count and the double-income manager are
 * components of one shared object. Button makes the two-faced offer used here for double income;
 * it returns the component so that a caller can subscribe to OnAdWatched and reach the faces.
 * Because the parts refer to one another without owning, they must live equally long.
 */
#include "game/services/RewardedSetup.h"

#include "game/services/DoubleIncomeManager.h"
#include "game/services/SkipItManager.h"
#include "game/presentation/MenuUi.h"
#include "game/services/AdsManager.h"
#include "game/services/Corvane.h"
#include "game/services/RewardedAdsButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/SponsorCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using platform::GameObject;

constexpr platform::Color kGold{0.98f, 0.80f, 0.20f};
constexpr platform::Color kPurple{0.45f, 0.30f, 0.75f};
// Above every page, the loading cover included: a playing video is all
// the player sees.
constexpr int kSponsorCardOrder = 100;

// The whole-window card, its own canvas, hidden until a view opens.
void BuildSponsorCard(MenuUi& ui) {
  GameObject& root = ui.scene.CreateObject("Sponsor Card");
  root.AddComponent<platform::Canvas>().sortingOrder = kSponsorCardOrder;
  ui.Panel(root, {0, 0}, {1, 1});
  GameObject& page = ui.Object("Sponsor Card Page", root);
  page.AddComponent<platform::Image>().color = {0.10f, 0.12f, 0.20f};
  ui.Label("Sponsor Card Heading", page, {0.5f, 0.5f}, {0, 560}, {1000, 80}, "A word from our sponsor", 56);
  auto& badge = ui.Box("Sponsor Card Badge", page, {0.5f, 0.5f}, {0, 200}, {360, 360}).AddComponent<platform::Image>();
  badge.sprite = platform::sprites::kCoin;
  badge.color = kGold;
  // The badge is only a picture and takes no pointer hits; the skip button is the one control on
  // the card.
  badge.raycastTarget = false;
  ui.Label("Sponsor Card Name", page, {0.5f, 0.5f}, {0, -60}, {1000, 110}, "Bolt & Barrow", 96).color = kGold;
  ui.Label("Sponsor Card Line", page, {0.5f, 0.5f}, {0, -170}, {1000, 70}, "Barricade bolts since 2031", 48);
  auto& card = root.AddComponent<platform::SponsorCard>();
  card.card = &page;
  // Starts empty, so no stale number shows before the card writes its first countdown.
  card.countdownText = &ui.Label("Sponsor Card Countdown", page, {0.5f, 0.5f}, {0, -360}, {800, 90}, "", 64);
  platform::Button& skip =
      ui.Button("Sponsor Card Skip", page, {0.5f, 0.5f}, {0, -560}, {560, 140}, "SKIP (NO REWARD)", {0.35f, 0.36f, 0.40f});
  // The capture refers to the component itself, not to the local name, so it stays valid after
  // this function returns for as long as the root object keeps the card.
  skip.onClick.AddListener([&card] { card.Skip(); });
}

void BuildManagers(GameObject& ads) {
  auto& rewarded = ads.AddComponent<RewardedManager>();
  // After the rewarded manager, which must hear the provider start.
  ads.AddComponent<AdsManager>().rewardedManager = &rewarded;
  ads.AddComponent<Corvane>();
}

// The token count in the battle page's corner.
void BuildSkipTokens(MenuUi& ui, GameObject& battlePage, GameObject& rewards) {
  // The anchor is the page's top right corner, so both offsets are negative to bring the box
  // inwards.
  GameObject& box = ui.Box("Skip Tokens", battlePage, {1.0f, 1.0f}, {-170, -280}, {260, 110});
  auto& back = box.AddComponent<platform::Image>();
  back.color = {0.16f, 0.18f, 0.24f, 0.92f};
  back.sprite = platform::sprites::kRounded;
  back.raycastTarget = false;
  ui.Label("Skip Tokens Title", box, {0.5f, 0.5f}, {-40, 0}, {160, 60}, "TOKENS", 36);
  auto& tokens = rewards.AddComponent<SkipItManager>();
  // Taken about their centres, the title spans -120 to 40 and the count 40 to 120, so they meet
  // without overlapping. The pointer is set after the component is added, which is why UpdateUI
  // has to accept a null text.
  tokens.amountText = &ui.Label("Skip Tokens Count", box, {0.5f, 0.5f}, {80, 0}, {80, 80}, "0", 56);
  tokens.amountText->color = kGold;
}

// The double-income offer and, in its place while a period runs, the countdown.
void BuildDoubleIncome(MenuUi& ui, GameObject& battlePage, GameObject& rewards) {
  // Made before the button, because the button's listener below captures the manager.
  auto& manager = rewards.AddComponent<DoubleIncomeManager>();
  RewardedAdsButton& offer = RewardedSetup::Button(ui, battlePage, "Double Income", {0.5f, 1.0f}, {0, -420},
                                                   {640, 150}, "2x COINS (AD)", "2x COINS (TOKEN)", kPurple,
                                                   RewardedManager::RewardType::DoubleIncome);
  // The length sits inside the key, under its caption.
  for (GameObject* face : {offer.adButton, offer.skipItButton}) {
    // Both faces move by the same 22, otherwise the caption would jump when the button switches
    // between video and token.
    face->GetComponent<platform::RectTransform>()->anchoredPosition = {0, 22};
  }
  manager.amountOfTimeText =
      &ui.Label("Double Income Length", offer.gameObject(), {0.5f, 0.0f}, {0, 30}, {300, 44}, "", 36);
  // Both live exactly as long as the scene.
  offer.OnAdWatched.Subscribe([&manager] { manager.StartDoubleIncome(); });
  // The listener above covers a spent token only; a reward earned by video is announced through
  // the rewarded manager's events.
  manager.doubleIncomeButton = &offer.gameObject();

  // Anchor, offset and size repeat the button's, so a change to one needs the same change in the
  // other.
  GameObject& holder = ui.Box("Double Income Timer", battlePage, {0.5f, 1.0f}, {0, -420}, {640, 150});
  auto& back = holder.AddComponent<platform::Image>();
  back.color = {0.16f, 0.18f, 0.24f, 0.92f};
  back.sprite = platform::sprites::kRounded;
  back.raycastTarget = false;
  ui.Label("Double Income Timer Title", holder, {0.5f, 0.5f}, {-130, 0}, {320, 80}, "2x COINS", 52).color = kGold;
  // About their centres the title spans -290 to 30 and this text 40 to 300, inside the holder's
  // half width of 320.
  manager.timerText = &ui.Label("Double Income Timer Text", holder, {0.5f, 0.5f}, {170, 0}, {260, 80}, "", 52);
  manager.DoubleIncomeTimerHolder = &holder;
  // Hidden last, once its labels exist and the manager holds its pointers, so the page opens on
  // the offer.
  holder.SetActive(false);
}

}  // namespace

void RewardedSetup::Build(MenuUi& ui, GameObject& battlePage) {
  // First, so the card is the installed provider before the managers start.
  BuildSponsorCard(ui);
  // An object apart from the rewards one below: the rewarded manager is kept across scene loads,
  // and the token count must not be.
  BuildManagers(ui.scene.CreateObject("AdsManager"));
  // Not kept across scene loads: the count is read again on every load.
  GameObject& rewards = ui.scene.CreateObject("Rewards");
  BuildSkipTokens(ui, battlePage, rewards);
  BuildDoubleIncome(ui, battlePage, rewards);
}

// Both faces are made at the button's full size, one over the other, and RewardedAdsButton decides
// which shows. The name is the stem for the children: "Double Income" gives "Double Income Ad
// Face" and "Double Income Token Face".
RewardedAdsButton& RewardedSetup::Button(MenuUi& ui, GameObject& parent, const std::string& name,
                                         platform::Vector2 anchor, platform::Vector2 position, platform::Vector2 size,
                                         const std::string& adCaption, const std::string& tokenCaption,
                                         platform::Color colour, RewardedManager::RewardType reward) {
  platform::Button& button = ui.BareButton(name, parent, anchor, position, size, colour);
  GameObject& object = button.gameObject();
  // Added to the object that already carries the button, since the component looks for it there
  // when it wakes.
  auto& rewarded = object.AddComponent<RewardedAdsButton>();
  rewarded.rewardType = reward;
  rewarded.adButton = &ui.Label(name + " Ad Face", object, {0.5f, 0.5f}, {0, 0}, size, adCaption, 56).gameObject();
  platform::Text& token = ui.Label(name + " Token Face", object, {0.5f, 0.5f}, {0, 0}, size, tokenCaption, 56);
  token.color = kGold;
  rewarded.skipItButton = &token.gameObject();
  return rewarded;
}

}  // namespace game
