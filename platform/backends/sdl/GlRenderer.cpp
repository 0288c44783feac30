/*
 * Builds three passes in sequence and then, once per frame, runs them in a fixed order over the
 * cameras that CameraOrder sorts into two lists. A pass is created only when the one before it
 * succeeded, so error_ holds the first failure's message, and a message there makes Render return
 * before it touches the null passes. Meshes and particles are collected once, ahead of the first
 * DrawCamera, because each camera draws from those same gathered lists.
 */
#include "platform/backends/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/sdl/Gl.h"
#include "platform/backends/sdl/GlMeshPass.h"
#include "platform/backends/sdl/GlParticlePass.h"
#include "platform/backends/sdl/GlUiPass.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraOrder.h"
#include "platform/render/Screen.h"

namespace platform {

GlRenderer::GlRenderer(World& world, const std::filesystem::path& fontPath, GlMeshSavings savings)
    : world_(world) {
  meshes_ = GlMeshPass::Create(&error_, savings);
  if (meshes_) particles_ = GlParticlePass::Create(&error_);
  if (particles_) ui_ = GlUiPass::Create(fontPath, &error_);
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render() {
  if (!ok()) return;
  const int width = Screen::width();
  const int height = Screen::height();
  // The whole window, bars included: the clear ignores the viewport.
  glDisable(GL_SCISSOR_TEST);
  glViewport(Screen::left(), Screen::bottom(), width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  Scene& scene = world_.scene();
  CameraOrder::Collect(scene, cameras_, overInterface_);
  meshes_->Collect(scene, cameras_, overInterface_);
  particles_->Collect(scene);
  for (const Camera* camera : cameras_) DrawCamera(*camera, width, height);
  ui_->Draw(scene, width, height);
  for (const Camera* camera : overInterface_) DrawCamera(*camera, width, height);
}

int GlRenderer::meshDrawCalls() const { return meshes_ ? meshes_->batchCount() : 0; }

void GlRenderer::DrawCamera(const Camera& camera, int screenWidth, int screenHeight) {
  const Rect pixels = camera.pixelRect();
  const int x = static_cast<int>(std::lround(pixels.x));
  const int y = static_cast<int>(std::lround(pixels.y));
  const int w = static_cast<int>(std::lround(pixels.width));
  const int h = static_cast<int>(std::lround(pixels.height));
  // The clear keeps to the part of the viewport on the screen.
  const int left = std::max(x, 0);
  const int bottom = std::max(y, 0);
  const int right = std::min(x + w, screenWidth);
  const int top = std::min(y + h, screenHeight);
  // Nothing is drawn for a rectangle that rounds to no size or lies wholly off the screen.
  if (w <= 0 || h <= 0 || right <= left || top <= bottom) return;
  // Inside the game's box of a letterboxed window.
  glViewport(x + Screen::left(), y + Screen::bottom(), w, h);
  glEnable(GL_SCISSOR_TEST);
  // The viewport keeps its full size while the scissor is trimmed: x = -100 and w = 300 scissor to
  // 0..200, so a sliding view is cut, not squeezed.
  glScissor(left + Screen::left(), bottom + Screen::bottom(), right - left, top - bottom);
  const Color clear = camera.clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  // glClear obeys the depth mask, so depth would keep its old values if writes were still off.
  glDepthMask(GL_TRUE);
  // Zero alpha leaves the colours already on the screen, so the camera draws on top of them.
  const GLbitfield colour = clear.a > 0.0f ? GL_COLOR_BUFFER_BIT : 0;
  glClear(colour | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  meshes_->Draw(camera);
  particles_->Draw(camera);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace platform
