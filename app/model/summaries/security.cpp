/*
 * Finds out how a document is encrypted, which passwords it has and what it permits, and names the
 * method for display. Read asks the engine one question per item and keeps the answers, so Permits
 * and MethodText need no engine afterwards.
 */
#include "app/model/summaries/security.h"

#include "app/model/translation.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// kFullPrint is missing here because it has no question of its own; Read derives it from the
// answer about printing.
constexpr std::pair<Right, int> kRightQuestions[] = {
    {Right::kPrint, security_item::kPrinting},       {Right::kChange, security_item::kChanging},
    {Right::kCopy, security_item::kCopying},         {Right::kComment, security_item::kAnnotating},
    {Right::kFillIn, security_item::kFillingFields}, {Right::kAccessibility, security_item::kAccessibility},
    {Right::kAssemble, security_item::kAssembling},
};

}  // namespace

SecuritySummary SecuritySummary::Read(TZaltoPDF& engine) {
  const bool encrypted = engine.EncryptionStatus() != 0;
  // The method is asked only for an encrypted document; otherwise it is kNone.
  SecuritySummary summary{
      .method = encrypted ? static_cast<EncryptionMethod>(engine.SecurityInfo(security_item::kMethod))
                          : EncryptionMethod::kNone,
      .key_bits = engine.SecurityInfo(security_item::kKeyBits),
      .has_user_password = engine.SecurityInfo(security_item::kHasUserPassword) == security_answer::kYes,
      .has_owner_password = engine.SecurityInfo(security_item::kHasOwnerPassword) == security_answer::kYes,
  };
  for (const auto& [right, question] : kRightQuestions) {
    // Every answer but kNotAllowed grants the right, so printing at reduced quality still counts
    // as kPrint.
    if (engine.SecurityInfo(question) != security_answer::kNotAllowed) summary.permitted.insert(right);
  }
  // Full quality needs its own answer, unless the document isn't encrypted at all.
  if (!encrypted || engine.SecurityInfo(security_item::kPrinting) == security_answer::kFullQuality)
    summary.permitted.insert(Right::kFullPrint);
  return summary;
}

// The French texts are also the keys of the translation catalogue, so a changed letter here loses
// the translation.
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
      // The only method whose text needs key_bits: 56 gives "56-bit RC4 (Largeur variable)" in
      // French.
      return Tr("%s-bit RC4 (Largeur variable)", key_bits);
    default:
      return Tr("Inconnu");
  }
}

}  // namespace veldomark::app
