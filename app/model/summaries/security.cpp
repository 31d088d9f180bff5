#include "app/model/summaries/security.h"

#include "app/model/translation.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// The questions of SecurityInfo, and some of its answers.
enum : int { kUserPassword = 1, kOwnerPassword, kPrinting, kMethod = 10, kKeyBits = 13 };
enum : int { kYes = 3, kHighQuality, kNotAllowed };

constexpr std::pair<Right, int> kRightQuestions[] = {
    {Right::kPrint, kPrinting}, {Right::kChange, 4},        {Right::kCopy, 5},     {Right::kComment, 6},
    {Right::kFillIn, 7},        {Right::kAccessibility, 8}, {Right::kAssemble, 9},
};

}  // namespace

SecuritySummary SecuritySummary::Read(TZaltoPDF& engine) {
  const bool encrypted = engine.EncryptionStatus() != 0;
  SecuritySummary summary{
      .method = encrypted ? static_cast<EncryptionMethod>(engine.SecurityInfo(kMethod)) : EncryptionMethod::kNone,
      .key_bits = engine.SecurityInfo(kKeyBits),
      .has_user_password = engine.SecurityInfo(kUserPassword) == kYes,
      .has_owner_password = engine.SecurityInfo(kOwnerPassword) == kYes,
  };
  for (const auto& [right, question] : kRightQuestions) {
    if (engine.SecurityInfo(question) != kNotAllowed) summary.permitted.insert(right);
  }
  if (!encrypted || engine.SecurityInfo(kPrinting) == kHighQuality) summary.permitted.insert(Right::kFullPrint);
  return summary;
}

QString SecuritySummary::MethodText() const {
  switch (method) {
    case EncryptionMethod::kNone:
      return Tr("Aucun");
    case EncryptionMethod::kRc4Bits40:
      return Tr("40-bit RC4 (Acrobat 3.x et 4.x)");
    case EncryptionMethod::kRc4Bits128:
      return Tr("128-bit RC4 (Acrobat 5.0 et +)");
    case EncryptionMethod::kAes128:
      return Tr("128-bit AES (Acrobat 7.0 et +)");
    case EncryptionMethod::kAes256:
      return Tr("256-bit AES (Acrobat 9.0 et +)");
    case EncryptionMethod::kAes256Revision6:
      return Tr("256-bit AES (Acrobat X et +)");
    case EncryptionMethod::kRc4Variable:
      return Tr("%s-bit RC4 (Largeur variable)", key_bits);
    default:
      return Tr("Inconnu");
  }
}

}  // namespace veldomark::app
