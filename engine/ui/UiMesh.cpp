#include "engine/ui/UiMesh.h"

#include <cmath>

namespace qf {

void UiMesh::AddQuad(const Vector2 pos[4], const Vector2 uv[4], Color color) {
  const int base = static_cast<int>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({pos[i], uv[i], color});
  for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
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
