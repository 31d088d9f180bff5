/*
 * Wraps a libxml2 tree in light node handles and reads, edits, queries and writes it. XmlDocument
 * owns the tree and frees it; an XmlNode is only a pointer into it, so a handle must not be used
 * once the document, or the node it points at, is gone. Text and attribute values lose the control
 * characters and noncharacters that XML forbids on their way in. Calls on an empty handle do
 * nothing or give an empty result, which lets lookups be chained.
 */
#include "platform/xml/xml_document.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <climits>
#include <new>

#include "platform/system/shared_library.h"

namespace veldomark {
namespace libxml {

// Every function of the library that this file calls. It is bound on first use: most runs never read or write XML.
#define VELDOMARK_LIBXML_FUNCTIONS(X) \
  X(xmlAddChild)                      \
  X(xmlDocCopyNode)                   \
  X(xmlDocGetRootElement)             \
  X(xmlFreeDoc)                       \
  X(xmlFreeNode)                      \
  X(xmlNewDoc)                        \
  X(xmlNewDocNode)                    \
  X(xmlNewDocPI)                      \
  X(xmlNewDocText)                    \
  X(xmlNewNs)                         \
  X(xmlNodeSetContent)                \
  X(xmlReadMemory)                    \
  X(xmlSaveClose)                     \
  X(xmlSaveDoc)                       \
  X(xmlSaveToIO)                      \
  X(xmlSearchNsByHref)                \
  X(xmlSetNs)                         \
  X(xmlSetNsProp)                     \
  X(xmlSetStructuredErrorFunc)        \
  X(xmlUnlinkNode)                    \
  X(xmlValidateNCName)                \
  X(xmlXPathFreeContext)              \
  X(xmlXPathFreeObject)               \
  X(xmlXPathNewContext)               \
  X(xmlXPathNodeEval)                 \
  X(xmlXPathRegisterNs)

VELDOMARK_BOUND_LIBRARY(VELDOMARK_LIBXML_FUNCTIONS)
VELDOMARK_BIND_LIBRARY(VELDOMARK_LIBXML_FUNCTIONS, "libxml2.so.2", "libxml2")

}  // namespace libxml

namespace {

template <auto Free>
struct FreeWith {
  void operator()(auto* object) const { Free(object); }
};

const xmlChar* ToXml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
const xmlChar* ToXml(const std::string& text) { return ToXml(text.c_str()); }
std::string_view FromXml(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

std::string WithoutForbiddenCharacters(std::string_view text) {
  std::string allowed;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // U+FFFE and U+FFFF take three bytes in UTF-8; the loop's own step skips the third.
    if (text.substr(i, 3) == "\uFFFE" || text.substr(i, 3) == "\uFFFF") {
      i += 2;
    } else if (byte >= ' ' || byte == '\t' || byte == '\n' || byte == '\r') {
      allowed += text[i];
    }
  }
  return allowed;
}

/// The text below a node. Unlike the library's own routine this never expands an entity reference.
void CollectText(const xmlNode* node, std::string& text) {
  // Node kinds other than these four, such as comments, processing instructions and the document
  // itself, add nothing.
  if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
    text += FromXml(node->content);
  } else if (node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE) {
    for (const xmlNode* child = node->children; child; child = child->next) CollectText(child, text);
  }
}

/// The declaration of a namespace that is in scope at `element`, made there when there is none.
xmlNs* BindNamespace(xmlNode* element, const XmlNamespace& space) {
  // The search climbs through the ancestors, so an element not yet linked into the tree would get
  // a declaration of its own.
  xmlNs* bound = libxml::xmlSearchNsByHref(element->doc, element, ToXml(space.uri));
  return bound ? bound : libxml::xmlNewNs(element, ToXml(space.uri), ToXml(space.prefix));
}

void IgnoreError(void*, xmlError*) {}

/// Keeps the library's complaints off the terminal.
class QuietScope {
 public:
  QuietScope() { libxml::xmlSetStructuredErrorFunc(nullptr, IgnoreError); }
  // Sets the default back, not an earlier handler, so the end of an inner scope would also end the
  // silence of an outer one.
  ~QuietScope() { libxml::xmlSetStructuredErrorFunc(nullptr, nullptr); }
};

}  // namespace

bool XmlNode::IsElement() const { return node_ && node_->type == XML_ELEMENT_NODE; }
bool XmlNode::IsText() const {
  return node_ && (node_->type == XML_TEXT_NODE || node_->type == XML_CDATA_SECTION_NODE);
}

std::string XmlNode::Name() const {
  // The node kinds of libxml2 share only their first fields, and ns is not among them, so the type
  // is checked before it is read.
  const std::string_view prefix = IsElement() && node_->ns ? FromXml(node_->ns->prefix) : "";
  return std::string(prefix).append(prefix.empty() ? "" : ":").append(LocalName());
}

