/*
 * Reads and edits form data and template through XPath queries built from dotted field names. The
 * factories hand out an object only once FindTemplateNamespace has set the template's root and
 * namespace, on which the template lookups rest. Values are sought below the data element and
 * attributes below the template root, and an edit sets the flag of its half. The Take methods turn
 * a flagged document back into text and clear the flag, so a change is handed out once.
 */
#include "engine/content/forms/xfa.h"

#include <utility>

#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr XmlNamespace kXdp{"xdp", "http://ns.adobe.com/xdp/"};
constexpr XmlNamespace kDataNamespaces[] = {kXdp, {"xfa", "http://www.xfa.org/schema/xfa-data/1.0/"}};
constexpr std::string_view kTemplateNamespaceStart = "http://www.xfa.org/schema/xfa-template/";
// In tenths.
constexpr int kOldestVersion = 21;
constexpr int kNewestVersion = 40;

struct NamePart {
  std::string_view name;
  std::string index;  ///< An XPath predicate, or empty.

  bool IsKind() const { return name.starts_with('#'); }
};

// Indexes count from 0 in names but from 1 in XPath, so "row[1]" becomes the name "row" with the
// predicate "[2]". An index that is no number counts as 0. A final empty piece is dropped, so an
// empty name gives no parts.
std::vector<NamePart> SplitName(std::string_view name) {
  std::vector<std::string_view> pieces = Split(name, '.');
  if (pieces.back().empty()) pieces.pop_back();
  std::vector<NamePart> parts;
  for (const std::string_view piece : pieces) {
    const size_t open = piece.find('[');
    const size_t close = piece.find(']', open);
    if (close == piece.npos) {
      parts.push_back({piece});
    } else {
      const int64_t index = ParseInt(piece.substr(open + 1, close - open - 1)).value_or(0);
      parts.push_back({piece.substr(0, open), '[' + std::to_string(index + 1) + ']'});
    }
  }
  return parts;
}

std::string ValueOf(XmlNode node) { return node.IsText() ? node.Text() : std::string(); }

/// Lists the nodes with at most one child, children first. A list's "value" elements stand for the list.
void CollectFieldNames(XmlNode node, const std::string& prefix, std::vector<std::string>& names) {
  if (!node.IsElement()) return;
  std::string path = prefix.empty() ? node.Name() : prefix + '/' + node.Name();
  const std::vector<XmlNode> children = node.Children();
  for (const XmlNode child : children) CollectFieldNames(child, path, names);
  // An element with a single child is listed as well as that child: a "form1" that holds just
  // "name" gives "form1/name", then "form1".
  if (children.size() > 1) return;
  if (constexpr std::string_view kItem = "/value"; path.ends_with(kItem)) path.resize(path.size() - kItem.size());
  // Two "value" items of one list shorten to the same path one after the other, so comparing with
  // the last entry is enough to list it once.
  if (names.empty() || names.back() != path) names.push_back(std::move(path));
}

}  // namespace

TPDFXFA::TPDFXFA(XmlDocument datasets, std::optional<XmlDocument> form_template)
    : datasets_(std::move(datasets)), template_(std::move(form_template)) {}

std::unique_ptr<TPDFXFA> TPDFXFA::FromSingleStream(std::string_view xdp) {
  std::optional<XmlDocument> document = XmlDocument::Parse(xdp);
  if (!document || !document->Node().SelectSingleNode("/xdp:xdp/xfa:datasets", kDataNamespaces)) return nullptr;
  std::unique_ptr<TPDFXFA> xfa(new TPDFXFA(std::move(*document), std::nullopt));
  return xfa->FindTemplateNamespace() ? std::move(xfa) : nullptr;
}

std::unique_ptr<TPDFXFA> TPDFXFA::FromPackets(std::string_view template_xml, std::string_view datasets_xml) {
  std::optional<XmlDocument> form_template = XmlDocument::Parse(template_xml);
  if (!form_template) return nullptr;
  // Data that cannot be parsed are replaced by an empty document, so the template can still be
  // read and edited.
  std::unique_ptr<TPDFXFA> xfa(
      new TPDFXFA(XmlDocument::Parse(datasets_xml).value_or(XmlDocument()), std::move(form_template)));
  return xfa->FindTemplateNamespace() ? std::move(xfa) : nullptr;
}

// Tries 21, 22 and so on to 40 as "2.1/", "2.2/" up to "4.0/" and stops at the first that fits.
// The namespace must be set before TemplateChild is called, which compares against it.
bool TPDFXFA::FindTemplateNamespace() {
  for (int version = kOldestVersion; version <= kNewestVersion && !template_root_; ++version) {
    template_namespace_ =
        std::string(kTemplateNamespaceStart) + std::to_string(version / 10) + '.' + std::to_string(version % 10) + '/';
    template_root_ = TemplateChild(template_ ? template_->Node() : datasets_.RootElement(), "template");
  }
  return static_cast<bool>(template_root_);
}

