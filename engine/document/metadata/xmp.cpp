/*
 * Keeps an XMP packet as an XML tree and reads and writes single properties in it by XPath. A
 * table gives the namespace, element name and RDF container of each property; Get and Set look the
 * property up there and pass its form to ReadProperty and WriteProperty, which work below one
 * shared RDF node. That node lies inside the XML document that the object owns, so the two must be
 * replaced together, as loading does. Saving puts the packet instructions and the filler around
 * the tree, which itself holds neither. PDF dates become XMP dates on their way in.
 */
#include "engine/document/metadata/xmp.h"

#include <algorithm>
#include <utility>

namespace veldomark {
namespace {

constexpr XmlNamespace kX = {"x", "adobe:ns:meta/"};
constexpr XmlNamespace kRdf = {"rdf", "http://www.w3.org/1999/02/22-rdf-syntax-ns#"};
constexpr XmlNamespace kXml = {"xml", "http://www.w3.org/XML/1998/namespace"};
constexpr XmlNamespace kDc = {"dc", "http://purl.org/dc/elements/1.1/"};
constexpr XmlNamespace kXmp = {"xmp", "http://ns.adobe.com/xap/1.0/"};
constexpr XmlNamespace kXmpMM = {"xmpMM", "http://ns.adobe.com/xap/1.0/mm/"};
constexpr XmlNamespace kPdf = {"pdf", "http://ns.adobe.com/pdf/1.3/"};
constexpr XmlNamespace kPdfaId = {"pdfaid", "http://www.aiim.org/pdfa/ns/id/"};
constexpr XmlNamespace kPdfaExtension = {"pdfaExtension", "http://www.aiim.org/pdfa/ns/extension/"};
constexpr XmlNamespace kPdfaSchema = {"pdfaSchema", "http://www.aiim.org/pdfa/ns/schema#"};
constexpr XmlNamespace kPdfaProperty = {"pdfaProperty", "http://www.aiim.org/pdfa/ns/property#"};
constexpr XmlNamespace kZugferd = {"zf", "urn:ferd:pdfa:CrossIndustryDocument:invoice:1p0#"};
// The prefixes that the XPath queries may use. XPath matches by URI, so a loaded packet can bind
// other prefixes to the same namespaces. kXml is not in the list because it serves only to write
// an attribute.
constexpr XmlNamespace kNamespaces[] = {kX,      kRdf,           kDc,         kXmp,          kXmpMM,  kPdf,
                                        kPdfaId, kPdfaExtension, kPdfaSchema, kPdfaProperty, kZugferd};

constexpr std::string_view kPacketHeader = "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n";
constexpr std::string_view kPacketTrailer = "<?xpacket end=\"w\"?>";
// Includes the newline that ends the filler, so SaveToString adds 1023 spaces before it.
constexpr size_t kFillerSize = 1024;

// How one property is laid out in the packet. The element names do not follow XmpProperty: kAuthor
// is dc:creator, kCreator is xmp:CreatorTool, and kSubject is dc:description, while dc:subject
// belongs to kDCSubject.
struct PropertyForm {
  XmlNamespace space;
  const char* name;
  const char* container = nullptr;  // "Alt", "Seq" or "Bag" around the one item; null for plain text.
  // When set, writing an empty value just removes the property; otherwise an empty element takes
  // its place.
  bool omitted_when_empty = false;

