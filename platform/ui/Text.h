#pragma once

#include <string>
#include <string_view>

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
  // fontSize times the text scale of the canvas it is drawn on.
  float drawnSize() const;
  // Copied into the text's own storage, which keeps its capacity: a label
  // redrawn every frame allocates nothing once it has held its longest text.
  void SetText(std::string_view value) { text_.assign(value); }

 private:
  std::string text_;
};

}  // namespace platform
