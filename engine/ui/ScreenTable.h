#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/ScreenFile.h"
#include "engine/ui/Selectable.h"

namespace qf {

// What the code takes from one screen file: rows of {element name, kind, what is bound}. The same
// rows are read twice: by the start-up check (Binds(), with the owners still null: a table is
// only data until Bind runs) and by the builder (Bind(), which assigns the members and wires the
// taps in row order). A builder binds nothing by name outside its table, so every name it uses is
// one the start-up check has seen.
class ScreenTable {
 public:
  // The element must exist with this kind; the code takes nothing from it by name (a root the
  // builder reaches as BuiltScreen::root, a slot only a layout uses).
  ScreenTable& Need(std::string name, ScreenElementKind kind) {
    rows.push_back({std::move(name), kind, {}, {}, {}});
    return *this;
  }

  // `owner->*member` = the element (a GameObject* or Ref<GameObject> member), its component C (a
  // C* or Ref<C> member), or appended to a std::vector<Ref<C>> member. `part` names a part the
  // engine builds beside a declared element ("Content" of a scroll view): the check asks for the
  // declared element, the binding takes <name><part>.
  template <class O, class C, class M>
  ScreenTable& Field(std::string name, ScreenElementKind kind, O* owner, M C::*member,
                     std::string part = {}) {
    static_assert(std::is_base_of_v<C, O>, "the member belongs to another class");
    return Row(std::move(name), kind, std::move(part),
               [owner, member](const BuiltScreen& s, const std::string& n) {
                 Assign(owner->*member, s, n);
               });
  }

  // A tap on the button runs `owner`'s operation while the owner lives.
  template <class O, class C>
  ScreenTable& Tap(std::string name, O* owner, void (C::*op)()) {
    static_assert(std::is_base_of_v<C, O>, "the operation belongs to another class");
    return Row(std::move(name), ScreenElementKind::Button, {},
               [owner, op](const BuiltScreen& s, const std::string& n) {
                 Button* b = s.Get<Button>(n);
                 Ref<O> ref(owner);
                 b->onClick.Add(b, [ref, op] {
                   if (O* o = ref.Get()) (o->*op)();
                 });
               });
  }
  // A tap on the button runs `onClick(*owner)` while the owner lives.
  template <class O, class F>
  ScreenTable& TapWith(std::string name, O* owner, F onClick) {
    return Row(std::move(name), ScreenElementKind::Button, {},
               [owner, onClick](const BuiltScreen& s, const std::string& n) {
                 Button* b = s.Get<Button>(n);
                 Ref<O> ref(owner);
                 b->onClick.Add(b, [ref, onClick] {
                   if (O* o = ref.Get()) onClick(*o);
                 });
               });
  }
  // A tap on the button runs `onClick`, which holds what it needs itself.
  ScreenTable& Tap(std::string name, std::function<void()> onClick) {
    return Row(std::move(name), ScreenElementKind::Button, {},
               [onClick](const BuiltScreen& s, const std::string& n) {
                 Button* b = s.Get<Button>(n);
                 b->onClick.Add(b, onClick);
               });
  }

  // Hands the element to `use` (components added to it, children switched, …).
  ScreenTable& With(std::string name, ScreenElementKind kind, std::function<void(GameObject*)> use,
                    std::string part = {}) {
    return Row(std::move(name), kind, std::move(part),
               [use](const BuiltScreen& s, const std::string& n) { use(s.Get(n)); });
  }

  // Adds a C to the element, lets `setUp` fill it, then binds the rows `declare(table, c)` adds
  // for it (with c null when the check reads them). With `when`, only an element for which it
  // answers true gets the C and its rows.
  template <class C>
  ScreenTable& Host(std::string name, ScreenElementKind kind,
                    std::function<void(ScreenTable&, C*)> declare,
                    std::function<void(C&)> setUp = {},
                    std::function<bool(GameObject*)> when = {}) {
    ScreenTable names;
    declare(names, nullptr);
    Row(std::move(name), kind, {},
        [declare, setUp, when](const BuiltScreen& s, const std::string& n) {
          GameObject* host = s.Get(n);
          if (when && !when(host)) return;
          C* c = host->template AddComponent<C>();
          if (setUp) setUp(*c);
          ScreenTable own;
          declare(own, c);
          own.Bind(s);
        });
    rows.back().nested = names.Binds();
    return *this;
  }

  // As Host, with the C made on the element by `make` (a component made with what it uses); a
  // null answer leaves the element without a C and its rows.
  template <class C>
  ScreenTable& HostMade(std::string name, ScreenElementKind kind,
                        std::function<C*(GameObject*)> make,
                        std::function<void(ScreenTable&, C*)> declare,
                        std::function<void(C&)> setUp = {}) {
    ScreenTable names;
    declare(names, nullptr);
    Row(std::move(name), kind, {},
        [make, declare, setUp](const BuiltScreen& s, const std::string& n) {
          C* c = make(s.Get(n));
          if (!c) return;
          if (setUp) setUp(*c);
          ScreenTable own;
          declare(own, c);
          own.Bind(s);
        });
    rows.back().nested = names.Binds();
    return *this;
  }

  // Every row's element and kind, nested rows after their host, for ScreenFile::CheckBinds.
  std::vector<ScreenBind> Binds() const {
    std::vector<ScreenBind> all;
    for (const Entry& r : rows) {
      all.push_back({r.name, r.kind});
      all.insert(all.end(), r.nested.begin(), r.nested.end());
    }
    return all;
  }

  // Assigns and wires every row from the built screen, in row order. A name the file lacks (the
  // start-up check reports it first) throws std::runtime_error naming the file and the element.
  void Bind(const BuiltScreen& screen) const {
    for (const Entry& r : rows)
      if (r.bind) r.bind(screen, r.name + r.part);
  }

 private:
  struct Entry {
    std::string name;
    ScreenElementKind kind;
    std::string part;
    std::function<void(const BuiltScreen&, const std::string&)> bind;
    std::vector<ScreenBind> nested;
  };

  ScreenTable& Row(std::string name, ScreenElementKind kind, std::string part,
                   std::function<void(const BuiltScreen&, const std::string&)> bind) {
    rows.push_back({std::move(name), kind, std::move(part), std::move(bind), {}});
    return *this;
  }

  static void Assign(GameObject*& m, const BuiltScreen& s, const std::string& n) { m = s.Get(n); }
  static void Assign(Ref<GameObject>& m, const BuiltScreen& s, const std::string& n) {
    m = s.Get(n);
  }
  template <class C>
  static void Assign(Ref<C>& m, const BuiltScreen& s, const std::string& n) {
    m = s.Get<C>(n);
  }
  template <class C>
  static void Assign(C*& m, const BuiltScreen& s, const std::string& n) {
    m = s.Get<C>(n);
  }
  template <class C>
  static void Assign(std::vector<Ref<C>>& m, const BuiltScreen& s, const std::string& n) {
    if constexpr (std::is_same_v<C, GameObject>)
      m.emplace_back(s.Get(n));
    else
      m.emplace_back(s.Get<C>(n));
  }

  std::vector<Entry> rows;
};

}  // namespace qf
