/*
 * Holds an XMP packet in memory beside the catalog's metadata stream and decides when the packet
 * may overwrite the stream. XMP() loads or builds the packet on first use, callers change it, and
 * UpdateXMP() writes it back unless the document is encrypted or keeps_stream_ is set. MirrorInfo
 * and SetPDFAMode both take that path, while SetMetadata writes the caller's text directly and
 * sets the flag, which is not cleared again.
 */
#include "engine/document/metadata/document_metadata.h"

#include <algorithm>

#include "engine/core/filters/filter_chain.h"
#include "engine/document/document.h"
#include "engine/document/metadata/information.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

struct MirroredEntry {
  std::string_view key;
  XmpProperty property;
};

constexpr MirroredEntry kMirroredEntries[] = {
    {"Title", XmpProperty::kTitle},
    {"Author", XmpProperty::kAuthor},
    {"Subject", XmpProperty::kSubject},
    {"Keywords", XmpProperty::kKeywords},
    {"Creator", XmpProperty::kCreator},
    {"Producer", XmpProperty::kProducer},
    {"CreationDate", XmpProperty::kCreationDate},
    {"ModDate", XmpProperty::kModDate},
    {"dc:subject", XmpProperty::kDCSubject},
    {"xmpMM:subject", XmpProperty::kXMPMMSubject},
};

}  // namespace

DocumentMetadata::DocumentMetadata(TPDFDocument& document)
    : document_(document), any_mode_possible_(!document.Reader()) {}

THalvikPDFLibraryXMP& DocumentMetadata::XMP() {
  if (xmp_) return *xmp_;
  xmp_.emplace();
  const std::optional<std::string> packet = ReadMetadataPacket(document_);
  if (packet && xmp_->LoadFromString(*packet)) return *xmp_;

  // A missing or blank packet may be replaced. One that is too large (null), or has text that does
  // not parse, sets the flag and stays in the file. The |= preserves a flag that SetMetadata set
  // earlier.
  keeps_stream_ |= !packet || !Trim(*packet).empty();
  // Viewers prefer the packet to the information dictionary, so an empty one would hide the title and the rest.
  for (const auto& [key, property] : kMirroredEntries) xmp_->Set(property, WideToUtf8(GetInfo(document_, key)));
  return *xmp_;
}

void DocumentMetadata::UpdateXMP() {
  // Must run before the flag is tested, since the first call of XMP() may be what finds the stream
  // unreadable and sets it.
  const THalvikPDFLibraryXMP& xmp = XMP();
  if (!keeps_stream_ && !document_.Security().Crypt()) WriteMetadataStream(document_.RootDict(), xmp.SaveToString());
}

void DocumentMetadata::MirrorInfo(std::string_view key, std::u16string_view value) {
  const auto entry = std::ranges::find(kMirroredEntries, key, &MirroredEntry::key);
  // Leaves before XMP() is called, so that a custom key neither builds a packet nor writes the
  // stream.
  if (entry == std::end(kMirroredEntries)) return;
  XMP().Set(entry->property, WideToUtf8(value));
  UpdateXMP();
}

void DocumentMetadata::SetMetadata(std::string_view xmp) {
  keeps_stream_ = true;
  if (!document_.Security().Crypt()) WriteMetadataStream(document_.RootDict(), xmp);
}

bool DocumentMetadata::SetPDFAMode(PDFAMode mode) {
  // The permission outlasts this call: a loaded document refuses k1b at first, but accepts it once
  // k3bOfAnyDocument has been chosen.
  any_mode_possible_ |= mode == PDFAMode::k3bOfAnyDocument;
  const bool known = mode == PDFAMode::k1b || mode == PDFAMode::k3b || mode == PDFAMode::k3bOfAnyDocument;
  if (!known || !any_mode_possible_) return false;
  mode_ = mode;
  XMP().SetPDFAID(mode == PDFAMode::k1b ? "1B" : "3B");
  UpdateXMP();
  return true;
}

std::optional<std::string> ReadMetadataPacket(TPDFDocument& document) {
  const auto* stream = document.RootDict().Find<TPDFStream>("Metadata");
  if (!stream) return "";
  const TPDFDictionary& dictionary = *stream->Dictionary();
  const bool is_xml = dictionary.NameValue("Subtype") == "XML" || dictionary.NameValue("SubType") == "XML";
  if (!is_xml || dictionary.DictType() != "Metadata") return "";
  // Asking for one byte more than the limit tells a packet that just fits from a larger one:
  // 16,777,216 bytes are returned, while 16,777,217 give null.
  std::string packet = DecodeFiltersUpTo(stream->Stream(), FiltersOf(dictionary), kLargestMetadataPacket + 1);
  if (packet.size() > kLargestMetadataPacket) return std::nullopt;
  return packet;
}

std::string GetMetadata(TPDFDocument& document) { return ReadMetadataPacket(document).value_or(""); }

void WriteMetadataStream(TPDFDictionary& owner, std::string_view xmp) {
  auto* stream = owner.Find<TPDFStream>("Metadata");
  // A damaged file may name some other stream as its metadata; that one must not be written over.
  if (!stream || stream->Dictionary()->DictType() != "Metadata") {
    stream = owner.Owner().MakeIndirect(owner.Owner().NewStream("", /*compress=*/false));
    owner.Add("Metadata", stream);
  }
  stream->Dictionary()->AddName("Type", "Metadata");
  // Set on a reused stream too, whose Subtype may be missing; without it ReadMetadataPacket would
  // not take the stream for XML.
  stream->Dictionary()->AddName("Subtype", "XML");
  stream->SetTo(std::string(xmp), /*compress=*/false);
}

bool PDFAModeFeature(const TPDFDocument& document, TZovPDFAFeature feature) {
  // Looks the component up without creating it; a document that has none counts as kNone, which
  // allows everything.
  const auto* metadata = document.FindComponent<DocumentMetadata>();
  switch (metadata ? metadata->Mode() : PDFAMode::kNone) {
    case PDFAMode::k1b:
      return false;
    case PDFAMode::k3b:
      return feature == TZovPDFAFeature::kEmbeddedFiles;
    case PDFAMode::k3bOfAnyDocument:
      return feature != TZovPDFAFeature::kEncryption;
    case PDFAMode::kNone:
      break;
  }
  return true;
}

}  // namespace veldomark