  std::string QualifiedName() const { return std::string(space.prefix) + ":" + name; }
};

// In the order of XmpProperty.
constexpr PropertyForm kForms[] = {
    {kDc, "title", "Alt"},
    {kDc, "creator", "Seq"},
    {kDc, "description", "Alt"},
    {kPdf, "Keywords"},
    {kXmp, "CreatorTool"},
    {kPdf, "Producer"},
    {kXmp, "CreateDate"},
    {kXmp, "ModifyDate"},
    {kDc, "subject", "Bag", true},
    {kXmpMM, "subject", "Seq", true},
    {kPdfaId, "part"},
    {kPdfaId, "conformance"},
};
constexpr PropertyForm kZugferdDocumentType = {kZugferd, "DocumentType"};

// The index is not checked, so a new XmpProperty needs its row at the same position in kForms.
const PropertyForm& FormOf(XmpProperty property) { return kForms[static_cast<size_t>(property)]; }

/// Every place that holds the property: elements, and the shorthand of attributes.
std::vector<XmlNode> FindOccurrences(XmlNode rdf, const PropertyForm& form) {
  // For the title the query becomes "rdf:Description/dc:title | rdf:Description/@dc:title".
  const std::string name = form.QualifiedName();
  return rdf.SelectNodes("rdf:Description/" + name + " | rdf:Description/@" + name, kNamespaces);
}

/// The last description that declares the namespace; a new one when there is none.
XmlNode DescriptionOf(XmlNode rdf, const XmlNamespace& space) {
  const std::vector<XmlNode> all = rdf.SelectNodes("rdf:Description", kNamespaces);
  const auto found = std::find_if(all.rbegin(), all.rend(), [&](XmlNode d) { return d.DeclaresNamespace(space.uri); });
  if (found != all.rend()) return *found;

  // Descriptions are one set of properties only while they are about the same thing.
  const XmlNode about = rdf.SelectSingleNode("rdf:Description/@rdf:about", kNamespaces);
  const XmlNode description = rdf.AppendElement(kRdf, "Description");
  description.DeclareNamespace(space);
  // In a packet where no description has an rdf:about, the new one gets none either.
  if (about) description.SetAttribute(kRdf, "about", about.Text());
  return description;
}

// Reads the first occurrence only. An element gives the text of the first rdf:li in whatever
// container it has, so a list of several items yields just one; an element without items, or an
// attribute, gives its own text. An absent property reads as an empty string, the same as an empty
// one.
std::string ReadProperty(XmlNode rdf, const PropertyForm& form) {
  const std::vector<XmlNode> occurrences = FindOccurrences(rdf, form);
  if (occurrences.empty()) return {};
  const XmlNode first = occurrences.front();
  const XmlNode item = first.IsElement() ? first.SelectSingleNode("*/rdf:li", kNamespaces) : XmlNode();
  return (item ? item : first).Text();
}

void WriteProperty(XmlNode rdf, const PropertyForm& form, std::string_view value) {
  // The occurrences are collected before the first is removed, so the removals do not disturb the
  // search. This must come before the early return, which is how an empty value deletes a
  // property.
  for (const XmlNode earlier : FindOccurrences(rdf, form)) earlier.Remove();
  if (value.empty() && form.omitted_when_empty) return;

  XmlNode holder = DescriptionOf(rdf, form.space).AppendElement(form.space, form.name);
  if (form.container) {
    holder = holder.AppendElement(kRdf, form.container).AppendElement(kRdf, "li");
    // The container is a plain char pointer; the string_view makes this compare characters, not
    // addresses. Each item of an Alt needs a language, and x-default marks the one to show when no
    // other fits.
    if (form.container == std::string_view("Alt")) holder.SetAttribute(kXml, "lang", "x-default");
  }
  holder.SetText(value);
}

// Looks at direct children only, and the prefix must be one of kNamespaces for the query to work.
XmlNode FindOrAppend(XmlNode parent, const XmlNamespace& space, const std::string& name) {
  const XmlNode child = parent.SelectSingleNode(space.prefix + (":" + name), kNamespaces);
  return child ? child : parent.AppendElement(space, name);
}

// With parseType Resource the child elements of the item are its properties, with no
// rdf:Description between them.
XmlNode AppendResourceItem(XmlNode list) {
  const XmlNode item = list.AppendElement(kRdf, "li");
  item.SetAttribute(kRdf, "parseType", "Resource");
  return item;
}

/// PDF/A allows the invoice properties only when the packet describes their schema.
void WriteZugferdExtensionSchema(XmlNode rdf) {
  constexpr std::pair<const char*, const char*> kProperties[] = {
      {"DocumentFileName", "name of the embedded xml invoice file"},
      {"DocumentType", "INVOICE"},
      {"Version", "The actual version of the ZUGFeRD XML schema"},
      {"ConformanceLevel", "The conformance level of the embedded ZUGFeRD data"},
  };
  const XmlNode description = DescriptionOf(rdf, kPdfaExtension);
  description.DeclareNamespace(kPdfaSchema);
  description.DeclareNamespace(kPdfaProperty);
  // A schema list that is already there is reused, so the entries of other extension schemas stay.
  const XmlNode bag = FindOrAppend(FindOrAppend(description, kPdfaExtension, "schemas"), kRdf, "Bag");
  // Matches entries by the URI they describe. Removing them first keeps a single entry however
  // often the packet is marked.
  const std::string earlier_entries = "rdf:li[pdfaSchema:namespaceURI = " + XPathLiteral(kZugferd.uri) + "]";
  for (const XmlNode earlier : bag.SelectNodes(earlier_entries, kNamespaces)) earlier.Remove();

  const XmlNode schema = AppendResourceItem(bag);
  schema.AppendElement(kPdfaSchema, "schema").SetText("ZUGFeRD PDFA Extension Schema");
  schema.AppendElement(kPdfaSchema, "namespaceURI").SetText(kZugferd.uri);
  schema.AppendElement(kPdfaSchema, "prefix").SetText(kZugferd.prefix);
  const XmlNode list = schema.AppendElement(kPdfaSchema, "property").AppendElement(kRdf, "Seq");
  for (const auto& [name, meaning] : kProperties) {
    const XmlNode property = AppendResourceItem(list);
    property.AppendElement(kPdfaProperty, "name").SetText(name);
    property.AppendElement(kPdfaProperty, "valueType").SetText("Text");
    property.AppendElement(kPdfaProperty, "category").SetText("external");
    property.AppendElement(kPdfaProperty, "description").SetText(meaning);
  }
}

/// Real packets are followed by NULs or leftovers, which no XML parser accepts.
std::string_view WithoutTrailingJunk(std::string_view source) {
  // Cuts before the last closing instruction, which goes too. When there is none, rfind returns
  // npos and substr keeps the whole text.
  return source.substr(0, source.rfind("<?xpacket end="));
}

/// Takes `count` digits from the front of `text`; empty, taking nothing, when they are not there.
std::string TakeDigits(std::string_view& text, size_t count) {
  const std::string_view digits = text.substr(0, count);
  if (digits.size() < count || digits.find_first_not_of("0123456789") != std::string_view::npos) return {};
  text.remove_prefix(count);
  return std::string(digits);
}

// Turns "+02'00'" into "+02:00" and "+02" into "+02:00"; the apostrophe between the fields is
// optional. Text that starts with neither Z nor a sign, or lacks two digits for the hours, gives
// an empty string, so the date is left without a zone.
std::string XMPTimeZone(std::string_view zone) {
  if (zone.starts_with('Z')) return "Z";
  if (!zone.starts_with('+') && !zone.starts_with('-')) return {};
  const char sign = zone.front();
  zone.remove_prefix(1);
  const std::string hours = TakeDigits(zone, 2);
  if (hours.empty()) return {};
  if (zone.starts_with('\'')) zone.remove_prefix(1);
  const std::string minutes = TakeDigits(zone, 2);
  return sign + hours + ":" + (minutes.empty() ? "00" : minutes);
}

}  // namespace

// Consumes the text field by field from the front: "D:20180907143000+02'00'" becomes
// "2018-09-07T14:30:00+02:00", and "D:201809" stops at "2018-09".
std::string PDFDateToXMPDate(std::string_view date) {
  if (!date.starts_with("D:")) return std::string(date);
  date.remove_prefix(2);
  std::string result = TakeDigits(date, 4);
  // Each separator goes before the field it introduces: month, day, hour. The first missing field
  // ends the date, and a zone is looked for only after an hour.
  for (const char separator : {'-', '-', 'T'}) {
    const std::string field = TakeDigits(date, 2);
    if (field.empty()) return result;
    result += separator + field;
  }
  const std::string minutes = TakeDigits(date, 2);  // XMP has no hour without minutes.
  result += ":" + (minutes.empty() ? "00" : minutes);
  if (const std::string seconds = TakeDigits(date, 2); !seconds.empty()) result += ":" + seconds;
  return result + XMPTimeZone(date);
}

// The RDF node is made from xml_, so xml_ must stay declared before rdf_.
THalvikPDFLibraryXMP::THalvikPDFLibraryXMP()
    : rdf_(xml_.Node().AppendElement(kX, "xmpmeta").AppendElement(kRdf, "RDF")) {
  using enum XmpProperty;
  WriteProperty(rdf_, {kDc, "format"}, "application/pdf");
  for (const XmpProperty property :
       {kAuthor, kSubject, kTitle, kCreator, kCreationDate, kModDate, kKeywords, kProducer}) {
    // Written directly, not through Set, which would find the absent property equal to "" and add
    // nothing. The order makes three descriptions, for dc, xmp and pdf, as each new namespace
    // comes up.
    WriteProperty(rdf_, FormOf(property), "");
  }
}

// Builds the new packet in a local document and touches the members only at the end, so a failed
// load changes nothing. The root may be an x:xmpmeta; otherwise the first rdf:RDF at any depth is
// wrapped in a new one.
bool THalvikPDFLibraryXMP::LoadFromString(std::string_view source) {
  const std::optional<XmlDocument> parsed = XmlDocument::Parse(WithoutTrailingJunk(source));
  if (!parsed) return false;

  // Only the root is taken over: the packet's wrapper is written anew, and a DTD has no place in one.
  XmlDocument packet;
  XmlNode meta;
  if (const XmlNode root = parsed->Node().SelectSingleNode("/x:xmpmeta", kNamespaces)) {
    meta = packet.Node().AppendCopy(root);
  } else if (const XmlNode bare_rdf = parsed->Node().SelectSingleNode("//rdf:RDF", kNamespaces)) {
    meta = packet.Node().AppendElement(kX, "xmpmeta");
    meta.AppendCopy(bare_rdf);
  } else {
    return false;
  }
  // An x:xmpmeta with no rdf:RDF as a direct child is accepted and gets an empty one. The node is
  // taken from the local document and must still be valid after the move below.
  rdf_ = FindOrAppend(meta, kRdf, "RDF");
  xml_ = std::move(packet);
  return true;
}

std::string THalvikPDFLibraryXMP::SaveToString() const {
  std::string packet(kPacketHeader);
  packet += xml_.ToString(XmlDocument::Layout::kIndented);
  return packet.append(kFillerSize - 1, ' ').append("\n").append(kPacketTrailer);
}

std::string THalvikPDFLibraryXMP::Get(XmpProperty property) const { return ReadProperty(rdf_, FormOf(property)); }

void THalvikPDFLibraryXMP::Set(XmpProperty property, std::string_view value) {
  const bool is_date = property == XmpProperty::kCreationDate || property == XmpProperty::kModDate;
  const std::string text = is_date ? PDFDateToXMPDate(value) : std::string(value);
  // An unchanged value leaves the tree alone. Dates are compared after conversion, in the form in
  // which they are stored.
  if (text != Get(property)) WriteProperty(rdf_, FormOf(property), text);
}

std::string THalvikPDFLibraryXMP::PDFAID() const {
  return Get(XmpProperty::kPDFAPart) + Get(XmpProperty::kPDFAConformance);
}

// Uses the first two characters: "1B" gives part "1" and conformance "B", and "1" gives an empty
// conformance.
void THalvikPDFLibraryXMP::SetPDFAID(std::string_view id) {
  Set(XmpProperty::kPDFAPart, id.substr(0, 1));
  // substr(1, 1) throws on an empty view, hence the test; on a view of one character it is empty.
  Set(XmpProperty::kPDFAConformance, id.empty() ? id : id.substr(1, 1));
}

// The document type alone decides; the other invoice properties and the extension schema are not
// looked at.
bool THalvikPDFLibraryXMP::IsZugferd() const { return ReadProperty(rdf_, kZugferdDocumentType) == "INVOICE"; }

// Can be repeated: the schema entry and the four properties each replace their earlier ones.
void THalvikPDFLibraryXMP::SetIsZugferd(bool is_zugferd) {
  if (!is_zugferd) return;
  WriteZugferdExtensionSchema(rdf_);
  WriteProperty(rdf_, kZugferdDocumentType, "INVOICE");
  WriteProperty(rdf_, {kZugferd, "ConformanceLevel"}, "BASIC");
  WriteProperty(rdf_, {kZugferd, "DocumentFileName"}, "ZUGFeRD-invoice.xml");
  WriteProperty(rdf_, {kZugferd, "Version"}, "1.0");
}

}  // namespace veldomark
