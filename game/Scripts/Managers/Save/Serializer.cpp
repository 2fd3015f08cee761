#include "Managers/Save/Serializer.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

#include "Managers/Save/SaveStateFields.h"
#include "engine/core/XmlDocument.h"

using qf::XmlChild;
using qf::XmlDocument;
using qf::XmlElement;

namespace {

constexpr const char* RootName = "SaveState";

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsXmlSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsXmlSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string Quoted(std::string_view s) {
  constexpr size_t Max = 40;
  std::string q = "\"";
  q += s.size() > Max ? std::string(s.substr(0, Max)) + "..." : std::string(s);
  q += "\"";
  return q;
}

[[noreturn]] void Fail(const char* element, const std::string& why) {
  throw SerializeError(std::string("element <") + element + ">: " + why);
}

// Name comparison inline: the names are short and a library call per element costs more than
// the comparison itself.
bool SameName(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

bool ParseInt(std::string_view text, int& out) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    if (value > int64_t(INT32_MAX) + 1) return false;
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

bool ParseBool(std::string_view text, bool& out) {
  std::string_view s = Trim(text);
  if (s == "true" || s == "1") return out = true, true;
  if (s == "false" || s == "0") return out = false, true;
  return false;
}

// An element counts only when it is in no namespace: no prefix (a prefixed name never matches a
// field or item name) and no default namespace declared on it. The root was checked for both, so
// nothing is inherited.
bool InNoNamespace(const XmlChild& e) {
  if (!e.hasAttributes) return true;
  const char* ns = e.element.Attribute("xmlns");
  return ns == nullptr || *ns == '\0';
}

// Reads one field element into the record.
struct FieldReader {
  SaveState& state;
  const XmlChild& element;
  const char* name;
  std::string& scratch;

  // The text of a text-only element; a child element fails the read.
  std::string_view TextOf(const XmlChild& e) const {
    if (e.simpleText) return e.simpleText;
    std::string_view text;
    if (!e.element.Text(text, scratch))
      Fail(name, "holds child elements where a value was expected");
    return text;
  }
  int IntOf(std::string_view text) const {
    int v;
    if (!ParseInt(text, v)) Fail(name, Quoted(text) + " is not a whole number in the 32-bit range");
    return v;
  }
  // The text of each child named `item` (in no namespace), in order; other children are skipped.
  template <class F>
  void ForEachItem(const char* item, F&& f) const {
    XmlChild c;
    for (bool more = element.element.FirstChild(c); more; more = XmlElement::NextSibling(c))
      if (SameName(c.name, item) && InNoNamespace(c)) f(TextOf(c));
  }

  void operator()(int SaveState::*m) const { state.*m = IntOf(TextOf(element)); }
  void operator()(bool SaveState::*m) const {
    std::string_view text = TextOf(element);
    if (!ParseBool(text, state.*m))
      Fail(name, Quoted(text) + " is not a bool (true, false, 1 or 0)");
  }
  void operator()(std::string SaveState::*m) const { state.*m = TextOf(element); }
  void operator()(std::optional<std::vector<int>> SaveState::*m) const {
    std::vector<int> items;
    items.reserve(3);
    ForEachItem("int", [&](std::string_view text) { items.push_back(IntOf(text)); });
    state.*m = std::move(items);
  }
  // Members usually come in ascending order, so the end is tried as the place first.
  void operator()(std::set<int> SaveState::*m) const {
    std::set<int>& set = state.*m;
    ForEachItem("int", [&](std::string_view text) { set.insert(set.end(), IntOf(text)); });
  }
  void operator()(std::set<std::string> SaveState::*m) const {
    std::set<std::string>& set = state.*m;
    ForEachItem("string", [&](std::string_view text) { set.emplace_hint(set.end(), text); });
  }
};

// Formats an int into a small buffer; the view lives as long as the writer's buffer.
struct IntText {
  char buf[16];
  std::string_view operator()(int v) {
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string_view(buf, static_cast<size_t>(r.ptr - buf));
  }
};

// What decides the tree of an encoded record apart from its values: which arrays are present and
// their lengths, the set sizes, which strings are empty (an empty text is an element without a
// text node). One word per field in declared order; 0 for fields whose tree never changes.
using EncodeShape = std::array<size_t, SaveStateFields.size()>;

struct ShapeReader {
  size_t& word;
  const SaveState& state;

  void operator()(int SaveState::*) const { word = 0; }
  void operator()(bool SaveState::*) const { word = 0; }
  void operator()(std::string SaveState::*m) const { word = (state.*m).empty() ? 1 : 0; }
  void operator()(std::optional<std::vector<int>> SaveState::*m) const {
    word = (state.*m) ? (state.*m)->size() + 1 : 0;
  }
  void operator()(std::set<int> SaveState::*m) const { word = (state.*m).size(); }
  // Only one member can be empty, and it sorts first.
  void operator()(std::set<std::string> SaveState::*m) const {
    const auto& set = state.*m;
    word = set.size() * 2 + (!set.empty() && set.begin()->empty() ? 1 : 0);
  }
};

// Builds the tree of a record, keeping each element that holds a text node, in writing order.
struct FieldWriter {
  const SaveState& state;
  XmlElement& parent;
  const char* name;
  std::vector<XmlElement>& texts;

  void Append(XmlElement& e, const char* element, std::string_view text) const {
    XmlElement c = e.AppendElement(element, text);
    if (!text.empty()) texts.push_back(c);
  }

  void operator()(int SaveState::*m) const { Append(parent, name, IntText{}(state.*m)); }
  void operator()(bool SaveState::*m) const { Append(parent, name, state.*m ? "true" : "false"); }
  void operator()(std::string SaveState::*m) const { Append(parent, name, state.*m); }
  void operator()(std::optional<std::vector<int>> SaveState::*m) const {
    const auto& items = state.*m;
    if (!items) return;
    XmlElement e = parent.AppendElement(name);
    for (int v : *items) Append(e, "int", IntText{}(v));
  }
  void operator()(std::set<int> SaveState::*m) const {
    XmlElement e = parent.AppendElement(name);
    for (int v : state.*m) Append(e, "int", IntText{}(v));
  }
  void operator()(std::set<std::string> SaveState::*m) const {
    XmlElement e = parent.AppendElement(name);
    for (const std::string& v : state.*m) Append(e, "string", v);
  }
};

// Rewrites the text nodes of a tree that FieldWriter built for a record of the same shape, in the
// same order.
struct FieldRewriter {
  const SaveState& state;
  XmlElement*& next;

  void Put(std::string_view text) const {
    if (!text.empty()) (next++)->ReplaceText(text);
  }

  void operator()(int SaveState::*m) const { Put(IntText{}(state.*m)); }
  void operator()(bool SaveState::*m) const { Put(state.*m ? "true" : "false"); }
  void operator()(std::string SaveState::*m) const { Put(state.*m); }
  void operator()(std::optional<std::vector<int>> SaveState::*m) const {
    if (const auto& items = state.*m)
      for (int v : *items) Put(IntText{}(v));
  }
  void operator()(std::set<int> SaveState::*m) const {
    for (int v : state.*m) Put(IntText{}(v));
  }
  void operator()(std::set<std::string> SaveState::*m) const {
    for (const std::string& v : state.*m) Put(v);
  }
};

// The last tree this thread encoded. Building a tree costs about as much as writing it out, so
// a record of the same shape as the previous one only has its values rewritten. Rewritten texts
// that grow take new storage in the document and the old storage is only given back a page at a
// time, so the tree is also built afresh every RebuildEvery encodes to keep that bounded. A record
// far larger than any the game writes (a tool's input) is not kept, so that one such record
// cannot hold its tree for the thread's lifetime.
struct EncodeCache {
  static constexpr unsigned RebuildEvery = 4096;
  static constexpr size_t MaxKeptText = 64 * 1024;
  XmlDocument doc;
  EncodeShape shape{};
  std::vector<XmlElement> texts;
  unsigned uses = 0;
  bool built = false;
};

}  // namespace

template <>
std::string Serializer::Serialize<SaveState>(const SaveState& record) {
  thread_local EncodeCache cache;
  EncodeShape shape;
  for (size_t i = 0; i < SaveStateFields.size(); ++i)
    std::visit(ShapeReader{shape[i], record}, SaveStateFields[i].member);

  if (cache.built && shape == cache.shape && ++cache.uses < EncodeCache::RebuildEvery) {
    XmlElement* next = cache.texts.data();
    for (const SaveStateField& f : SaveStateFields)
      std::visit(FieldRewriter{record, next}, f.member);
  } else {
    // Marked unbuilt until complete, so that a failure part-way cannot leave a tree that a
    // later record of this shape would reuse.
    cache.built = false;
    cache.texts.clear();
    XmlElement root = cache.doc.Create("1.0", "utf-16", RootName);
    root.SetAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    root.SetAttribute("xmlns:xsd", "http://www.w3.org/2001/XMLSchema");
    for (const SaveStateField& f : SaveStateFields)
      std::visit(FieldWriter{record, root, f.name, cache.texts}, f.member);
    cache.shape = shape;
    cache.uses = 0;
    cache.built = true;
  }
  std::string text = cache.doc.Write("  ");
  if (text.size() > EncodeCache::MaxKeptText) {
    cache.built = false;
    cache.doc.Create("1.0", "", RootName);
    cache.texts.clear();
    cache.texts.shrink_to_fit();
  }
  return text;
}

template <>
SaveState Serializer::Deserialize<SaveState>(std::string_view text) {
  XmlDocument doc;
  std::string error;
  if (!doc.Parse(text, &error)) throw SerializeError("not well-formed XML: " + error);
  const XmlElement root = doc.Root();
  if (!root.NameIs(RootName))
    throw SerializeError(std::string("the root element is <") + root.Name() + ">, not <SaveState>");
  if (const char* ns = root.Attribute("xmlns"); ns != nullptr && *ns != '\0')
    throw SerializeError(std::string("the root element <SaveState> is in the namespace \"") + ns +
                         "\", not in none");

  SaveState state;
  std::string scratch;
  // Fields usually come in declared order, so the next one is tried before a search.
  size_t next = 0;
  XmlChild e;
  for (bool more = root.FirstChild(e); more; more = XmlElement::NextSibling(e)) {
    int index;
    if (next < SaveStateFields.size() && SameName(e.name, SaveStateFields[next].name))
      index = static_cast<int>(next);
    else
      index = FindSaveStateField(e.name);
    if (index >= 0 && InNoNamespace(e)) {
      const SaveStateField& f = SaveStateFields[static_cast<size_t>(index)];
      std::visit(FieldReader{state, e, f.name, scratch}, f.member);
      next = static_cast<size_t>(index) + 1;
    }
  }
  return state;
}
