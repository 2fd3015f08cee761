#include "engine/core/XmlDocument.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <pugixml.hpp>
#include <type_traits>

namespace qf {

namespace {

// Standard options without CR LF folding (see the class comment) and with whitespace-only text
// kept where it is an element's only child, so " " as a value survives a round trip while the
// indentation between elements is still dropped. An element's leading text is kept in the element
// itself rather than in a child node (half the nodes for a document of text-only elements); Text()
// puts the two back together.
constexpr unsigned ParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute |
    pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata |
    pugi::parse_fragment;  // keeps text outside the document element, so that it can be refused

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsBlank(const char* s) {
  for (; *s; ++s)
    if (!IsXmlSpace(*s)) return false;
  return true;
}

class StringWriter final : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& o) : out(o) {}
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }

 private:
  std::string& out;
};

}  // namespace

const char* XmlElement::Name() const { return pugi::xml_node(node).name(); }

bool XmlElement::NameIs(const char* name) const {
  return std::strcmp(pugi::xml_node(node).name(), name) == 0;
}

bool XmlElement::HasAttributes() const {
  return static_cast<bool>(pugi::xml_node(node).first_attribute());
}

XmlElement XmlElement::FirstChildElement() const {
  for (pugi::xml_node c = pugi::xml_node(node).first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) return XmlElement(c.internal_object());
  return {};
}

