#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/GlMeshSavings.h"
#include "platform/core/WorldSystem.h"

namespace platform {

class Camera;
class GlMeshPass;
class GlParticlePass;
class GlUiPass;
class World;

// Draws a world into the current GL context at step 6 of each frame:
// every enabled camera in rising depth into its viewport rectangle (which
// may lie partly off the screen while a menu slides it), cleared to its
// colour, with the scene's meshes, their shadows and the particles; then
// the interface over the whole screen; then the cameras marked to draw
// over the interface, the same way, each clearing only its own rectangle.
// Sizes come from Screen.
class GlRenderer : public WorldSystem {
 public:
  // Needs a current GL 3.3 context; check ok() before use. The labels'
  // font is the game's own copy (InstallLayout finds it); without it the
  // renderer is not ok, and its error names the file.
  GlRenderer(World& world, const std::filesystem::path& fontPath, GlMeshSavings savings = {});
  ~GlRenderer() override;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void Render() override;
  // The last frame's instanced mesh calls per camera, lit (shadows add at
  // most as many): what the crowd costs the driver.
  int meshDrawCalls() const;

 private:
  void DrawCamera(const Camera& camera, int screenWidth, int screenHeight);

  World& world_;
  std::string error_;
  std::unique_ptr<GlMeshPass> meshes_;
  std::unique_ptr<GlParticlePass> particles_;
  std::unique_ptr<GlUiPass> ui_;
  std::vector<Camera*> cameras_;
  std::vector<Camera*> overInterface_;
};

}  // namespace platform
