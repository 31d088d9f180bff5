/*
 * Opens a path or a caller's stream for direct access and turns each way of failing into an
 * OpenProblem, which decides whether the document may be used.
 */
#include "engine/document/direct/link.h"

#include "engine/document/file/reader.h"
#include "platform/system/files.h"

namespace veldomark {

TSmartPDFLink::TSmartPDFLink(const std::filesystem::path& path, std::u16string_view password, Access access,
                             Damage damage) {
  if (access == Access::kReadWriteIfAllowed) file_ = FileStream::OpenForUpdate(path);
  // Records the access obtained, not the one asked for: when opening for update fails, the file is
  // opened for reading instead.
  read_only_ = !file_;
  if (!file_) file_ = FileStream::OpenForReading(path);
  input_ = file_.get();
  if (input_) {
    Open(password, damage);
  } else {
    problem_ = FileExists(path) ? OpenProblem::kCouldNotOpen : OpenProblem::kFileNotFound;
  }
}

TSmartPDFLink::TSmartPDFLink(Stream& input, std::u16string_view password) : input_(&input) { Open(password); }

void TSmartPDFLink::Open(std::u16string_view password, Damage damage) {
  using enum OpenProblem;
  // Indexed by the result of OpenDirect, so the order must follow that enumeration.
  constexpr OpenProblem kByLoadResult[] = {kNone, kBadPassword, kUnknownEncryption, kBadStructure};
  try {
    problem_ = kByLoadResult[static_cast<int>(document_.OpenDirect(*input_, password, damage == Damage::kRepaired))];
  } catch (const std::exception&) {
    problem_ = kBadStructure;
  }
}

bool TSmartPDFLink::IsEncrypted() const {
  // These two problems already prove encryption, so the reader is asked only after a successful
  // opening.
  return problem_ == OpenProblem::kBadPassword || problem_ == OpenProblem::kUnknownEncryption ||
         (Okay() && document_.Reader()->Crypt());
}

int64_t TSmartPDFLink::HeaderPosition() const { return document_.Reader()->Header().position; }

}  // namespace veldomark
