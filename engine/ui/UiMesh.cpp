#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace qf {

namespace {
// SDL's software renderer interpolates texture coordinates in 32-bit fixed point over a whole
// triangle; a texture stretched over a large part of the screen overflows it and draws in
// bands. Large quads are therefore cut into a grid of pieces no larger than this (UI units).
constexpr float kMaxPiece = 256.f;

Vector2 Bilinear(const Vector2 c[4], float u, float v) {
  // c: bottom-left, top-left, top-right, bottom-right; u across, v up.
  Vector2 bottom = c[0] + (c[3] - c[0]) * u;
  Vector2 top = c[1] + (c[2] - c[1]) * u;
  return bottom + (top - bottom) * v;
}
}  // namespace

void UiMesh::AddQuad(const Vector2 pos[4], const Vector2 uv[4], Color color) {
  const float width = std::max((pos[3] - pos[0]).Magnitude(), (pos[2] - pos[1]).Magnitude());
  const float height = std::max((pos[1] - pos[0]).Magnitude(), (pos[2] - pos[3]).Magnitude());
  const int nx = std::clamp(static_cast<int>(std::ceil(width / kMaxPiece)), 1, 64);
  const int ny = std::clamp(static_cast<int>(std::ceil(height / kMaxPiece)), 1, 64);
  const int base = static_cast<int>(vertices.size());
  if (nx == 1 && ny == 1) {
    for (int i = 0; i < 4; ++i) vertices.push_back({pos[i], uv[i], color});
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    return;
  }
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      const float u = static_cast<float>(i) / nx, v = static_cast<float>(j) / ny;
      vertices.push_back({Bilinear(pos, u, v), Bilinear(uv, u, v), color});
    }
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const int bl = base + j * (nx + 1) + i, br = bl + 1, tl = bl + (nx + 1), tr = tl + 1;
      for (int k : {bl, tl, tr, bl, tr, br}) indices.push_back(k);
    }
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  const int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  for (int k : {0, 1, 2}) indices.push_back(base + k);
}

float UiMesh::Area() const {
  float area = 0.f;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                  c = vertices[indices[i + 2]].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

}  // namespace qf
