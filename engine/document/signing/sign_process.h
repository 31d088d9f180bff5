// One signing job: its settings, and the run that adds a signed revision to a file.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/document/signing/signature_appearance.h"
#include "engine/document/signing/signature_dictionary.h"
#include "platform/crypto/digest.h"
#include "platform/system/geometry.h"

namespace veldomark {

class Stream;

/// A file, a stream that stays the caller's, or the bytes themselves.
using DataSource = std::variant<std::filesystem::path, Stream*, std::string>;

/// The source file itself receives the revision.
struct InPlace {};
using SignTarget = std::variant<std::filesystem::path, Stream*, InPlace>;

enum class SignResult {
  kNotRun,
  kSigned,
  kSourceNotFound,
  kCannotReadSource,
  kCannotOpenSource,  ///< A wrong password, or an unreadable structure.
  kIDNotFound,
  kCannotReadID,
  kWrongIDPassword,
  kBadIDFormat,
  kNoPrivateKey,
  kCannotWrite,  ///< Also when the field's page does not exist, or a field of another kind has its name.
  kCannotSign,
  kNoFieldName,
  kNeedAppearances,
};

struct TZaltoPDFSignProcess {
  DataSource source;
  std::u16string source_password;
  /// A viewer would change such a form on opening it, and so break the signature.
  bool refuses_need_appearances = true;

  DataSource pfx;
  std::u16string pfx_password;
  DigestAlgorithm detached_hash = DigestAlgorithm::kSHA256;
  /// When set, no ID is opened, and so many bytes are left for a signature that is made elsewhere.
  std::optional<int> passthrough_length;

  SignatureDetails details;
  bool certifies = false;
  bool preserves_signature_value = false;

  std::u16string field_name;  ///< An existing signature field of that name is signed; otherwise one is made.
  std::u16string field_xmp;
  int field_page = 1;
  bool field_locked = false;
  std::optional<Rect> field_bounds;
  DataSource field_image;
  int field_image_options = 0;
  TPDFLayeredSignature field_layers;

  SignResult result = SignResult::kNotRun;
  std::array<int64_t, 4> byte_range{};  ///< Kept after a pass-through run.

  /// Sets `result`. Unless that is kSigned, no file has been changed.
  SignResult Sign(const SignTarget& target);
};

}  // namespace veldomark
