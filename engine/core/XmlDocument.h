#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

namespace qf {

struct XmlChild;

// Non-owning view of one element of an XmlDocument. Valid only while its document lives and is
// not re-parsed; an empty view (default-constructed, or past the last sibling) reads as false and
// answers every query with nothing.
class XmlElement {
 public:
  XmlElement() = default;

  explicit operator bool() const { return node != nullptr; }

  // The qualified name as written, prefix included ("xsi:nil"); NUL-terminated.
  const char* Name() const;
  bool NameIs(const char* name) const;
  bool HasAttributes() const;
  XmlElement FirstChildElement() const;
  XmlElement NextSiblingElement() const;

  // The attribute's value, or nullptr when the element has no attribute of that name.
  const char* Attribute(const char* name) const;

  // The element's text: its text and CDATA children joined in order. Comments and processing
  // instructions are not kept by the parser. False when the element has a child element, which
  // a text-only element must not have. `out` points into the document when the element holds a
  // single text node, else into `scratch`; either way it is valid until the next call with
  // the same scratch or a change of the document.
  bool Text(std::string_view& out, std::string& scratch) const;

  // The cheap way to walk a document: one call per element gathers all that a reader usually
  // needs. FirstChild reads the first child element into `out`, NextSibling steps `out` to the
  // next sibling element of out.element; each is false (leaving `out` as it was) when there is
  // none.
  bool FirstChild(XmlChild& out) const;
  static bool NextSibling(XmlChild& out);

  // Building. Names are NUL-terminated; names and text are copied into the document.
  XmlElement AppendElement(const char* name);
  // A child element holding `text` (an empty text gives an empty element).
  XmlElement AppendElement(const char* name, std::string_view text);
  void SetText(std::string_view text);
  // SetText for an element built holding exactly one text node (AppendElement with a text, or
  // SetText): that node is kept and its text rewritten in place, its storage reused when the
  // new text is no longer, which makes refilling a built document much cheaper than building it
  // again. An element without children, or an empty `text`, is handled as by SetText.
  void ReplaceText(std::string_view text);
  void SetAttribute(const char* name, std::string_view value);

 private:
  friend class XmlDocument;
  explicit XmlElement(pugi::xml_node_struct* n) : node(n) {}
  static bool Describe(pugi::xml_node_struct* n, XmlChild& out);
  pugi::xml_node_struct* node = nullptr;
};

// One element as XmlElement::FirstChild and NextSibling read it. Pointers are into the document.
struct XmlChild {
  XmlElement element;
  const char* name = nullptr;  // the qualified name, NUL-terminated
  bool hasAttributes = false;
  // The element's text when it holds no child node at all ("" when empty); nullptr when it has
  // children, and Text() must be asked.
  const char* simpleText = nullptr;
};

// An XML document held in memory, read from or written to text.
//
// Reading is non-validating and resolves no namespaces: element names keep their prefixes and
// `xmlns` declarations are plain attributes, so a caller that cares about namespaces checks them
// itself. The document type declaration is skipped and no entity other than the predefined ones
// and character references is expanded. Any encoding label in the declaration is ignored: the
// input is taken as UTF-8 (a UTF-8 byte order mark is dropped). Line ends inside text are kept as
// written (no CR LF folding), so text that this class writes reads back unchanged.
class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Replaces the document with the one in `text`. False (and a reason in `error`, when given)
  // unless `text` is one well-formed document with exactly one document element; a NUL
  // character anywhere fails too. On failure the document is left empty.
  bool Parse(std::string_view text, std::string* error = nullptr);

  // The document element, or an empty view.
  XmlElement Root() const;

  // Clears the document and starts it with an XML declaration (`version`, then `encoding` when
  // not empty) and a document element named `rootName`.
  XmlElement Create(const char* version, const char* encoding, const char* rootName);

  // The text of the document: each element on its own line, children indented by `indent`
  // per level, "\n" line ends, empty elements in the self-closing form, an element holding
  // only text kept on one line. "&", "<" and ">" in text are escaped.
  std::string Write(std::string_view indent = "  ") const;

 private:
  pugi::xml_document* doc;
};

}  // namespace qf
