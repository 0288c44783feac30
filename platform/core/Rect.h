/*
 * Describes a rectangle by one corner and a size, and derives the far edges on demand. Changing x
 * therefore moves the whole rectangle, while changing width moves only the xMax edge. With a zero
 * or negative size, Contains refuses every point.
 */
#pragma once

#include "platform/core/Vector2.h"

namespace platform {

// Axis-aligned, from its minimum corner. Contains takes the lower edges and
// leaves out the upper ones, so rectangles that tile never both claim a point.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float xValue, float yValue, float widthValue, float heightValue)
      : x(xValue), y(yValue), width(widthValue), height(heightValue) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    // The corners are not sorted: an xMin of 5 with an xMax of 2 gives a width of -3.
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  constexpr bool Contains(Vector2 point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }
  constexpr bool Overlaps(Rect other) const {
    // Strict on all sides, so sharing an edge is not an overlap: spans 0 to 10 and 10 to 20 fail
    // on 10 < 10.
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
  }

  friend constexpr bool operator==(Rect a, Rect b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

}  // namespace platform
