#pragma once

namespace platform {

// What spares the mesh pass's vertex stage, where a software GL spends a
// crowd's frame; all on in the game. The render bench turns them off to
// measure what each saves.
struct GlMeshSavings {
  bool weld = true;  // GlMeshCache
  // The shadow pass drops the faces turned from the sun (GlMeshPass).
  bool cullShadowBacks = true;
  // Copies no camera would show, body or shadow, are not drawn at all.
  bool cullOffScreen = true;
};

}  // namespace platform
