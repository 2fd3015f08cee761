/*
 * Writes the state of every object under the canvases as a JSON array, one object to a line.
 * DumpJson goes through the scenes and their roots, FindCanvases looks for canvases and lays each
 * one out, and DumpTree then appends the objects, parents before children, to one shared string.
 * WriteDump stores the result in a file.
 */
#include "engine/ui/UiDump.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownGate.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace qf::ui {
namespace {

using Json = nlohmann::ordered_json;

// Rounds to two decimals, 12.3456 to 12.35. Working in double keeps stray float digits out of the
// JSON.
double Pixels(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

Json RectOf(const GameObject& go) {
  const auto* rt = go.GetComponent<RectTransform>();
  if (!rt) return Json::array({0, 0, 0, 0});
  const UiRect r = rt->WorldRect();
  // World rects have y upwards and the dump has y downwards, so the top edge is y + height.
  // Without a display, a rect at y 100, 50 high, on a canvas 1000 high gets top 850 and height 50.
  Vector2 topLeft{r.x, r.y + r.height}, bottomRight{r.x + r.width, r.y};
  if (const Display* d = Display::Main()) {
    topLeft = UiSystem::CanvasToOutput(topLeft, *d);
    bottomRight = UiSystem::CanvasToOutput(bottomRight, *d);
  } else {
    topLeft.y = Canvas::Size().y - topLeft.y;
    bottomRight.y = Canvas::Size().y - bottomRight.y;
  }
  return Json::array({Pixels(topLeft.x), Pixels(topLeft.y), Pixels(bottomRight.x - topLeft.x),
                      Pixels(bottomRight.y - topLeft.y)});
}

void DumpTree(const GameObject& go, const Canvas& canvas, const std::string& parentPath,
              std::string& out) {
  const std::string path = parentPath.empty() ? go.name : parentPath + "/" + go.name;
  const bool shown = go.ActiveInHierarchy() && ShownGate::Open(go) && canvas.IsActiveAndEnabled() &&
                     UiTree::StateOf(go).alpha > 0.01f;
  const auto* control = go.GetComponent<Selectable>();
  const auto* text = go.GetComponent<Text>();
  const auto* image = go.GetComponent<Image>();
  Json e;
  e["name"] = go.name;
  e["path"] = path;
  e["visible"] = shown;
  e["interactable"] = control && control->Enabled() && control->IsInteractable();
  e["text"] = text ? Json(text->GetText()) : Json(nullptr);
  e["sprite"] = image && image->Sprite() && !image->Sprite()->name.empty()
                    ? Json(image->Sprite()->name)
                    : Json(nullptr);
  e["rect"] = RectOf(go);
  // `out` starts as "[" alone, so only the first entry goes without a comma.
  out += out.size() > 2 ? ",\n" : "\n";
  // Invalid UTF-8 in a name or text is replaced; by default dump would throw.
  out += e.dump(-1, ' ', false, Json::error_handler_t::replace);
  for (const auto& child : go.Children()) DumpTree(*child, canvas, path, out);
}

// Canvases sit on root objects; one below a root is found too.
void FindCanvases(GameObject& go, std::string& out) {
  if (const auto* canvas = go.GetComponent<Canvas>()) {
    // Must run before DumpTree, which reads the rects.
    UiTree::Layout(go);
    DumpTree(go, *canvas, "", out);
    // A canvas nested in this one was already dumped as part of its tree, so searching on would
    // list it twice.
    return;
  }
  for (const auto& child : go.Children()) FindCanvases(*child, out);
}

}  // namespace

std::string DumpJson() {
  std::string out = "[";
  for (int i = 0; i < SceneManager::SceneCount(); ++i)
    if (Scene* scene = SceneManager::GetSceneAt(i))
      for (GameObject* root : scene->GetRootGameObjects()) FindCanvases(*root, out);
  // With no entries the result is "[]".
  out += out.size() > 1 ? "\n]\n" : "]\n";
  return out;
}

bool WriteDump(const std::string& path, std::string& error) {
  const std::string json = DumpJson();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  file << json;
  // Closing flushes the buffer, so a failed write shows in the test below.
  file.close();
  if (!file) {
    error = "write failed";
    return false;
  }
  return true;
}

}  // namespace qf::ui
