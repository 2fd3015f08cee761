#pragma once

namespace qf {

class GameObject;

// For a component whose object stays active while what it stands for is not on screen (a
// window's root between a close and the next open). UiTree::IsVisible, and with it the script
// runner's visibility checks and the UI dump, read such an object as hidden while Shown() is
// false; its children keep their own state.
class ShownGate {
 public:
  virtual ~ShownGate() = default;
  virtual bool Shown() const = 0;

  // False when some component of `go` is a gate that reads closed.
  static bool Open(const GameObject& go);
};

}  // namespace qf