XmlElement XmlElement::NextSiblingElement() const {
  for (pugi::xml_node c = pugi::xml_node(node).next_sibling(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) return XmlElement(c.internal_object());
  return {};
}

const char* XmlElement::Attribute(const char* name) const {
  pugi::xml_attribute a = pugi::xml_node(node).attribute(name);
  return a ? a.value() : nullptr;
}

bool XmlElement::Text(std::string_view& out, std::string& scratch) const {
  out = {};
  if (!node) return false;
  const pugi::xml_node n(node);
  // Leading text sits in the element itself (parsed documents), or in a first text child
  // (built ones). The common case, one run of text and no child, needs no join.
  const char* leading = n.value();
  pugi::xml_node first = n.first_child();
  if (!first) {
    out = leading;
    return true;
  }
  pugi::xml_node second = first.next_sibling();
  const pugi::xml_node_type type = first.type();
  // The element holds text of its own when its text data is the element itself.
  if (n.text().data() != n) {
    if (!second && (type == pugi::node_pcdata || type == pugi::node_cdata)) {
      out = first.value();
      return true;
    }
  } else if (!second && type == pugi::node_pcdata && IsBlank(first.value())) {
    // A whitespace-only run right before the end tag, after the element's own text, is kept
    // by the parser only because no child node preceded it; it is indentation, as it would
    // be after a text node.
    out = leading;
    return true;
  }
  scratch.assign(leading);
  for (pugi::xml_node c = first; c; c = c.next_sibling()) {
    switch (c.type()) {
      case pugi::node_pcdata:
      case pugi::node_cdata:
        scratch += c.value();
        break;
      case pugi::node_element:
        return false;
      default:
        break;
    }
  }
  out = scratch;
  return true;
}

// Null checks on the handles without a library call each: a handle is exactly its pointer.
static_assert(std::is_trivially_copyable_v<pugi::xml_node> &&
              sizeof(pugi::xml_node) == sizeof(void*));
static_assert(std::is_trivially_copyable_v<pugi::xml_attribute> &&
              sizeof(pugi::xml_attribute) == sizeof(void*));

namespace {
pugi::xml_node_struct* Raw(pugi::xml_node n) { return std::bit_cast<pugi::xml_node_struct*>(n); }
bool IsNull(pugi::xml_node n) { return Raw(n) == nullptr; }
bool IsNull(pugi::xml_attribute a) { return std::bit_cast<void*>(a) == nullptr; }
pugi::xml_node Node(pugi::xml_node_struct* n) { return std::bit_cast<pugi::xml_node>(n); }
}  // namespace

bool XmlElement::Describe(pugi::xml_node_struct* node, XmlChild& out) {
  const pugi::xml_node n = Node(node);
  out.element = XmlElement(node);
  out.name = n.name();
  out.hasAttributes = !IsNull(n.first_attribute());
  out.simpleText = IsNull(n.first_child()) ? n.value() : nullptr;
  return true;
}

bool XmlElement::FirstChild(XmlChild& out) const {
  for (pugi::xml_node c = Node(node).first_child(); !IsNull(c); c = c.next_sibling())
    if (c.type() == pugi::node_element) return Describe(Raw(c), out);
  return false;
}

bool XmlElement::NextSibling(XmlChild& out) {
  for (pugi::xml_node c = Node(out.element.node).next_sibling(); !IsNull(c); c = c.next_sibling())
    if (c.type() == pugi::node_element) return Describe(Raw(c), out);
  return false;
}

XmlElement XmlElement::AppendElement(const char* name) {
  return XmlElement(pugi::xml_node(node).append_child(name).internal_object());
}

XmlElement XmlElement::AppendElement(const char* name, std::string_view text) {
  pugi::xml_node c = pugi::xml_node(node).append_child(name);
  if (!text.empty()) c.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
  return XmlElement(c.internal_object());
}

void XmlElement::SetText(std::string_view text) {
  pugi::xml_node n(node);
  n.remove_children();
  if (!text.empty()) n.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

void XmlElement::ReplaceText(std::string_view text) {
  // Checked only as far as is cheap: this is the refill path of documents this class built.
  pugi::xml_node c = pugi::xml_node(node).first_child();
  if (!text.empty() && c.type() == pugi::node_pcdata) {
    assert(c.next_sibling().empty() && *pugi::xml_node(node).value() == '\0');
    c.set_value(text.data(), text.size());
    return;
  }
  SetText(text);
}

void XmlElement::SetAttribute(const char* name, std::string_view value) {
  pugi::xml_node n(node);
  pugi::xml_attribute a = n.attribute(name);
  if (!a) a = n.append_attribute(name);
  a.set_value(value.data(), value.size());
}

XmlDocument::XmlDocument() : doc(new pugi::xml_document) {}
XmlDocument::~XmlDocument() { delete doc; }

bool XmlDocument::Parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) {
    doc->reset();
    if (error) *error = std::move(why);
    return false;
  };
  // The parser stops at a NUL and would silently drop what follows; XML allows no NUL at all.
  if (size_t nul = text.find('\0'); nul != std::string_view::npos)
    return fail("NUL character at offset " + std::to_string(nul));
  pugi::xml_parse_result r =
      doc->load_buffer(text.data(), text.size(), ParseOptions, pugi::encoding_utf8);
  if (!r) return fail(std::string(r.description()) + " at offset " + std::to_string(r.offset));
  int elements = 0;
  for (pugi::xml_node c = doc->first_child(); c; c = c.next_sibling()) {
    switch (c.type()) {
      case pugi::node_element:
        ++elements;
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        if (!IsBlank(c.value())) return fail("text outside the document element");
        break;
      default:
        break;
    }
  }
  if (elements != 1)
    return fail(elements == 0 ? "no document element" : "more than one document element");
  return true;
}

XmlElement XmlDocument::Root() const {
  return XmlElement(doc->document_element().internal_object());
}

XmlElement XmlDocument::Create(const char* version, const char* encoding, const char* rootName) {
  doc->reset();
  pugi::xml_node decl = doc->append_child(pugi::node_declaration);
  decl.append_attribute("version").set_value(version);
  if (encoding && *encoding) decl.append_attribute("encoding").set_value(encoding);
  return XmlElement(doc->append_child(rootName).internal_object());
}

std::string XmlDocument::Write(std::string_view indent) const {
  std::string out;
  out.reserve(4096);  // a whole save record without a regrowth
  StringWriter w(out);
  doc->save(w, std::string(indent).c_str(), pugi::format_indent | pugi::format_no_declaration,
            pugi::encoding_utf8);
  return out;
}

}  // namespace qf
