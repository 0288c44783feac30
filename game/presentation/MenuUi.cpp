/*
 * Builds interface objects in layers, each helper adding components to what a simpler one made.
 * Object stretches between two anchors through Panel, while Box has a fixed size around one anchor
 * point. Label and BareButton start from Box, and Button joins a BareButton with a Caption. The
 * helpers hand back references to objects and components created in the scene, so callers can go
 * on adjusting them.
 */
#include "game/presentation/MenuUi.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace game {

using platform::GameObject;
using platform::Vector2;

platform::RectTransform& MenuUi::Panel(GameObject& object, Vector2 anchorMin, Vector2 anchorMax) {
  auto& rect = object.AddComponent<platform::RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  // The size is counted on top of the anchored area, so zero makes the rectangle match that area
  // exactly.
  rect.sizeDelta = {0.0f, 0.0f};
  return rect;
}

GameObject& MenuUi::Object(const std::string& name, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax) {
  GameObject& object = scene.CreateObject(name, &parent.transform());
  Panel(object, anchorMin, anchorMax);
  return object;
}

GameObject& MenuUi::Box(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                        Vector2 size) {
  GameObject& object = scene.CreateObject(name, &parent.transform());
  auto& rect = object.AddComponent<platform::RectTransform>();
  // Equal anchors leave no area to stretch over, so sizeDelta becomes the actual width and height.
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

platform::Text& MenuUi::Label(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                              Vector2 size, const std::string& text, int fontSize) {
  auto& label = Box(name, parent, anchor, position, size).AddComponent<platform::Text>();
  label.SetText(text);
  label.fontSize = fontSize;
  label.color = platform::Color::white();
  return label;
}

platform::Button& MenuUi::BareButton(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                                     Vector2 size, platform::Color colour) {
  GameObject& object = Box(name, parent, anchor, position, size);
  auto& image = object.AddComponent<platform::Image>();
  image.color = colour;
  image.sprite = platform::sprites::kRounded;
  auto& button = object.AddComponent<platform::Button>();
  // The button tints or changes this graphic, so the image has to be added before it can be
  // assigned here.
  button.targetGraphic = &image;
  return button;
}

platform::Text& MenuUi::Caption(GameObject& button, Vector2 size, const std::string& caption) {
  // Centred on the button and given the size passed in, which Button sets to the button's own, so
  // the text has the whole face to lie in.
  return Label(button.name() + " Label", button, {0.5f, 0.5f}, {0, 0}, size, caption, 56);
}

platform::Button& MenuUi::Button(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                                 Vector2 size, const std::string& caption, platform::Color colour) {
  platform::Button& button = BareButton(name, parent, anchor, position, size, colour);
  Caption(button.gameObject(), size, caption);
  return button;
}

}  // namespace game
