#include "Managers/Save/Serializer.h"

#include <charconv>
#include <cstdint>

#include "Managers/Save/SaveStateFields.h"
#include "engine/core/XmlDocument.h"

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

// An element counts only when it is in no namespace: no prefix and no default namespace declared
// on it. The root was checked for both, so nothing is inherited.
bool InNoNamespace(const XmlElement& e) {
    if (e.Name().find(':') != std::string_view::npos) return false;
    const char* ns = e.Attribute("xmlns");
    return ns == nullptr || *ns == '\0';
}

std::string TextOf(const XmlElement& e, const char* field) {
    std::string text;
    if (!e.Text(text)) Fail(field, "holds child elements where a value was expected");
    return text;
}

int IntOf(const XmlElement& e, const char* field) {
    std::string text = TextOf(e, field);
    int v;
    if (!ParseInt(text, v)) Fail(field, Quoted(text) + " is not a whole number in the 32-bit range");
    return v;
}

// Children named `item` (in no namespace) in order; other children are skipped.
template <class F>
void ForEachItem(const XmlElement& e, std::string_view item, F&& f) {
    for (XmlElement c = e.FirstChildElement(); c; c = c.NextSiblingElement())
        if (c.Name() == item && InNoNamespace(c)) f(c);
}

struct FieldReader {
    SaveState& state;
    const XmlElement& e;
    const char* name;

    void operator()(int SaveState::*m) const { state.*m = IntOf(e, name); }
    void operator()(bool SaveState::*m) const {
        std::string text = TextOf(e, name);
        if (!ParseBool(text, state.*m)) Fail(name, Quoted(text) + " is not a bool (true, false, 1 or 0)");
    }
    void operator()(std::string SaveState::*m) const { state.*m = TextOf(e, name); }
    void operator()(std::optional<std::vector<int>> SaveState::*m) const {
        std::vector<int> items;
        ForEachItem(e, "int", [&](const XmlElement& c) { items.push_back(IntOf(c, name)); });
        state.*m = std::move(items);
    }
    void operator()(std::set<int> SaveState::*m) const {
        ForEachItem(e, "int", [&](const XmlElement& c) { (state.*m).insert(IntOf(c, name)); });
    }
    void operator()(std::set<std::string> SaveState::*m) const {
        ForEachItem(e, "string", [&](const XmlElement& c) { (state.*m).insert(TextOf(c, name)); });
    }
};

struct FieldWriter {
    const SaveState& state;
    XmlElement& parent;
    const char* name;

    static void SetInt(XmlElement& e, int v) {
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        e.SetText(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    }

    void operator()(int SaveState::*m) const {
        XmlElement e = parent.AppendElement(name);
        SetInt(e, state.*m);
    }
    void operator()(bool SaveState::*m) const { parent.AppendElement(name).SetText(state.*m ? "true" : "false"); }
    void operator()(std::string SaveState::*m) const { parent.AppendElement(name).SetText(state.*m); }
    void operator()(std::optional<std::vector<int>> SaveState::*m) const {
        const auto& items = state.*m;
        if (!items) return;
        XmlElement e = parent.AppendElement(name);
        for (int v : *items) {
            XmlElement c = e.AppendElement("int");
            SetInt(c, v);
        }
    }
    void operator()(std::set<int> SaveState::*m) const {
        XmlElement e = parent.AppendElement(name);
        for (int v : state.*m) {
            XmlElement c = e.AppendElement("int");
            SetInt(c, v);
        }
    }
    void operator()(std::set<std::string> SaveState::*m) const {
        XmlElement e = parent.AppendElement(name);
        for (const std::string& v : state.*m) e.AppendElement("string").SetText(v);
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
    XmlElement root = doc.Root();
    if (root.Name() != RootName) throw SerializeError("the root element is <" + std::string(root.Name()) + ">, not <SaveState>");
    if (const char* ns = root.Attribute("xmlns"); ns && *ns)
        throw SerializeError(std::string("the root element <SaveState> is in the namespace \"") + ns + "\", not in none");

    SaveState state;
    // Fields usually come in declared order, so the next one is tried before a search.
    size_t next = 0;
    for (XmlElement e = root.FirstChildElement(); e; e = e.NextSiblingElement()) {
        std::string_view name = e.Name();
        int index;
        if (next < SaveStateFields.size() && name == SaveStateFields[next].name)
            index = static_cast<int>(next);
        else if ((index = FindSaveStateField(name)) < 0)
            continue;
        if (!InNoNamespace(e)) continue;
        const SaveStateField& f = SaveStateFields[static_cast<size_t>(index)];
        std::visit(FieldReader{state, e, f.name}, f.member);
        next = static_cast<size_t>(index) + 1;
    }
    return state;
}
