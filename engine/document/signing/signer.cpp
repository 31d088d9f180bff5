/*
 * Builds a signed revision in memory, to be appended to a source that stays as it is.
 * ApplySignature finds the signature's object in the new revision, writes the byte range over its
 * placeholder, then signs the source and the revision except for the Contents placeholder.
 * SignedBytes hands those bytes to SignData piece by piece, and the result goes into the gap as
 * hex. A signer without an ID stops after the byte range and leaves the gap unfilled.
 */
#include "engine/document/signing/signer.h"

#include <algorithm>
#include <utility>

#include "engine/document/document.h"
#include "engine/document/save.h"
#include "engine/document/signing/signature_dictionary.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

/// The bytes that a signature covers, piece by piece: the source, and the revision on either side of Contents.
class SignedBytes {
 public:
  SignedBytes(Stream& source, std::string_view before, std::string_view after)
      : source_(source), before_(before), after_(after) {}

  // An empty piece means the end, so `before_` and `after_` are emptied as they are handed out. A
  // piece of the source is a view of `piece_`, which the next call overwrites.
  std::string_view operator()() {
    constexpr int64_t kPieceSize = 1 << 20;
    piece_ = source_.ReadAt(position_, kPieceSize);
    position_ += std::ssize(piece_);
    if (!piece_.empty()) return piece_;
    return std::exchange(before_.empty() ? after_ : before_, {});
  }

  // An empty read ends the source wherever it happens; this tells a complete read from one that
  // stopped early.
  bool ReadWholeSource() const { return position_ == source_.Size(); }

 private:
  Stream& source_;
  std::string_view before_;
  std::string_view after_;
  int64_t position_ = 0;
  std::string piece_;
};

DigitalID::PieceSource OnePiece(std::string_view data) {
  return [data]() mutable { return std::exchange(data, {}); };
}

std::string ByteRangeText(const std::array<int64_t, 4>& range, size_t width) {
  std::string text;
  for (const int64_t number : range) text += std::to_string(number) + ' ';
  text.resize(width, ' ');
  return text;
}

}  // namespace

TZaltoPDFSigner::TZaltoPDFSigner(const DigitalID& id, std::string sub_filter, DigestAlgorithm detached_hash)
    : id_(&id), sub_filter_(std::move(sub_filter)), detached_hash_(detached_hash) {}

// Makes a trial signature. The length of the sample does not matter, since a signature holds
// either no data or just a SHA-1 digest.
size_t TZaltoPDFSigner::SignatureSize() const {
  constexpr size_t kSpareBytes = 256;  // Signatures of some kinds of key vary in length.
  return id_ ? SignData(OnePiece("12345678901234567890")).size() + kSpareBytes : passthrough_size_;
}

std::string TZaltoPDFSigner::SignData(const DigitalID::PieceSource& data) const {
  if (sub_filter_ == "adbe.pkcs7.detached") return id_->Sign(data, detached_hash_, DigitalID::Content::kDetached);
  if (sub_filter_ != "adbe.pkcs7.sha1") return {};
  Hasher hasher(DigestAlgorithm::kSHA1);
  for (std::string_view piece = data(); !piece.empty(); piece = data()) hasher.Update(piece);
  return id_->Sign(OnePiece(hasher.Final()), DigestAlgorithm::kSHA1, DigitalID::Content::kEmbedded);
}

std::optional<SignedRevision> TZaltoPDFSigner::ApplySignature(TPDFDocument& document, const TPDFDictionary& signature,
                                                              Stream& source) const {
  Revision revision = BuildRevision(document, ByteSource(source));
  if (!document.SourceIntact()) return std::nullopt;
  const auto written = std::ranges::find(revision.objects, signature.Id().number, &TSmartPDFWriter::Entry::obj_num);
  if (written == revision.objects.end()) return std::nullopt;
  SignedRevision result{std::move(revision.bytes)};
  const std::string_view bytes = result.bytes;
  const std::string_view text = bytes.substr(written->position, written->length);
  const Placeholder contents = FindPlaceholder(text, "Contents");
  const Placeholder range = FindPlaceholder(text, "ByteRange");
  if (contents.size == 0 || range.size == 0) return std::nullopt;

  const std::string_view before = bytes.substr(0, written->position + contents.start);
  const std::string_view after = bytes.substr(before.size() + contents.size);
  const int64_t gap = source.Size() + std::ssize(before);
  // With a source of 1000 bytes, 200 before the placeholder, 50 in it and 30 after, this is {0,
  // 1200, 1250, 30}.
  result.byte_range = {0, gap, gap + static_cast<int64_t>(contents.size), std::ssize(after)};
  // Must come before signing, as the range is itself among the signed bytes. Overwriting in place
  // keeps `before` and `after` valid.
  std::ranges::copy(ByteRangeText(result.byte_range, range.size), &result.bytes[written->position + range.start]);
  if (!id_) return result;

  SignedBytes signed_bytes(source, before, after);
  // Passed by reference, so that the position reached while signing is the one that
  // ReadWholeSource checks.
  const std::string hex = BytesToHex(SignData(std::ref(signed_bytes)));
  // The placeholder's size includes its two delimiters, hence the 2 here and the 1 skipped below.
  if (hex.empty() || hex.size() + 2 > contents.size || !signed_bytes.ReadWholeSource()) return std::nullopt;
  std::ranges::copy(hex, &result.bytes[before.size() + 1]);
  return result;
}

}  // namespace veldomark
