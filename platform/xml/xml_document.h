// A small DOM with XPath, for XMP and XFA packets. All text is UTF-8.
//
// Packets come from untrusted files: no DTD is loaded, no entity is substituted and the network is never used.
// Text that is only white space between elements is dropped when parsing.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace veldomark {

struct XmlNamespace {
  const char* prefix;  ///< Null for the default namespace.
  const char* uri;
};

/// A borrowed handle on a node, valid until the node is removed or its document destroyed. It may be null; every
/// operation on a null handle does nothing and gives a null or empty result.
class XmlNode {
 public:
  XmlNode() = default;

  explicit operator bool() const { return node_ != nullptr; }
  bool operator==(const XmlNode&) const = default;

  bool IsElement() const;
  bool IsText() const;
  /// The name with its prefix, such as "rdf:li".
  std::string Name() const;
  std::string_view LocalName() const;
  std::string_view NamespaceURI() const;

  XmlNode Parent() const;
  XmlNode FirstChild() const;
  XmlNode NextSibling() const;
  std::vector<XmlNode> Children() const;

  /// The value of a text or attribute node; for an element, all the text below it.
  std::string Text() const;
  /// Replaces that text. Characters that XML cannot hold are left out.
  void SetText(std::string_view text) const;

  /// An attribute that has no namespace.
  std::optional<std::string> Attribute(const std::string& name) const;
  void SetAttribute(const std::string& name, std::string_view value) const;
  void SetAttribute(const XmlNamespace& space, const std::string& name, std::string_view value) const;

  /// Whether this very element carries an xmlns attribute for the namespace.
  bool DeclaresNamespace(std::string_view uri) const;
  void DeclareNamespace(const XmlNamespace& space) const;

  /// Appends an element, declaring the namespace on it unless it is in scope under any prefix.
  XmlNode AppendElement(const XmlNamespace& space, const std::string& name) const;
  /// Appends an element in this element's own namespace.
  XmlNode AppendElement(const std::string& name) const;
  XmlNode AppendText(std::string_view text) const;
  XmlNode AppendProcessingInstruction(const std::string& target, const std::string& data) const;
  /// Appends a deep copy of a node of any document.
  XmlNode AppendCopy(XmlNode original) const;
  /// Frees the node (an attribute too) and all below it.
  void Remove() const;

  /// The nodes that an XPath expression selects from here, in document order; none when it is malformed.
  std::vector<XmlNode> SelectNodes(const std::string& xpath, std::span<const XmlNamespace> namespaces) const;
  XmlNode SelectSingleNode(const std::string& xpath, std::span<const XmlNamespace> namespaces) const;

 private:
  friend class XmlDocument;
  explicit XmlNode(_xmlNode* node) : node_(node) {}

  _xmlNode* node_ = nullptr;
};

class XmlDocument {
 public:
  enum class Layout { kCompact, kIndented };

  /// A document without any node.
  XmlDocument();
  /// Nothing when the text is not well-formed.
  static std::optional<XmlDocument> Parse(std::string_view text);

  /// The document node: the parent of the root element, and the place to evaluate paths from.
  XmlNode Node() const;
  XmlNode RootElement() const;

  /// The text, without an XML declaration.
  std::string ToString(Layout layout = Layout::kCompact) const;

 private:
  struct Deleter {
    void operator()(_xmlDoc* document) const;
  };
  explicit XmlDocument(_xmlDoc* document) : document_(document) {}

  std::unique_ptr<_xmlDoc, Deleter> document_;
};

/// An XPath expression whose value is exactly `text`, whatever quotes it holds.
std::string XPathLiteral(std::string_view text);

}  // namespace veldomark
