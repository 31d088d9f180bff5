// A document's metadata stream, the XMP packet that is kept in step with its information, and its PDF/A mode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/document/document_component.h"
#include "engine/document/metadata/xmp.h"

namespace veldomark {

class TPDFDictionary;
class TPDFDocument;

enum class PDFAMode {
  kNone = 0,
  k1b = 2,
  k3b = 301,
  k3bOfAnyDocument = 302,  ///< Also for a loaded document, and with fewer restrictions.
};

enum class TZovPDFAFeature { kEncryption, kCMYKColor, kSeparationColor, kEmbeddedFiles, kShading };

class DocumentMetadata : public DocumentComponent {
 public:
  explicit DocumentMetadata(TPDFDocument& document);

  /// The file's packet or, when it has none, a new one that holds its information. Follow changes with UpdateXMP.
  THalvikPDFLibraryXMP& XMP();
  /// Writes the packet into the metadata stream, unless that holds the caller's own text or one that we cannot read.
  void UpdateXMP();
  /// Copies an information entry into the packet, when it is one of those that XMP has a property for.
  void MirrorInfo(std::string_view key, std::u16string_view value);
  /// Stores the caller's own packet, which later changes of the information leave alone.
  void SetMetadata(std::string_view xmp);

  PDFAMode Mode() const { return mode_; }
  /// False for an unknown mode, or one that a loaded document cannot have.
  bool SetPDFAMode(PDFAMode mode);

 private:
  TPDFDocument& document_;
  std::optional<THalvikPDFLibraryXMP> xmp_;
  bool keeps_stream_ = false;
  PDFAMode mode_ = PDFAMode::kNone;
  bool any_mode_possible_;
};

/// An XMP packet takes some kilobytes. One that decodes to more than this is not read (a few kilobytes may claim
/// gigabytes), and stays in the file as it is.
inline constexpr size_t kLargestMetadataPacket = size_t{1} << 24;

/// The decoded data of the catalog's XML metadata stream; empty when there is none, and null when it decodes to more
/// than kLargestMetadataPacket.
std::optional<std::string> ReadMetadataPacket(TPDFDocument& document);
/// The same, empty for a packet too large.
std::string GetMetadata(TPDFDocument& document);

/// Stores a packet, uncompressed, as the Metadata of the catalog, a page or a field.
void WriteMetadataStream(TPDFDictionary& owner, std::string_view xmp);

/// Whether the document's PDF/A mode allows the feature.
bool PDFAModeFeature(const TPDFDocument& document, TZovPDFAFeature feature);

}  // namespace veldomark
