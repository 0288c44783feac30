#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Scene;
class Text;
}  // namespace platform

namespace game {

// Makes the interface's objects. They are laid out in canvas units of a
// 1080 × 1920 portrait screen, anchored so they keep their place as the
// window changes shape.
struct MenuUi {
  platform::Scene& scene;

  platform::RectTransform& Panel(platform::GameObject& object, platform::Vector2 anchorMin,
                                 platform::Vector2 anchorMax);
  // Stretched between the anchors of `parent`.
  platform::GameObject& Object(const std::string& name, platform::GameObject& parent,
                               platform::Vector2 anchorMin = {0, 0}, platform::Vector2 anchorMax = {1, 1});
  platform::GameObject& Box(const std::string& name, platform::GameObject& parent, platform::Vector2 anchor,
                            platform::Vector2 position, platform::Vector2 size);
  platform::Text& Label(const std::string& name, platform::GameObject& parent, platform::Vector2 anchor,
                        platform::Vector2 position, platform::Vector2 size, const std::string& text, int fontSize);
  // A rounded key without its caption, for buttons that put more images
  // over their own.
  platform::Button& BareButton(const std::string& name, platform::GameObject& parent, platform::Vector2 anchor,
                               platform::Vector2 position, platform::Vector2 size, platform::Color colour);
  platform::Text& Caption(platform::GameObject& button, platform::Vector2 size, const std::string& caption);
  platform::Button& Button(const std::string& name, platform::GameObject& parent, platform::Vector2 anchor,
                           platform::Vector2 position, platform::Vector2 size, const std::string& caption,
                           platform::Color colour);
};

}  // namespace game
