// A file opened for direct access: its document reads objects from the file as they are needed, and keeps in memory
// only those and the changes.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/document/document.h"
#include "platform/system/file_stream.h"

namespace veldomark {

enum class OpenProblem { kNone, kFileNotFound, kCouldNotOpen, kBadStructure, kBadPassword, kUnknownEncryption };

class TSmartPDFLink {
 public:
  enum class Access { kReadOnly, kReadWriteIfAllowed };
  /// Whether a damaged file is refused, or read by its objects as a loaded file is.
  enum class Damage { kRefused, kRepaired };

  TSmartPDFLink(const std::filesystem::path& path, std::u16string_view password, Access access = Access::kReadOnly,
                Damage damage = Damage::kRefused);
  /// The stream must outlive the link.
  TSmartPDFLink(Stream& input, std::u16string_view password);

  /// Unless this is kNone, nothing but IsEncrypted may be asked.
  OpenProblem Problem() const { return problem_; }
  bool Okay() const { return problem_ == OpenProblem::kNone; }
  /// Whether the file is encrypted, opened or not.
  bool IsEncrypted() const;

  TPDFDocument& Document() { return document_; }
  Stream& Input() const { return *input_; }
  bool ReadOnlyAccess() const { return read_only_; }
  /// The number of bytes before "%PDF-".
  int64_t HeaderPosition() const;

 private:
  void Open(std::u16string_view password, Damage damage = Damage::kRefused);

  std::unique_ptr<FileStream> file_;
  Stream* input_ = nullptr;
  bool read_only_ = false;
  OpenProblem problem_ = OpenProblem::kBadStructure;
  TPDFDocument document_;
};

}  // namespace veldomark
