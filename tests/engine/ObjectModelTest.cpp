/*
 * Exercises the object model through a running engine: lifecycle callbacks, prefabs, handles,
 * lookups and transforms. Recorder components write their callbacks into the fixture's journal,
 * and the tests compare its lines or counts. Awake and OnEnable act at once, while Start and
 * destruction wait for a frame, so tests run frames between a request and its check. The last part
 * applies a table of changes to one transform tree and compares the engine's world values with
 * ones recomputed from the local values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace qf;

namespace {

// Turns each callback into a journal line of the form "id.Callback", so both the order and the
// number of calls can be checked. The journal is borrowed and must outlive the component, because
// OnDisable and OnDestroy write to it too.
class Recorder : public Component {
 public:
  Journal* j = nullptr;
  std::string id = "r";
  explicit Recorder(Journal* journal, std::string name = "r") : j(journal), id(std::move(name)) {}
  void Awake() override { j->Add(id + ".Awake"); }
  void OnEnable() override { j->Add(id + ".OnEnable"); }
  void Start() override { j->Add(id + ".Start"); }
  void Update() override { j->Add(id + ".Update"); }
  void FixedUpdate() override { j->Add(id + ".FixedUpdate"); }
  void LateUpdate() override { j->Add(id + ".LateUpdate"); }
  void OnDisable() override { j->Add(id + ".OnDisable"); }
  void OnDestroy() override { j->Add(id + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { j->Add(id + (p ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { j->Add(id + ".Quit"); }
};

// Asks for the destruction from inside the update walk. The victim is held by a handle, so once it
// is gone Get gives null and later updates do nothing.
class DestroysInUpdate : public Component {
 public:
  Ref<GameObject> victim;
  void Update() override {
    if (GameObject* v = victim.Get()) Destroy(v);
  }
};

using ObjectModel = EngineTest;

TEST_F(ObjectModel, LifecycleRunsInOrderAndOnDestroyExactlyOnce) {
  GameObject* go = Make("A");
  go->AddComponent<Recorder>(&j);
  // Awake and OnEnable at once on a live object; Start waits for the first frame.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  j.lines.clear();
  engine->Frame();  // joins at the flush of this frame
  engine->Frame();
  ASSERT_GE(j.lines.size(), 3u);
  EXPECT_EQ(j.lines[0], "r.Start");  // before the first FixedUpdate and Update
  // The index of the first such line, or the number of lines when there is none, so a missing
  // FixedUpdate or Update fails one of the comparisons below.
  auto at = [&](const std::string& s) {
    return std::find(j.lines.begin(), j.lines.end(), s) - j.lines.begin();
  };
  EXPECT_LT(at("r.FixedUpdate"), at("r.Update"));
  EXPECT_LT(at("r.Update"), at("r.LateUpdate"));
  engine->RunFrames(3);
  EXPECT_GE(j.Count("r.FixedUpdate"), 1);
  EXPECT_EQ(j.Count("r.Start"), 1);

  j.lines.clear();
  Destroy(go);
  Destroy(go);                   // a second request changes nothing
  EXPECT_TRUE(j.lines.empty());  // deferred to the flush
  engine->Frame();
  EXPECT_EQ(j.Count("r.OnDisable"), 1);
  EXPECT_EQ(j.Count("r.OnDestroy"), 1);
  // OnDisable comes before OnDestroy, which is the last thing a component reports.
  EXPECT_EQ(j.lines.back(), "r.OnDestroy");
}

TEST_F(ObjectModel, PrefabAwakesAfterTheWholeTreeIsBuilt) {
  int seenChildren = -1;
  // Stores how many children its object has at the moment Awake runs.
  struct Probe : Component {
    int* seen;
    explicit Probe(int* s) : seen(s) {}
    void Awake() override { *seen = gameObject()->transform.ChildCount(); }
  };
  Prefab p("Thing", [&](GameObject& root) {
    // Added before the child exists: had Awake run straight away, as it does on a live object, the
    // probe would have seen 0 children instead of 1.
    root.AddComponent<Probe>(&seenChildren);
    root.AddComponent<Recorder>(&j, "root");
    root.CreateChild("Child")->AddComponent<Recorder>(&j, "child");
    EXPECT_TRUE(j.lines.empty());
  });
  GameObject* go = Instantiate(p, {2.f, 3.f});
  EXPECT_EQ(seenChildren, 1);
  // Awake and OnEnable run as a pair for one component before the next one gets its Awake, with
  // the parent ahead of its child.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake",
                                               "child.OnEnable"}));
  EXPECT_EQ(go->transform.Position(), Vector2(2.f, 3.f));
  EXPECT_EQ(go->GetScene(), scene);
}

TEST_F(ObjectModel, DeactivationDisablesTreeAndAwakeWaitsForFirstActivation) {
  GameObject* parent = Make("P");
  GameObject* child = parent->CreateChild("C");
  // Has to come before the component is added, since adding one to an active object would run its
  // Awake at once.
  parent->SetActive(false);
  child->AddComponent<Recorder>(&j, "c");
  EXPECT_TRUE(j.lines.empty());  // inactive in hierarchy: no Awake yet
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  parent->SetActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(j.lines.back(), "c.OnDisable");
  engine->RunFrames(2);
  // The component was awake for a moment but was disabled before any frame ran, so it gets no
  // update.
  EXPECT_EQ(j.Count("c.Update"), 0);
  EXPECT_EQ(GameObject::Find("C"), nullptr);  // inactive objects are not found
}

TEST_F(ObjectModel, HandlesReadEmptyAfterDestroyAndAfterSlotReuse) {
  GameObject* a = Make("A");
  Ref<GameObject> ra(a);
  Ref<Component> rc(a->AddComponent<Recorder>(&j));
  engine->Frame();
  Destroy(a);
  EXPECT_TRUE(ra);  // still there until the flush
  // Alive turns false with the request, while the handle itself still converts to true until the
  // object is really removed.
  EXPECT_FALSE(ra.Alive());
  engine->Frame();
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);
  // New objects reuse the freed slots; old handles must not see them.
  for (int i = 0; i < 8; ++i) Make("B" + std::to_string(i));
  EXPECT_EQ(ra.Get(), nullptr);
  EXPECT_EQ(rc.Get(), nullptr);
}

TEST_F(ObjectModel, DestroyDuringUpdateOfAnotherObject) {
  GameObject* victim = Make("Victim");
  victim->AddComponent<Recorder>(&j, "v");
  GameObject* killer = Make("Killer");
  // The victim was created first and the request is made during an update, so the engine has to
  // finish its walk with an object in it that is waiting to be destroyed.
  killer->AddComponent<DestroysInUpdate>()->victim = victim;
  Ref<GameObject> rv(victim);
  engine->RunFrames(3);
  EXPECT_FALSE(rv);
  EXPECT_EQ(j.Count("v.OnDestroy"), 1);
}

TEST_F(ObjectModel, DestroyingAComponentLeavesItsObject) {
  GameObject* go = Make("A");
  auto* r = go->AddComponent<Recorder>(&j);
  engine->Frame();
  Destroy(r);
  engine->Frame();
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(j.Count("r.OnDestroy"), 1);
  EXPECT_EQ(GameObject::Find("A"), go);
}

TEST_F(ObjectModel, DelayedDestroyWaitsForGameTime) {
  GameObject* go = Make("A");
  Ref<GameObject> r(go);
  Destroy(go, 1.f);
  // The two counts bracket the delay: still there after 55 frames, gone after 65, without fixing
  // the exact frame.
  engine->RunFrames(55);
  EXPECT_TRUE(r);
  engine->RunFrames(10);
  EXPECT_FALSE(r);
}

TEST_F(ObjectModel, WorldTransformsFollowParents) {
  GameObject* parent = Make("P");
  parent->transform.SetPosition({10.f, 0.f});
  parent->transform.SetRotation(90.f);
  parent->transform.SetLocalScale({2.f, 2.f});
  GameObject* child = parent->CreateChild("C");
  // The parent's scale makes (1, 0) into (2, 0), its 90 degrees turn that into (0, 2), and its
  // position moves it to (10, 2).
  child->transform.SetLocalPosition({1.f, 0.f});
  Vector2 w = child->transform.Position();
  EXPECT_NEAR(w.x, 10.f, 1e-5);
  EXPECT_NEAR(w.y, 2.f, 1e-5);
  // Setting a world position has to undo the parent: (-10, 0) from the parent, turned back by 90
  // degrees, is (0, 10), and halved gives a local position of (0, 5).
  child->transform.SetPosition({0.f, 0.f});
  EXPECT_NEAR(child->transform.Position().x, 0.f, 1e-5);
  // Re-parenting keeps the world position.
  child->transform.SetParent(nullptr);
  EXPECT_NEAR(child->transform.Position().x, 0.f, 1e-5);
  // The child became a root of the scene beside its former parent.
  EXPECT_EQ(scene->RootCount(), 2u);
}

TEST_F(ObjectModel, FindByTagAndComponentSearches) {
  GameObject* a = Make("A");
  a->tag = "Player";
  GameObject* b = a->CreateChild("B");
  // Hides the fixture's journal. It is static so that it outlives the test body, as the recorder
  // does, which still writes to it when it is torn down.
  static Journal j;
  auto* r = b->AddComponent<Recorder>(&j);
  EXPECT_EQ(GameObject::FindWithTag("Player"), a);
  EXPECT_EQ(a->GetComponentInChildren<Recorder>(), r);
  EXPECT_EQ(b->GetComponentInParent<Recorder>(), r);
  // This lookup stays on the object itself and does not go down to the child.
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
  b->SetActive(false);
  // An inactive child is skipped unless the search is told to include inactive objects, as the
  // next line does.
  EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), r);
}

namespace steps {
struct None : Component {};
struct WithUpdate : Component {
  int n = 0;
  void Update() override { ++n; }
};
struct Inherits : WithUpdate {};
// The override is protected, so finding the step must not depend on being able to name the method
// from outside.
struct Hidden : Component {
  int n = 0;

 protected:
  void LateUpdate() override { ++n; }
};
}  // namespace steps

TEST_F(ObjectModel, OnlyComponentsThatDeclareAStepAreWalkedForIt) {
  GameObject* g = Make("A");
  auto* none = g->AddComponent<steps::None>();
  auto* with = g->AddComponent<steps::WithUpdate>();
  auto* inherits = g->AddComponent<steps::Inherits>();
  auto* hidden = g->AddComponent<steps::Hidden>();
  EXPECT_FALSE(none->HasUpdateStep() || none->HasFixedUpdateStep() || none->HasLateUpdateStep());
  EXPECT_TRUE(with->HasUpdateStep());
  EXPECT_FALSE(with->HasLateUpdateStep());
  EXPECT_TRUE(inherits->HasUpdateStep());    // declared by a base between it and Component
  EXPECT_TRUE(hidden->HasLateUpdateStep());  // a protected override still counts
  engine->RunFrames(3);
  // Three frames give two updates, because the new components join during the first frame and are
  // walked from the second.
  EXPECT_EQ(with->n, 2);
  EXPECT_EQ(inherits->n, 2);
  EXPECT_EQ(hidden->n, 2);
}

TEST_F(ObjectModel, PauseResumeAndQuitReachComponents) {
  Make("A")->AddComponent<Recorder>(&j);
  engine->Frame();
  engine->NotifyPause(true);
  engine->NotifyPause(true);  // no repeat while already paused
  engine->NotifyPause(false);
  engine->NotifyQuit();
  EXPECT_EQ(j.Count("r.Pause"), 1);
  EXPECT_EQ(j.Count("r.Resume"), 1);
  EXPECT_EQ(j.Count("r.Quit"), 1);
}

}  // namespace

namespace {
// A second base before Component puts the Component part at a non-zero offset, so a looked-up
// component is found by adjusting the pointer, not by reusing it.
struct SideBase {
  // The virtual destructor and the field give this base a size of its own, which pushes the
  // Component part further into the object.
  virtual ~SideBase() = default;
  int side = 7;
};
class Interface {
 public:
  virtual ~Interface() = default;
  virtual int Value() const = 0;
};
class Plain : public Component {};
class Mixed : public SideBase, public Component, public Interface {
 public:
  int Value() const override { return 42; }
};
// Adds nothing of its own: as a separate concrete type it shows that a search for Mixed also finds
// classes derived from it.
class MixedChild : public Mixed {};
}  // namespace

// Lookups by type are remembered per concrete type: hits, misses and adjusted pointers must match
// dynamic_cast every time, not just the first.
TEST_F(ObjectModel, LookupsByTypeMatchDynamicCastOnRepeatedUse) {
  GameObject* go = Make("A");
  auto* plain = go->AddComponent<Plain>();
  auto* mixed = go->AddComponent<Mixed>();
  auto* child = go->AddComponent<MixedChild>();
  // The first round meets the types fresh, and the later ones repeat the same questions, where a
  // wrongly remembered answer or offset would show.
  for (int round = 0; round < 3; ++round) {
    for (auto& c : go->Components()) {
      EXPECT_EQ(ComponentCast<Interface>(c.get()), dynamic_cast<Interface*>(c.get()));
      EXPECT_EQ(ComponentCast<Mixed>(c.get()), dynamic_cast<Mixed*>(c.get()));
      EXPECT_EQ(ComponentCast<Plain>(c.get()), dynamic_cast<Plain*>(c.get()));
      EXPECT_EQ(ComponentCast<Component>(c.get()), c.get());
    }
    // Both mixed and child implement Interface, and the one added first is returned. The cast
    // moves the pointer to the Interface part, so the addresses can be compared.
    EXPECT_EQ(go->GetComponent<Interface>(), static_cast<Interface*>(mixed));
    EXPECT_EQ(go->GetComponent<Interface>()->Value(), 42);
    EXPECT_EQ(go->GetComponent<Plain>(), plain);
    EXPECT_EQ(go->GetComponents<Mixed>(), (std::vector<Mixed*>{mixed, child}));
    EXPECT_EQ(go->GetComponent<MixedChild>(), child);
    EXPECT_EQ(ComponentCast<Interface>(static_cast<Component*>(nullptr)), nullptr);
  }
}

namespace cached {
// The world values of `t`, walked from the local values up the parent chain (no cache involved).
struct World {
  Vector2 position;
  float rotation;
  Vector2 scale;
};
// Recurses to the root and builds the values on the way back: the local position is scaled by the
// parent, turned, then shifted. In the tree below, B's local (0.5, -1) under A's scale of 2 is (1,
// -2), turned by 30 degrees about (1.87, -1.23), and with A's (1, 2) added about (2.87, 0.77).
// Rotations add up and scales multiply per axis, so this must stay the same rule the engine uses.
World Walk(const Transform& t) {
  const Transform* p = t.Parent();
  if (!p) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  const World pw = Walk(*p);
  const Vector2 s{t.LocalPosition().x * pw.scale.x, t.LocalPosition().y * pw.scale.y};
  const float r = pw.rotation * Mathf::Deg2Rad;
  const Vector2 rotated{s.x * std::cos(r) - s.y * std::sin(r),
                        s.x * std::sin(r) + s.y * std::cos(r)};
  return {pw.position + rotated,
          pw.rotation + t.LocalRotation(),
          {pw.scale.x * t.LocalScale().x, pw.scale.y * t.LocalScale().y}};
}

// Root A (with child B, grandchild C, great-grandchild D) and a second root E. Every world value
// is read once before the change, so a missed mark leaves a stale cached value behind.
struct Tree {
  GameObject *a, *b, *c, *d, *e;
};

// One row of the table. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits or underscores. The change is a plain function pointer, so its lambda cannot
// capture anything.
struct Change {
  const char* name;
  void (*apply)(Tree&);
};

const Change kChanges[] = {
    {"RootMoved",
     [](Tree& t) {
       t.a->transform.SetLocalPosition({-3.f, 4.f});
     }},
    {"RootRotated", [](Tree& t) { t.a->transform.SetLocalRotation(75.f); }},
    {"RootScaled",
     [](Tree& t) {
       t.a->transform.SetLocalScale({0.5f, 3.f});
     }},
    {"MiddleMovedInWorld",
     [](Tree& t) {
       t.b->transform.SetPosition({7.f, -2.f});
     }},
    {"MiddleRotatedInWorld", [](Tree& t) { t.b->transform.SetRotation(-40.f); }},
    {"MiddleScaled",
     [](Tree& t) {
       // The negative factor mirrors the subtree along one axis, so signs have to survive the way
       // down to D.
       t.b->transform.SetLocalScale({2.f, -1.f});
     }},
    {"MiddleTranslated",
     [](Tree& t) {
       t.b->transform.Translate({1.f, 1.f});
     }},
    {"LeafReparentedKeepingWorld", [](Tree& t) { t.c->transform.SetParent(&t.e->transform); }},
    {"LeafReparentedKeepingLocal",
     [](Tree& t) { t.c->transform.SetParent(&t.e->transform, false); }},
    {"SubtreeMadeARoot", [](Tree& t) { t.b->transform.SetParent(nullptr, false); }},
    {"NewParentMovedAfterReparenting",
     [](Tree& t) {
       // D is read after the move so that its values are fresh under E; the changes to E must then
       // reach it through the new link.
       t.c->transform.SetParent(&t.e->transform, false);
       (void)t.d->transform.Position();
       t.e->transform.SetLocalRotation(30.f);
       t.e->transform.SetLocalScale({1.5f, 1.5f});
     }},
    {"OldParentMovedAfterReparenting",
     [](Tree& t) {
       // B is no longer above C once this is done, so the large move of B must leave C and D where
       // they are.
       t.c->transform.SetParent(&t.e->transform);
       (void)t.d->transform.Position();
       t.b->transform.SetLocalPosition({100.f, 100.f});
     }},
    {"TwoAncestorsChangedBetweenReads",
     [](Tree& t) {
       // C is read between the two changes and D is not, so the subtree can be partly fresh and
       // partly stale when the root changes; both must still end up right.
       t.b->transform.SetLocalRotation(10.f);
       (void)t.c->transform.Position();
       t.a->transform.SetLocalScale({4.f, 4.f});
     }},
};

class CachedWorldValues : public ObjectModel, public ::testing::WithParamInterface<Change> {};

TEST_P(CachedWorldValues, MatchTheParentChainAfterTheChange) {
  Tree t;
  t.a = Make("A");
  t.b = t.a->CreateChild("B");
  t.c = t.b->CreateChild("C");
  t.d = t.c->CreateChild("D");
  t.e = Make("E");
  t.a->transform.SetLocalPosition({1.f, 2.f});
  t.a->transform.SetLocalRotation(30.f);
  t.a->transform.SetLocalScale({2.f, 2.f});
  t.b->transform.SetLocalPosition({0.5f, -1.f});
  t.b->transform.SetLocalRotation(15.f);
  t.c->transform.SetLocalPosition({2.f, 0.f});
  t.c->transform.SetLocalScale({1.f, 0.5f});
  t.d->transform.SetLocalPosition({0.f, 3.f});
  t.d->transform.SetLocalRotation(-20.f);
  t.e->transform.SetLocalPosition({-5.f, 5.f});
  t.e->transform.SetLocalRotation(-60.f);
  t.e->transform.SetLocalScale({0.5f, 0.5f});
  GameObject* all[] = {t.a, t.b, t.c, t.d, t.e};
  // Belongs after the last setter and before the change. Without these reads the values could be
  // computed for the first time afterwards, and a missed update would go unnoticed.
  for (GameObject* g : all) (void)g->transform.Position(), (void)g->transform.Rotation();
  GetParam().apply(t);
  for (GameObject* g : all) {
    SCOPED_TRACE(g->name);
    // The expected values come from the local ones as they stand after the change, so a row needs
    // no numbers of its own.
    const World w = Walk(g->transform);
    EXPECT_NEAR(g->transform.Position().x, w.position.x, 1e-4);
    EXPECT_NEAR(g->transform.Position().y, w.position.y, 1e-4);
    EXPECT_NEAR(g->transform.Rotation(), w.rotation, 1e-4);
    EXPECT_NEAR(g->transform.LossyScale().x, w.scale.x, 1e-5);
    EXPECT_NEAR(g->transform.LossyScale().y, w.scale.y, 1e-5);
    // A point taken to world space and back must return to itself. The tolerance is wider because
    // rounding builds up over both ways, and a row that set a scale to zero would have no way
    // back.
    const Vector2 p = g->transform.TransformPoint({1.f, -1.f});
    const Vector2 back = g->transform.InverseTransformPoint(p);
    EXPECT_NEAR(back.x, 1.f, 1e-3);
    EXPECT_NEAR(back.y, -1.f, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CachedWorldValues, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace cached
