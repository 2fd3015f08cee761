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

// Reads text laid out the way Serialize writes it, without building a tree: no declaration or
// exactly the one Serialize writes, the root bare or with exactly its two namespace declarations,
// field and item elements without attributes (self-closing as "/>" or " />"), plain text without
// references, whitespace between elements. Anything else, and any value that does not parse,
// makes Read false, and the caller reads the text through the document instead, which also words
// every failure; a true result is the record that reading gives for the same text. Every read is
// bounds-checked against the text.
class PlainReader {
 public:
  explicit PlainReader(std::string_view t) : s(t) {}

  bool Read(SaveState& state) {
    if (s.find('\0') != std::string_view::npos) return false;
    Skip(Declaration);
    SkipSpace();
    if (!Skip(RootOpenBare) && !Skip(RootOpenWritten)) return false;
    size_t next = 0;
    for (;;) {
      SkipSpace();
      if (Skip(RootClose)) {
        SkipSpace();
        return p == s.size();
      }
      std::string_view name;
      bool empty;
      if (!OpenTag(name, empty)) return false;
      int index = -1;
      if (next < SaveStateFields.size() && name == SaveStateFields[next].name)
        index = static_cast<int>(next);
      else
        index = FindSaveStateField(name);
      if (index < 0) return false;
      const SaveStateField& f = SaveStateFields[static_cast<size_t>(index)];
      if (!std::visit(Field{*this, state, name, empty}, f.member)) return false;
      next = static_cast<size_t>(index) + 1;
    }
  }

 private:
  static constexpr std::string_view Declaration = "<?xml version=\"1.0\" encoding=\"utf-16\"?>";
  static constexpr std::string_view RootOpenBare = "<SaveState>";
  static constexpr std::string_view RootOpenWritten =
      "<SaveState xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">";
  static constexpr std::string_view RootClose = "</SaveState>";

  std::string_view s;
  size_t p = 0;

  bool Skip(std::string_view token) {
    if (s.substr(p, token.size()) != token) return false;
    p += token.size();
    return true;
  }
  void SkipSpace() {
    while (p < s.size() && IsXmlSpace(s[p])) ++p;
  }
  static bool EndsName(char c) { return IsXmlSpace(c) || c == '/' || c == '>' || c == '<'; }

  // "<name>", "<name/>" or "<name />"; `empty` tells the self-closing forms.
  bool OpenTag(std::string_view& name, bool& empty) {
    if (p >= s.size() || s[p] != '<') return false;
    const size_t start = ++p;
    while (p < s.size() && !EndsName(s[p])) ++p;
    name = s.substr(start, p - start);
    if (name.empty()) return false;
    if (Skip(">")) return empty = false, true;
    if (Skip("/>") || Skip(" />")) return empty = true, true;
    return false;
  }
  // "</name>".
  bool CloseTag(std::string_view name) {
    if (!Skip("</") || !Skip(name)) return false;
    return Skip(">");
  }
  // The text of an element whose start tag was just read, through its end tag.
  bool TextOf(std::string_view name, bool empty, std::string_view& text) {
    if (empty) return text = {}, true;
    const size_t start = p;
    while (p < s.size() && s[p] != '<') {
      if (s[p] == '&') return false;
      ++p;
    }
    text = s.substr(start, p - start);
    return CloseTag(name);
  }
  // The texts of the `item` children of a container element whose start tag was just read,
  // through its end tag.
  template <class F>
  bool Items(std::string_view name, bool empty, std::string_view item, F&& f) {
    if (empty) return true;
    for (;;) {
      SkipSpace();
      if (CloseTag(name)) return true;
      std::string_view child;
      bool childEmpty;
      std::string_view text;
      if (!OpenTag(child, childEmpty) || child != item || !TextOf(child, childEmpty, text) ||
          !f(text))
        return false;
    }
  }

  struct Field {
    PlainReader& r;
    SaveState& state;
    std::string_view name;
    bool empty;

    bool operator()(int SaveState::*m) const {
      std::string_view text;
      return r.TextOf(name, empty, text) && ParseInt(text, state.*m);
    }
    bool operator()(bool SaveState::*m) const {
      std::string_view text;
      return r.TextOf(name, empty, text) && ParseBool(text, state.*m);
    }
    bool operator()(std::string SaveState::*m) const {
      std::string_view text;
      if (!r.TextOf(name, empty, text)) return false;
      state.*m = text;
      return true;
    }
    bool operator()(std::optional<std::vector<int>> SaveState::*m) const {
      std::vector<int> items;
      items.reserve(3);
      if (!r.Items(name, empty, "int", [&](std::string_view text) {
            int v;
            if (!ParseInt(text, v)) return false;
            items.push_back(v);
            return true;
          }))
        return false;
      state.*m = std::move(items);
      return true;
    }
    bool operator()(std::set<int> SaveState::*m) const {
      std::set<int>& set = state.*m;
      return r.Items(name, empty, "int", [&](std::string_view text) {
        int v;
        if (!ParseInt(text, v)) return false;
        set.insert(set.end(), v);
        return true;
      });
    }
    bool operator()(std::set<std::string> SaveState::*m) const {
      std::set<std::string>& set = state.*m;
      return r.Items(name, empty, "string", [&](std::string_view text) {
        set.emplace_hint(set.end(), text);
        return true;
      });
    }
  };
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
  {
    SaveState state;
    if (PlainReader(text).Read(state)) return state;
  }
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
