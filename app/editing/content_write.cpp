/*
 * Gives the translated sentence that tells the user why a write was refused, or an empty text when
 * it was not.
 */
#include "app/editing/content_write.h"

#include "app/model/translation.h"

namespace veldomark::app {

QString RefusalText(WriteRefusal refusal) {
  switch (refusal) {
    case WriteRefusal::kNone:
      return {};
    case WriteRefusal::kDamagedContent:
      return Tr("Le contenu de cette page est endommagé : ses objets ne peuvent pas être modifiés.");
    case WriteRefusal::kObjectNotFound:
      return Tr("L'objet n'a pas été trouvé dans le contenu de la page.");
    case WriteRefusal::kSingularMatrix:
      return Tr("La transformation de l'objet ne peut pas être inversée.");
    case WriteRefusal::kCannotIsolate:
      return Tr("L'objet ne peut pas être modifié sans modifier d'autres objets.");
    case WriteRefusal::kUnsupportedOperator:
      return Tr("Cet objet ne peut pas être modifié de cette façon.");
    case WriteRefusal::kBadValue:
      return Tr("Cette valeur ne peut pas être appliquée à l'objet.");
  }
  // The switch has no default, so this serves a value that none of its cases names, with the same
  // empty text as kNone.
  return {};
}

}  // namespace veldomark::app
