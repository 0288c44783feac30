/*
 * Finds faults in how a scene's labels are laid out on the current screen. VisibleLabels walks the
 * interface in drawing order, turns measured text into boxes in screen pixels, and drops labels
 * that are off the screen or hidden by a later backdrop. Check then tests what is left against the
 * screen, the panel behind it, the smallest size and the other labels, and returns one line of
 * text per fault. The caller's measure gives the text's extent in the label's own units.
 */
#include "platform/ui/LayoutAudit.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasOrder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Half a pixel of anti-aliasing either way is not a fault.
constexpr float kSlack = 1.0f;
// A backdrop this opaque hides what is drawn before it.
constexpr float kCoveringAlpha = 0.7f;
// Faint labels (a greyed, fading or hidden one) are not read.
constexpr float kReadableAlpha = 0.05f;

// Null both when the component is missing and when it is switched off, so callers need one test.
template <typename T>
const T* Enabled(const GameObject& object) {
  const T* component = object.GetComponent<T>();
  return component && component->isActiveAndEnabled() ? component : nullptr;
}

// The plain shapes panels and keys are made of; coins, icons and rings
// are pictures, which neither hold labels nor hide them.
bool IsBackdrop(const Image& image) {
  return image.sprite.empty() || image.sprite == sprites::kRounded;
}

Rect Shrunk(Rect r, float by) { return Rect::MinMaxRect(r.xMin() + by, r.yMin() + by, r.xMax() - by, r.yMax() - by); }

// An edge may stick out by up to kSlack: 0.8 pixels over passes, 1.2 does not.
bool Inside(Rect inner, Rect outer) {
  return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
         inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

bool IsAncestor(const GameObject& maybe, const GameObject& of) {
  for (const Transform* t = of.transform().parent(); t; t = t->parent()) {
    if (&t->gameObject() == &maybe) return true;
  }
  return false;
}

std::string Describe(const Text& text) {
  return "\"" + text.gameObject().name() + "\" (" + text.text().substr(0, 40) + ")";
}

std::string Box(Rect r) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "[%.0f,%.0f %.0fx%.0f]", static_cast<double>(r.x), static_cast<double>(r.y),
                static_cast<double>(r.width), static_cast<double>(r.height));
  return buffer;
}

// The nearest backdrop above the label in its hierarchy: the key or panel
// it is drawn on, which it must not run out of.
const RectTransform* HolderOf(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    const GameObject& up = t->gameObject();
    // The search ends at the canvas without looking at its own image. A label with no panel in
    // between has no holder and is tested against the screen alone.
    if (up.GetComponent<Canvas>()) return nullptr;
    const Image* image = Enabled<Image>(up);
    if (image && IsBackdrop(*image) && image->color.a >= kCoveringAlpha) return up.GetComponent<RectTransform>();
  }
  return nullptr;
}

}  // namespace

std::vector<LayoutAudit::Label> LayoutAudit::VisibleLabels(Scene& scene, const Measure& measure) {
  std::vector<GameObject*> objects;
  CanvasOrder::Objects(scene, objects);
  struct Cover {
    const GameObject* object;
    Rect rect;
    std::size_t order;
  };
  std::vector<Cover> covers;
  std::vector<Label> labels;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const GameObject& object = *objects[i];
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) continue;
    if (const Image* image = Enabled<Image>(object); image && IsBackdrop(*image) && image->color.a >= kCoveringAlpha) {
      covers.push_back({&object, rect->ScreenRect(), i});
    }
    const Text* text = Enabled<Text>(object);
    if (!text || text->text().empty() || text->fontSize <= 0 || text->color.a < kReadableAlpha) continue;
    const Rect area = rect->rect();
    const Rect local = measure(*text, area);
    // Empty text boxes have nothing to check, and an area without size would divide by zero below.
    if (local.width <= 0.0f || local.height <= 0.0f || area.width <= 0.0f || area.height <= 0.0f) continue;
    const Rect screen = rect->ScreenRect();
    // Maps the label's units to pixels: an area 200 wide shown 100 pixels wide gives 0.5, so text
    // 20 units in from the left lands 10 pixels in, and a font drawn at 40 counts as 20 pixels if
    // the height scales alike.
    const float sx = screen.width / area.width;
    const float sy = screen.height / area.height;
    const Rect ink{screen.x + (local.x - area.x) * sx, screen.y + (local.y - area.y) * sy, local.width * sx,
                   local.height * sy};
    // The label keeps a pointer to its Text, so the result is good only while the scene's objects
    // live.
    labels.push_back({text, ink, text->drawnSize() * sy, i});
  }
  // A page slid off the screen is not seen; one part way off is cut.
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // Done after the walk, because a label is hidden by backdrops drawn later, which were not yet
  // known when it was added.
  std::erase_if(labels, [&covers, screen](const Label& label) {
    if (!label.ink.Overlaps(screen)) return true;
    return std::any_of(covers.begin(), covers.end(), [&label](const Cover& cover) {
      // The label must lie wholly under the backdrop; one partly covered stays in the list. An
      // image on the label's own object has the same order and so does not count.
      return cover.order > label.order && !IsAncestor(*cover.object, label.text->gameObject()) &&
             Inside(label.ink, cover.rect);
    });
  });
  return labels;
}

std::vector<std::string> LayoutAudit::Check(Scene& scene, const Measure& measure, float minPixelSize) {
  const std::vector<Label> labels = VisibleLabels(scene, measure);
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Label& label = labels[i];
    // Labels wholly outside were dropped already, so this reports those that are partly cut.
    if (!Inside(label.ink, screen)) faults.push_back("off the screen: " + Describe(*label.text) + " " + Box(label.ink));
    if (const RectTransform* holder = HolderOf(label.text->gameObject());
        holder && !Inside(label.ink, holder->ScreenRect())) {
      faults.push_back("cut by \"" + holder->gameObject().name() + "\": " + Describe(*label.text) + " " +
                       Box(label.ink) + " in " + Box(holder->ScreenRect()));
    }
    // The small margin absorbs rounding from scaling: 11.995 passes a minimum of 12.
    if (label.pixelSize + 0.01f < minPixelSize) {
      char size[32];
      std::snprintf(size, sizeof size, " %.1f px", static_cast<double>(label.pixelSize));
      faults.push_back("too small: " + Describe(*label.text) + size);
    }
    // Looking only at earlier labels reports each pair once and never sets a label against itself.
    for (std::size_t j = 0; j < i; ++j) {
      // Both boxes give up a pixel on each side, so neighbours sharing 1.5 pixels pass; more than
      // 2 in both directions is a fault.
      if (Shrunk(label.ink, kSlack).Overlaps(Shrunk(labels[j].ink, kSlack))) {
        faults.push_back("overlap: " + Describe(*label.text) + " " + Box(label.ink) + " and " +
                         Describe(*labels[j].text) + " " + Box(labels[j].ink));
      }
    }
  }
  return faults;
}

}  // namespace platform