std::string_view XmlNode::LocalName() const { return node_ ? FromXml(node_->name) : ""; }
std::string_view XmlNode::NamespaceURI() const { return IsElement() && node_->ns ? FromXml(node_->ns->href) : ""; }

XmlNode XmlNode::Parent() const { return XmlNode(node_ ? node_->parent : nullptr); }
XmlNode XmlNode::NextSibling() const { return XmlNode(node_ ? node_->next : nullptr); }

XmlNode XmlNode::FirstChild() const {
  // The children pointer of an entity reference leads to the entity's declaration, which is not
  // part of this node's content, so the reference counts as a leaf.
  return XmlNode(node_ && node_->type != XML_ENTITY_REF_NODE ? node_->children : nullptr);
}

std::vector<XmlNode> XmlNode::Children() const {
  std::vector<XmlNode> children;
  for (XmlNode child = FirstChild(); child; child = child.NextSibling()) children.push_back(child);
  return children;
}

std::string XmlNode::Text() const {
  std::string text;
  if (node_) CollectText(node_, text);
  return text;
}

void XmlNode::SetText(std::string_view text) const {
  if (IsText()) {
    // Taken literally for a text node; for an element the library would parse entity references in
    // it, so elements get a new text node below.
    libxml::xmlNodeSetContent(node_, ToXml(WithoutForbiddenCharacters(text)));
    return;
  }
  // Children() has gathered the handles beforehand, since removing a child frees its link to the
  // next.
  for (const XmlNode child : Children()) child.Remove();
  if (!text.empty()) AppendText(text);
}

std::optional<std::string> XmlNode::Attribute(const std::string& name) const {
  for (xmlAttr* attribute = IsElement() ? node_->properties : nullptr; attribute; attribute = attribute->next) {
    if (!attribute->ns && FromXml(attribute->name) == name)
      return XmlNode(reinterpret_cast<xmlNode*>(attribute)).Text();
  }
  return std::nullopt;
}

void XmlNode::SetAttribute(const std::string& name, std::string_view value) const {
  if (IsElement()) libxml::xmlSetNsProp(node_, nullptr, ToXml(name), ToXml(WithoutForbiddenCharacters(value)));
}

void XmlNode::SetAttribute(const XmlNamespace& space, const std::string& name, std::string_view value) const {
  if (!IsElement()) return;
  libxml::xmlSetNsProp(node_, BindNamespace(node_, space), ToXml(name), ToXml(WithoutForbiddenCharacters(value)));
}

bool XmlNode::DeclaresNamespace(std::string_view uri) const {
  for (const xmlNs* space = IsElement() ? node_->nsDef : nullptr; space; space = space->next) {
    if (FromXml(space->href) == uri) return true;
  }
  return false;
}

void XmlNode::DeclareNamespace(const XmlNamespace& space) const {
  if (IsElement()) libxml::xmlNewNs(node_, ToXml(space.uri), ToXml(space.prefix));
}

XmlNode XmlNode::AppendElement(const XmlNamespace& space, const std::string& name) const {
  const XmlNode element = AppendElement(name);
  // The plain overload has already linked the element below its parent, so the search reaches the
  // ancestors' declarations; the namespace taken from the parent is replaced here.
  if (element) libxml::xmlSetNs(element.node_, BindNamespace(element.node_, space));
  return element;
}

XmlNode XmlNode::AppendElement(const std::string& name) const {
  // Zero means a valid name without a colon; "a:b" is refused, since a prefix comes from the
  // namespace and not from the name.
  if (!node_ || libxml::xmlValidateNCName(ToXml(name), 0) != 0) return {};
  return XmlNode(libxml::xmlAddChild(
      node_, libxml::xmlNewDocNode(node_->doc, IsElement() ? node_->ns : nullptr, ToXml(name), nullptr)));
}

XmlNode XmlNode::AppendText(std::string_view text) const {
  if (!node_) return {};
  // The library merges a text added after another text and frees the new node, so the returned
  // handle may be that of the earlier node, with the joined text.
  return XmlNode(
      libxml::xmlAddChild(node_, libxml::xmlNewDocText(node_->doc, ToXml(WithoutForbiddenCharacters(text)))));
}

XmlNode XmlNode::AppendProcessingInstruction(const std::string& target, const std::string& data) const {
  return XmlNode(node_ ? libxml::xmlAddChild(node_, libxml::xmlNewDocPI(node_->doc, ToXml(target), ToXml(data)))
                       : nullptr);
}

