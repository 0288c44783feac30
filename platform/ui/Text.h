#pragma once

#include <string>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A label inside its RectTransform. Markup is drawn as written: the game's
// texts are plain, and parsing tags would only surprise a player's name.
class Text : public Behaviour {
 public:
  int fontSize = 40;  // canvas units
  Color color = Color::black();
  TextAnchor alignment = TextAnchor::MiddleCenter;

  const std::string& text() const { return text_; }
  void SetText(std::string value) { text_ = std::move(value); }

 private:
  std::string text_;
};

}  // namespace platform
