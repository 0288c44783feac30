/*
 * Builds the start-up scene in code: one canvas with the terms, privacy and policy pages, then the
 * objects for the other managers and the loader. Every page starts hidden and is made by the same
 * helper, which returns the inner panel; the page itself is the panel's parent. Buttons act on
 * PrivacyManager or hide their own page, and PrivacyManager is handed the terms and privacy pages
 * to work with.
 */
#include "game/services/ConsentScene.h"

#include "game/presentation/MenuUi.h"
#include "game/services/ContextScreenManager.h"
#include "game/services/LoadingScenes.h"
#include "game/services/OpenPrivacy.h"
#include "game/services/PrivacyManager.h"
#include "game/services/RemoteConfigManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using platform::GameObject;

constexpr platform::Color kPanel{0.13f, 0.15f, 0.20f, 1.0f};
// Worn by the two Back buttons; the Accept button uses kAnswer.
constexpr platform::Color kAccept{0.20f, 0.62f, 0.32f, 1.0f};
// Both answers wear the same colour and size: neither is the easy one.
constexpr platform::Color kAnswer{0.27f, 0.33f, 0.46f, 1.0f};
constexpr platform::Color kLink{0.25f, 0.40f, 0.70f, 1.0f};

// Prose: the label wraps it to the panel's width, so only paragraphs are
// broken by hand and no line is left with a lone word.
constexpr const char* kTermsText =
    "We use your device's public address once, to learn whether privacy law asks us to ask you first. "
    "With your agreement the game sends anonymous play statistics and may show rewarded videos you "
    "choose to watch.\n\n"
    "Accept to agree to the terms of use and our privacy policy, or Decline to play with nothing sent. "
    "Settings lets you change it.";

constexpr const char* kPrivacyText =
    "Lanehold keeps your progress on this device. It sends nothing before you have agreed, and only "
    "anonymous play statistics after that. The full policy is on our web page.";

// The sentence about declined videos rests on AdsManager passing the consent status to the video
// provider, so the two have to change together.
constexpr const char* kPolicyText =
    "What we keep: your progress and settings, on this device only.\n\n"
    "What we send, if you agreed: anonymous play statistics (levels, waves, videos watched), with no "
    "name, account or contact details.\n\n"
    "If you declined: nothing at all, and the videos you choose to watch are not chosen for you. "
    "Change your answer at any time under Settings, Privacy.";

// A page over the whole screen: a dim backdrop that takes every press, so
// nothing under it can be played, and a panel in the middle.
GameObject& Page(MenuUi& ui, GameObject& canvas, const char* name, const char* title, const char* text) {
  // The returned panel is what callers add buttons to. To show or hide the whole page they must go
  // through the panel's parent, since switching off the panel alone would leave the backdrop
  // taking presses.
  GameObject& page = ui.Object(name, canvas);
  page.AddComponent<platform::Image>().color = {0.0f, 0.0f, 0.0f, 0.75f};
  GameObject& panel = ui.Box("Panel", page, {0.5f, 0.5f}, {0, 0}, {960, 1240});
  auto& panelImage = panel.AddComponent<platform::Image>();
  panelImage.color = kPanel;
  panelImage.sprite = platform::sprites::kRounded;
  ui.Label("Title", panel, {0.5f, 1.0f}, {0, -110}, {880, 110}, title, 72);
  ui.Label("Text", panel, {0.5f, 0.5f}, {0, 230}, {880, 420}, text, 40);
  // Hidden until something activates it, so building the scene does not by itself put a question
  // on the screen.
  page.SetActive(false);
  return panel;
}

}  // namespace

void ConsentScene::Register(platform::World& world, int gameSceneIndex) {
  // The index is captured by value because the builder can run long after Register has returned.
  world.RegisterScene(kIndex, [gameSceneIndex](platform::Scene& scene) { Build(scene, gameSceneIndex); });
}

void ConsentScene::Build(platform::Scene& scene, int gameSceneIndex) {
  // The scope holds Awake back while the scene is put together, so fields assigned after
  // AddComponent, such as firstLaunchOption and gameSceneIndex, are already set when the
  // components wake.
  platform::Scene::BuildScope scope(scene);
  MenuUi ui{scene};

  GameObject& canvas = scene.CreateObject("Privacy Canvas");
  canvas.AddComponent<platform::Canvas>().sortingOrder = kSortingOrder;
  ui.Panel(canvas, {0, 0}, {1, 1});
  auto& privacy = canvas.AddComponent<PrivacyManager>();

  GameObject& terms = Page(ui, canvas, "Terms Page", "Terms and Privacy", kTermsText);
  // The two answers sit 400 apart and are 360 wide, which leaves a gap of 40 between them.
  platform::Button& decline =
      ui.Button("Decline", terms, {0.5f, 0.0f}, {-200, 160}, {360, 150}, "Decline", kAnswer);
  // The captured reference stays good because the button is a descendant of the canvas that holds
  // the PrivacyManager.
  decline.onClick.AddListener([&privacy] { privacy.Decline(); });
  platform::Button& accept = ui.Button("Accept", terms, {0.5f, 0.0f}, {200, 160}, {360, 150}, "Accept", kAnswer);
  accept.onClick.AddListener([&privacy] { privacy.Accept(); });
  platform::Button& readMore =
      ui.Button("Privacy Policy Link", terms, {0.5f, 0.0f}, {0, 340}, {600, 120}, "Privacy policy", kLink);
  readMore.onClick.AddListener([&privacy] { privacy.OpenPrivacy(); });
  // The parent is the full page with its backdrop; terms itself is only the panel.
  privacy.firstLaunchOption = &terms.transform().parent()->gameObject();

  GameObject& policy = Page(ui, canvas, "Privacy Page", "Privacy", kPrivacyText);
  auto& open = ui.Button("Open Policy", policy, {0.5f, 0.0f}, {0, 340}, {600, 120}, "Read the policy", kLink)
                   .gameObject()
                   .AddComponent<OpenPrivacy>();
  platform::Button& back = ui.Button("Back", policy, {0.5f, 0.0f}, {0, 160}, {600, 150}, "Back", kAccept);
  GameObject& policyPage = policy.transform().parent()->gameObject();
  // Hides this page alone, so a terms page that was open beneath it is still there to be answered.
  back.onClick.AddListener([&policyPage] { policyPage.SetActive(false); });
  // GdprConsent also opens this page from the game's privacy button when it has no menu of its
  // own.
  privacy.privacyOption = &policyPage;

  // The policy itself, for a build with no policy address to open; over
  // the privacy page, as it was built after it.
  GameObject& fullPolicy = Page(ui, canvas, "Policy Page", "Privacy policy", kPolicyText);
  platform::Button& done = ui.Button("Policy Back", fullPolicy, {0.5f, 0.0f}, {0, 160}, {600, 150}, "Back", kAccept);
  GameObject& fullPolicyPage = fullPolicy.transform().parent()->gameObject();
  done.onClick.AddListener([&fullPolicyPage] { fullPolicyPage.SetActive(false); });
  open.policyPage = &fullPolicyPage;

  scene.CreateObject("ContextScreenManager").AddComponent<ContextScreenManager>();
  scene.CreateObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
  scene.CreateObject("LoadingScenes").AddComponent<LoadingScenes>().gameSceneIndex = gameSceneIndex;
}

}  // namespace game
