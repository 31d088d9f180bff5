#include "app/tools/batch/batch_results.h"

#include <array>

#include "app/model/translation.h"
#include "engine/api/facade_codes.h"

namespace veldomark::app {
namespace {

constexpr int kSigned = 1;
constexpr int kSigningFailed = 11;
constexpr int kEmptyField = 12;
constexpr int kNeedsAppearances = 13;

}  // namespace

QString UnprocessedText() { return Tr("Pas de traitement"); }

QString SignResultText(int result, bool batch) {
  const std::array<QString, 12> texts = {
      Tr("Impossible de créer le processus de signature"),
      Tr("Le document a été signé avec succès"),
      Tr("Document source non trouvé"),
      Tr("Document source ne peut être lu"),
      Tr("Mot de passe d'ouverture de la source incorrect"),
      Tr("Certificat non trouvé"),
      Tr("Certificat non valide"),
      Tr("Mot de passe du certificat incorrect"),
      Tr("Format du certificat inconnu"),
      Tr("Clé privée introuvable dans le certificat"),
      Tr("Impossible d'écrire le document signé"),
      Tr("Impossible d'appliquer la signature"),
  };
  if (result == kEmptyField) {
    return batch ? Tr("Le champ de la signature est vide") : Tr("Le nom du champ intégrant la signature est vide");
  }
  if (result == kNeedsAppearances && !batch) return Tr("La génération de l'apparence est activé");
  if (result == kSigned && !batch) return QString();
  return result >= 0 && result < std::ssize(texts) ? texts[result] : texts[kSigningFailed];
}

QString LinearizeResultText(int result) {
  switch (result) {
    case rewrite_result::kRewritten:
      return Tr("Le document a été optimisé avec succès");
    case rewrite_result::kInputMissing:
      return Tr("Document source non trouvé");
    case rewrite_result::kInputUnreadable:
      return Tr("Document source ne peut être lu");
    case rewrite_result::kPasswordRefused:
      return Tr("Mot de passe d'ouverture de la source incorrect");
    case rewrite_result::kNotWritten:
      return Tr("Document destination ne peut être écrit");
    default:
      return Tr("Impossible d'optimiser le document");
  }
}

}  // namespace veldomark::app
