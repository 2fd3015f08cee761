#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

namespace qf {

// Non-owning view of one element of an XmlDocument. Valid only while its document lives and is
// not re-parsed; an empty view (default-constructed, or past the last sibling) reads as false and
// answers every query with nothing.
class XmlElement {
public:
    XmlElement() = default;

    explicit operator bool() const { return node != nullptr; }

    // The qualified name as written, prefix included ("xsi:nil").
    std::string_view Name() const;
    XmlElement FirstChildElement() const;
    XmlElement NextSiblingElement() const;

    // The attribute's value, or nullptr when the element has no attribute of that name.
    const char* Attribute(const char* name) const;

    // The element's text: its text and CDATA children joined in order. Comments and processing
    // instructions are not kept by the parser. False when the element has a child element, which
    // a text-only element must not have.
    bool Text(std::string& out) const;

    // Building. Names are NUL-terminated; names and text are copied into the document.
    XmlElement AppendElement(const char* name);
    void SetText(std::string_view text);
    void SetAttribute(const char* name, std::string_view value);

private:
    friend class XmlDocument;
    explicit XmlElement(pugi::xml_node_struct* n) : node(n) {}
    pugi::xml_node_struct* node = nullptr;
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
