// A document's XMP packet, and the few of its properties that mirror the document information.
#pragma once

#include <string>
#include <string_view>

#include "platform/xml/xml_document.h"

namespace veldomark {

enum class XmpProperty {
  kTitle,
  kAuthor,
  kSubject,
  kKeywords,
  kCreator,
  kProducer,
  kCreationDate,
  kModDate,
  kDCSubject,
  kXMPMMSubject,
  kPDFAPart,
  kPDFAConformance,
};

/// All text is UTF-8. Properties of other schemas in a loaded packet are kept as they are.
class THalvikPDFLibraryXMP {
 public:
  /// A packet with the usual properties, all empty.
  THalvikPDFLibraryXMP();

  /// Replaces the packet. False, keeping the present one, when the text is not well-formed or holds no RDF.
  bool LoadFromString(std::string_view source);
  /// The packet, indented, with room for in-place edits before its closing instruction.
  std::string SaveToString() const;

  std::string Get(XmpProperty property) const;
  /// Replaces every earlier form of the property. The two dates may be given as PDF dates.
  void Set(XmpProperty property, std::string_view value);

  /// Part and conformance level in one, such as "1B".
  std::string PDFAID() const;
  void SetPDFAID(std::string_view id);

  bool IsZugferd() const;
  /// Marks the packet as that of a ZUGFeRD invoice. False leaves the packet as it is.
  void SetIsZugferd(bool is_zugferd);

 private:
  XmlDocument xml_;
  XmlNode rdf_;
};

/// A PDF date ("D:2018090714...") in the form that XMP uses, with just the fields it has; other text unchanged.
std::string PDFDateToXMPDate(std::string_view date);

}  // namespace veldomark
