#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace qf {

// Triangles of one UI graphic in the element's own space (UI units, y up). uv is in texture
// pixels (x right, y down, as in the texture); the renderer divides by the texture size.
struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Corners given bottom-left, top-left, top-right, bottom-right, with their uvs.
  void AddQuad(const Vector2 pos[4], const Vector2 uv[4], Color color);
  void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
  // Sum of the triangles' areas (tests and visibility checks).
  float Area() const;
};

}  // namespace qf
