// Files that travel inside the document. Attachments are those listed under a title, in the order of the titles' bytes,
// and are numbered from 1. Their names come from the file and may hold folders: cut them down before use as a path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veldomark {

class Stream;

class TPDFDictionary;
class TPDFDocument;
class TPDFObject;
class TPDFStream;

/// The title and the file name of an electronic invoice.
inline constexpr std::u16string_view kZugferdFileName = u"ZUGFeRD-invoice.xml";

struct EmbeddedFileSource {
  std::filesystem::path path;
  std::u16string_view name;  ///< What the document calls the file.
  std::string mime_type;
  std::string relationship;  ///< To the document, for an associated file.
};

/// An indirect file specification with the file's bytes, size and dates. Null, making nothing, when it is unreadable.
TPDFDictionary* MakeEmbeddedFileSpec(TPDFDocument& document, const EmbeddedFileSource& source);

bool HasAttachment(TPDFDocument& document, std::u16string_view title);
/// False when the title is taken.
bool AttachFile(TPDFDocument& document, std::u16string_view title, TPDFDictionary& specification);
/// Lists the file among those that are associated with the document.
void AddAF(TPDFDocument& document, TPDFDictionary& specification);
/// Declares in the metadata that the document carries an electronic invoice.
void SetZugferdMode(TPDFDocument& document);

int EmbeddedFileCount(TPDFDocument& document);

/// The values are the facade's tags.
enum class EmbeddedFileProperty { kFileName = 1, kMimeType, kCreationDate, kModDate, kTitle, kDescription = 7 };

/// A view of one attachment, valid until attachments are added, retitled or removed.
class Attachment {
 public:
  static std::optional<Attachment> At(TPDFDocument& document, int position);

  /// Null when the entry is damaged.
  TPDFDictionary* Specification() const;
  /// The size that the file claims to have.
  int Size() const;
  std::string Content() const;
  /// Writes the same a piece at a time, so that a file of any size costs little memory: the bytes written, or nothing
  /// when the stream refuses them.
  std::optional<uint64_t> WriteContent(veldomark::Stream& out) const;

  std::u16string Property(EmbeddedFileProperty property) const;
  /// False when a name, title or description is unchanged, when another attachment has the title, and when there is no
  /// MIME type or date to replace.
  bool SetProperty(EmbeddedFileProperty property, std::u16string_view value);

  /// The bytes leave the file too, unless another attachment or an annotation shares them.
  void Remove();

 private:
  Attachment(TPDFDocument& document, std::string_view key, TPDFObject* value)
      : document_(document), key_(key), value_(value) {}

  TPDFStream* Stream() const;
  TPDFDictionary* Params() const;
  void SetFileName(std::u16string_view name);
  bool SetTitle(std::u16string_view title);

  TPDFDocument& document_;
  std::string_view key_;
  TPDFObject* value_;  ///< As the name tree stores it.
};

}  // namespace veldomark
