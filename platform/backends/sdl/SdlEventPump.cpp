/*
 * Drains SDL's queue into the engine: Pump hands each event to Handle, which passes input to the
 * InputSystem and focus changes to ApplicationFocus with the world to pause. Window events take a
 * second switch in HandleWindowEvent. Pointer and finger positions are converted against Screen,
 * so SyncScreenSize has to have run before they mean anything, and here only a size change calls
 * it. Finger slots and the quit flag last between calls.
 */
#include "platform/backends/sdl/SdlEventPump.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/backends/sdl/SdlWindow.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Screen.h"

namespace platform {

namespace {

// SDL numbers the middle button 2 and the right one 3, so the engine's order needs a table and not
// a subtraction. Extra side buttons give -1, which Handle drops.
int MouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

KeyCode Key(SDL_Keycode key) {
  // Printable keys and the few control keys share their codes with SDL.
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
  // Relies on F1 to F12 being consecutive in both enums: F3 is two past SDLK_F1, so it becomes
  // KeyCode::F1 + 2.
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDLK_F1));
  }
  switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    default: return KeyCode::None;
  }
}

}  // namespace

bool SdlEventPump::Pump(World& world, InputSystem& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, world, input);
  // quit_ is never cleared, so every later call returns false too. Events queued behind the quit
  // are still handled first.
  return !quit_;
}

// Screen gets the letterboxed box, not the whole drawable, and its origin with it; PointToScreen
// and FingerToScreen subtract Screen::left() to count x from the box's edge. Fractions are cut off
// by the casts.
void SdlEventPump::SyncScreenSize() const {
  const Rect box = Letterbox::BoxFor(window_.drawableWidth(), window_.drawableHeight());
  Screen::SetSize(static_cast<int>(box.width), static_cast<int>(box.height));
  Screen::SetOrigin(static_cast<int>(box.x), static_cast<int>(box.y));
}

void SdlEventPump::Handle(const SDL_Event& event, World& world, InputSystem& input) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID == window_.id()) HandleWindowEvent(event, world, input);
      break;
    // A phone's notices; the desktop's video drivers send none of them.
    case SDL_APP_WILLENTERBACKGROUND:
      input.ReleaseAll();
      focus_.Notify(ApplicationFocus::Notice::Background, world);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      focus_.Notify(ApplicationFocus::Notice::Foreground, world);
      break;
    case SDL_MOUSEMOTION:
      input.PointerMove(PointToScreen(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = MouseButton(event.button.button);
      if (button < 0) break;
      const Vector2 point = PointToScreen(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.PointerDown(point, button);
      } else {
        input.PointerUp(point, button);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      // SDL reports a flipped wheel with its signs reversed; multiplying by -1 turns both axes
      // back, so scrolling means the same under either setting.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.Scroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
      break;
    }
    case SDL_FINGERDOWN:
      input.TouchDown(FingerId(event.tfinger.fingerId), FingerToScreen(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      input.TouchMove(FingerId(event.tfinger.fingerId), FingerToScreen(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      input.TouchUp(FingerId(event.tfinger.fingerId), FingerToScreen(event.tfinger.x, event.tfinger.y));
      // Only after TouchUp has used the id: forgetting first would make FingerId hand the lifted
      // finger a slot anew, perhaps a different one.
      ForgetFinger(event.tfinger.fingerId);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode key = Key(event.key.keysym.sym);
      // Holding a key makes SDL send repeated key-downs; they are dropped so that one press gives
      // one KeyDown.
      if (key == KeyCode::None || event.key.repeat) break;
      if (event.type == SDL_KEYDOWN) {
        input.KeyDown(key);
      } else {
        input.KeyUp(key);
      }
      break;
    }
    default:
      break;
  }
}

void SdlEventPump::HandleWindowEvent(const SDL_Event& event, World& world, InputSystem& input) {
  using Notice = ApplicationFocus::Notice;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      SyncScreenSize();
      break;
    // A phone pauses an app it leaves; losing focus is the desktop's
    // nearest match, so the game saves its clock then too.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys let go while another window has the focus send their key-up there, so without this
      // they would stay held here.
      input.ReleaseAll();
      focus_.Notify(Notice::FocusLost, world);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      focus_.Notify(Notice::Minimised, world);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focus_.Notify(Notice::FocusGained, world);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    // Maximising also brings a minimised window back into view, so it counts as a restore.
    case SDL_WINDOWEVENT_MAXIMIZED:
      focus_.Notify(Notice::Restored, world);
      break;
    default:
      break;
  }
}

// Mouse events come in points, so they are scaled to pixels first: 540 points across 1080 pixels
// doubles x. The subtraction from height - 1 turns y up, so y = 0 in a Screen 1920 high gives
// 1919. A window size of 0 divides by 1 instead.
Vector2 SdlEventPump::PointToScreen(int x, int y) const {
  const auto ratio = [](int pixels, int points) {
    return static_cast<float>(pixels) / static_cast<float>(std::max(points, 1));
  };
  const float scaleX = ratio(window_.drawableWidth(), window_.pointWidth());
  const float scaleY = ratio(window_.drawableHeight(), window_.pointHeight());
  return {static_cast<float>(x) * scaleX - static_cast<float>(Screen::left()),
          static_cast<float>(Screen::height() - 1) - static_cast<float>(y) * scaleY};
}

Vector2 SdlEventPump::FingerToScreen(float x, float y) const {
  const auto window = static_cast<float>(window_.drawableWidth());
  const auto height = static_cast<float>(Screen::height());
  return {x * window - static_cast<float>(Screen::left()), height - 1.0f - y * height};
}

// The index in fingers_ is the id. All slots are searched for the finger before a free one is
// taken, or a finger in slot 1 would get a second id once slot 0 emptied. With A in 0 and B in 1,
// lifting A and touching with C gives C 0, while B keeps 1.
int SdlEventPump::FingerId(std::int64_t sdlFinger) {
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == sdlFinger) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingers_[i]) {
      fingers_[i] = sdlFinger;
      return static_cast<int>(i);
    }
  }
  fingers_.emplace_back(sdlFinger);
  return static_cast<int>(fingers_.size() - 1);
}

void SdlEventPump::ForgetFinger(std::int64_t sdlFinger) {
  for (auto& finger : fingers_) {
    // The slot is emptied, not erased, as erasing would shift the ids of fingers still down.
    if (finger == sdlFinger) finger.reset();
  }
}

}  // namespace platform