std::optional<std::string> TPDFXFA::TakeChangedDatasets() {
  // In a single stream both halves are one document, so an edit of the template has to count as a
  // change of this text.
  if (IsSingleStream()) datasets_changed_ |= std::exchange(template_changed_, false);
  return std::exchange(datasets_changed_, false) ? std::optional(datasets_.ToString()) : std::nullopt;
}

std::optional<std::string> TPDFXFA::TakeChangedTemplate() {
  // Testing template_ first leaves the flag alone in a single stream, where TakeChangedDatasets
  // still needs it.
  return template_ && std::exchange(template_changed_, false) ? std::optional(template_->ToString()) : std::nullopt;
}

XmlNode TPDFXFA::DataNode(std::string_view name) const {
  std::string path = IsSingleStream() ? "/xdp:xdp/xfa:datasets/xfa:data" : "/xfa:datasets/xfa:data";
  for (const NamePart& part : SplitName(name)) {
    // Parts that name a kind are left out of the data path, so "form1.#area.row[1]" looks for the
    // second "row" directly below "form1". With no parts the path ends at the data element itself,
    // which GetFieldNames uses.
    if (!part.IsKind()) path += "/*[name()=" + XPathLiteral(part.name) + ']' + part.index;
  }
  return datasets_.Node().SelectSingleNode(path, kDataNamespaces);
}

XmlNode TPDFXFA::TemplateField(std::string_view name) const {
  const std::vector<NamePart> parts = SplitName(name);
  if (parts.empty()) return {};
  std::string path = ".";
  for (const NamePart& part : parts) {
    // The last part is taken as a field's name even when it begins with "#"; the parts before it
    // are subforms by name or containers by kind.
    const bool is_field = &part == &parts.back();
    if (part.IsKind() && !is_field) {
      path += "/xfa:*[local-name()=" + XPathLiteral(part.name.substr(1));
    } else {
      path += (is_field ? "/xfa:field[@name=" : "/xfa:subform[@name=") + XPathLiteral(part.name);
    }
    path += ']' + part.index;
  }
  const XmlNamespace namespaces[] = {{"xfa", template_namespace_.c_str()}};
  return template_root_.SelectSingleNode(path, namespaces);
}

XmlNode TPDFXFA::TemplateChild(XmlNode parent, std::string_view name) const {
  for (const XmlNode child : parent.Children()) {
    if (child.IsElement() && child.LocalName() == name && child.NamespaceURI() == template_namespace_) return child;
  }
  return {};
}

std::string TPDFXFA::GetFieldValue(std::string_view name) const {
  const XmlNode first = DataNode(name).FirstChild();
  std::string value = ValueOf(first.IsText() ? first : first.FirstChild());
  // The first item is already in the value; the list ends at the first sibling without a child.
  for (XmlNode item = first.NextSibling(); item.FirstChild(); item = item.NextSibling()) {
    value += '|' + ValueOf(item.FirstChild());
  }
  return value;
}

bool TPDFXFA::SetFieldValue(std::string_view name, std::string_view value) {
  const XmlNode node = DataNode(name);
  if (!node) return false;
  const XmlNode first = node.FirstChild();
  if (!first) {
    node.AppendText(value);
  } else if (first.IsText()) {
    first.SetText(value);
  } else if (first.IsElement()) {
    // The name is copied before the children go, since the new items take it from the first old
    // one. Writing "a|b" over a list of "value" elements leaves two of them, however many there
    // were.
    const std::string item_name(first.LocalName());
    for (const XmlNode child : node.Children()) child.Remove();
    for (const std::string_view item : Split(value, '|')) node.AppendElement(item_name).AppendText(item);
  } else {
    return false;
  }
  datasets_changed_ = true;
  return true;
}

std::vector<std::string> TPDFXFA::GetFieldNames() const {
  std::vector<std::string> names;
  CollectFieldNames(DataNode("").FirstChild(), "", names);
  return names;
}

bool TPDFXFA::FieldHasChild(std::string_view name, ChildPath child) const {
  XmlNode node = TemplateField(name);
  // The steps go on after one finds nothing, so this relies on an empty node having no children.
  for (const std::string_view step : child) node = TemplateChild(node, step);
  return static_cast<bool>(node);
}

bool TPDFXFA::SetFieldChildAttribute(std::string_view name, ChildPath child, const std::string& attribute,
                                     std::string_view value) {
  XmlNode node = TemplateField(name);
  if (!node) return false;
  for (const std::string_view step : child) {
    const XmlNode existing = TemplateChild(node, step);
    node = existing ? existing : node.AppendElement(std::string(step));
  }
  node.SetAttribute(attribute, value);
  template_changed_ = true;
  return true;
}

}  // namespace veldomark
