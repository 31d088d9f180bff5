// The data and the template of an XFA form, as documents whose fields can be read and edited.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/xml_document.h"

namespace veldomark {

/// A field's name is a dotted path. Each part may end in an index from 0, "row[1]", and a part that begins with "#"
/// names a container by its kind. All text is UTF-8.
class TPDFXFA {
 public:
  /// Both give null unless the template is well-formed and of a version from 2.1 to 4.0.
  static std::unique_ptr<TPDFXFA> FromSingleStream(std::string_view xdp);
  static std::unique_ptr<TPDFXFA> FromPackets(std::string_view template_xml, std::string_view datasets_xml);

  bool IsSingleStream() const { return !template_; }
  /// The whole text in a single stream; else the packet. Each gives nothing unless that has been edited.
  std::optional<std::string> TakeChangedDatasets();
  /// Always nothing in a single stream.
  std::optional<std::string> TakeChangedTemplate();

  /// Several values have "|" between them.
  std::string GetFieldValue(std::string_view name) const;
  /// False when the data have no such field.
  bool SetFieldValue(std::string_view name, std::string_view value);
  /// The paths, such as "form1/name", below the first element of the data.
  std::vector<std::string> GetFieldNames() const;

  /// The names of the elements that lead down from a field of the template; none for the field itself.
  using ChildPath = std::span<const std::string_view>;
  bool FieldHasChild(std::string_view name, ChildPath child) const;
  /// Makes the elements that are missing. False when the template has no such field.
  bool SetFieldChildAttribute(std::string_view name, ChildPath child, const std::string& attribute,
                              std::string_view value);

 private:
  TPDFXFA(XmlDocument datasets, std::optional<XmlDocument> form_template);

  bool FindTemplateNamespace();
  XmlNode DataNode(std::string_view name) const;
  XmlNode TemplateField(std::string_view name) const;
  XmlNode TemplateChild(XmlNode parent, std::string_view name) const;

  XmlDocument datasets_;  ///< In a single stream, the template too.
  std::optional<XmlDocument> template_;
  XmlNode template_root_;
  std::string template_namespace_;
  bool datasets_changed_ = false;
  bool template_changed_ = false;
};

}  // namespace veldomark