XmlNode XmlNode::AppendCopy(XmlNode original) const {
  if (!node_ || !original) return {};
  // A deep copy made for this document, so it outlives the document of the original.
  return XmlNode(libxml::xmlAddChild(node_, libxml::xmlDocCopyNode(original.node_, node_->doc, /*recursive=*/1)));
}

void XmlNode::Remove() const {
  if (!node_) return;
  // Freeing does not detach, so the node is unlinked first, or its neighbours would point at freed
  // memory. This handle and those to nodes below it dangle afterwards.
  libxml::xmlUnlinkNode(node_);
  libxml::xmlFreeNode(node_);
}

std::vector<XmlNode> XmlNode::SelectNodes(const std::string& xpath, std::span<const XmlNamespace> namespaces) const {
  if (!node_) return {};
  const QuietScope quiet;
  const std::unique_ptr<xmlXPathContext, FreeWith<libxml::xmlXPathFreeContext>> context(
      libxml::xmlXPathNewContext(node_->doc));
  if (!context) return {};
  for (const XmlNamespace& space : namespaces)
    libxml::xmlXPathRegisterNs(context.get(), ToXml(space.prefix), ToXml(space.uri));
  // The expression starts from this node: "item" finds its children, "/item" the root. The result
  // is declared after the context and so is released before it.
  const std::unique_ptr<xmlXPathObject, FreeWith<libxml::xmlXPathFreeObject>> result(
      libxml::xmlXPathNodeEval(node_, ToXml(xpath), context.get()));

  std::vector<XmlNode> nodes;
  // A malformed expression gives no result, and one that yields a number, string or boolean has no
  // node set; both give an empty list.
  if (!result || !result->nodesetval) return nodes;
  for (xmlNode* node : std::span(result->nodesetval->nodeTab, static_cast<size_t>(result->nodesetval->nodeNr))) {
    if (node->type != XML_NAMESPACE_DECL) nodes.push_back(XmlNode(node));  // Those die with the result.
  }
  return nodes;
}

XmlNode XmlNode::SelectSingleNode(const std::string& xpath, std::span<const XmlNamespace> namespaces) const {
  const std::vector<XmlNode> nodes = SelectNodes(xpath, namespaces);
  return nodes.empty() ? XmlNode() : nodes.front();
}

void XmlDocument::Deleter::operator()(_xmlDoc* document) const { libxml::xmlFreeDoc(document); }

XmlDocument::XmlDocument() : document_(libxml::xmlNewDoc(ToXml("1.0"))) {
  if (!document_) throw std::bad_alloc();
}

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text) {
  // Blank text between elements is dropped, so ToString cannot give back the original layout.
  // Entities declared in the document are not substituted, as XML_PARSE_NOENT is absent; they stay
  // as reference nodes, which Text() skips.
  constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  if (text.empty() || text.size() > INT_MAX) return std::nullopt;
  const QuietScope quiet;
  xmlDoc* document = libxml::xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, kOptions);
  if (!document) return std::nullopt;
  return XmlDocument(document);
}

// The document shares a node's leading fields, so it can stand as one: appending an element to an
// empty document makes the root.
XmlNode XmlDocument::Node() const { return XmlNode(reinterpret_cast<xmlNode*>(document_.get())); }
XmlNode XmlDocument::RootElement() const { return XmlNode(libxml::xmlDocGetRootElement(document_.get())); }

std::string XmlDocument::ToString(Layout layout) const {
  std::string text;
  const auto append = [](void* target, const char* bytes, int size) {
    static_cast<std::string*>(target)->append(bytes, static_cast<size_t>(size));
    return size;
  };
  const QuietScope quiet;
  const int options = XML_SAVE_NO_DECL | XML_SAVE_AS_XML | (layout == Layout::kIndented ? XML_SAVE_FORMAT : 0);
  xmlSaveCtxt* writer = libxml::xmlSaveToIO(append, nullptr, &text, "UTF-8", options);
  if (!writer) return {};
  libxml::xmlSaveDoc(writer, document_.get());
  // Closing flushes what the writer still buffers, so the text is complete only after it, and a
  // failure discards the whole text.
  return libxml::xmlSaveClose(writer) < 0 ? std::string() : text;
}

std::string XPathLiteral(std::string_view text) {
  if (text.find('\'') == std::string_view::npos) return "'" + std::string(text) + "'";
  // XPath 1.0 has no escape for a quote inside a literal, so each apostrophe goes in double quotes
  // between the pieces: it's becomes concat('it', "'", 's').
  std::string expression = "concat('";
  for (const char c : text) {
    if (c == '\'') {
      expression += "', \"'\", '";
    } else {
      expression += c;
    }
  }
  return expression + "')";
}

}  // namespace veldomark
