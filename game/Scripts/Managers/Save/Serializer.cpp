#include "Managers/Save/Serializer.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "Managers/Save/SaveStateFields.h"
#include "engine/core/XmlDocument.h"

using qf::XmlDocument;
using qf::XmlElement;
using qf::XmlNode;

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
bool InNoNamespace(const qf::XmlNode& e) {
    if (!e.hasAttributes) return true;
    const char* ns = e.handle.Attribute("xmlns");
    return ns == nullptr || *ns == '\0';
}

// Reads one field element from the flattened document: its content is nodes[begin, end), its
// own children sit at depth `depth` + 1.
struct FieldReader {
    SaveState& state;
    const std::vector<qf::XmlNode>& nodes;
    size_t begin, end;
    unsigned depth;
    const char* name;
    std::string& scratch;

    // Text of the element whose content is nodes[b, e) with children at depth d.
    std::string_view TextOf(size_t b, size_t e, unsigned d) const {
        if (e == b) return {};
        if (e == b + 1 && !nodes[b].element) return nodes[b].text;
        scratch.clear();
        for (size_t k = b; k < e; ++k) {
            if (nodes[k].depth != d) continue;
            if (nodes[k].element) Fail(name, "holds child elements where a value was expected");
            scratch += nodes[k].text;
        }
        return scratch;
    }
    int IntOf(std::string_view text) const {
        int v;
        if (!ParseInt(text, v)) Fail(name, Quoted(text) + " is not a whole number in the 32-bit range");
        return v;
    }
    // The text of each child named `item` (in no namespace), in order; other children are skipped.
    template <class F>
    void ForEachItem(const char* item, F&& f) const {
        const unsigned d = depth + 1;
        for (size_t k = begin; k < end;) {
            size_t stop = k + 1;
            while (stop < end && nodes[stop].depth > d) ++stop;
            if (nodes[k].element && std::strcmp(nodes[k].text, item) == 0 && InNoNamespace(nodes[k]))
                f(TextOf(k + 1, stop, d + 1));
            k = stop;
        }
    }

    void operator()(int SaveState::*m) const { state.*m = IntOf(TextOf(begin, end, depth + 1)); }
    void operator()(bool SaveState::*m) const {
        std::string_view text = TextOf(begin, end, depth + 1);
        if (!ParseBool(text, state.*m)) Fail(name, Quoted(text) + " is not a bool (true, false, 1 or 0)");
    }
    void operator()(std::string SaveState::*m) const { state.*m = TextOf(begin, end, depth + 1); }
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

struct FieldWriter {
    const SaveState& state;
    XmlElement& parent;
    const char* name;

    static void AppendInt(XmlElement& e, const char* element, int v) {
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        e.AppendElement(element, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    }

    void operator()(int SaveState::*m) const { AppendInt(parent, name, state.*m); }
    void operator()(bool SaveState::*m) const { parent.AppendElement(name, state.*m ? "true" : "false"); }
    void operator()(std::string SaveState::*m) const { parent.AppendElement(name, state.*m); }
    void operator()(std::optional<std::vector<int>> SaveState::*m) const {
        const auto& items = state.*m;
        if (!items) return;
        XmlElement e = parent.AppendElement(name);
        for (int v : *items) AppendInt(e, "int", v);
    }
    void operator()(std::set<int> SaveState::*m) const {
        XmlElement e = parent.AppendElement(name);
        for (int v : state.*m) AppendInt(e, "int", v);
    }
    void operator()(std::set<std::string> SaveState::*m) const {
        XmlElement e = parent.AppendElement(name);
        for (const std::string& v : state.*m) e.AppendElement("string", v);
    }
};

}  // namespace

template <>
std::string Serializer::Serialize<SaveState>(const SaveState& record) {
    XmlDocument doc;
    XmlElement root = doc.Create("1.0", "utf-16", RootName);
    root.SetAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    root.SetAttribute("xmlns:xsd", "http://www.w3.org/2001/XMLSchema");
    for (const SaveStateField& f : SaveStateFields) std::visit(FieldWriter{record, root, f.name}, f.member);
    return doc.Write("  ");
}

template <>
SaveState Serializer::Deserialize<SaveState>(std::string_view text) {
    XmlDocument doc;
    std::string error;
    if (!doc.Parse(text, &error)) throw SerializeError("not well-formed XML: " + error);
    std::vector<qf::XmlNode> nodes;
    nodes.reserve(256);
    doc.Flatten(nodes);
    const qf::XmlNode& root = nodes.front();
    if (std::strcmp(root.text, RootName) != 0)
        throw SerializeError(std::string("the root element is <") + root.text + ">, not <SaveState>");
    if (!InNoNamespace(root))
        throw SerializeError(std::string("the root element <SaveState> is in the namespace \"") +
                             root.handle.Attribute("xmlns") + "\", not in none");

    SaveState state;
    std::string scratch;
    // Fields usually come in declared order, so the next one is tried before a search.
    size_t next = 0;
    for (size_t i = 1; i < nodes.size();) {
        size_t stop = i + 1;
        while (stop < nodes.size() && nodes[stop].depth > 1) ++stop;
        const qf::XmlNode& e = nodes[i];
        if (e.element) {
            int index;
            if (next < SaveStateFields.size() && std::strcmp(e.text, SaveStateFields[next].name) == 0)
                index = static_cast<int>(next);
            else
                index = FindSaveStateField(e.text);
            if (index >= 0 && InNoNamespace(e)) {
                const SaveStateField& f = SaveStateFields[static_cast<size_t>(index)];
                std::visit(FieldReader{state, nodes, i + 1, stop, 1, f.name, scratch}, f.member);
                next = static_cast<size_t>(index) + 1;
            }
        }
        i = stop;
    }
    return state;
}
