/*
 * Gives the reason for a refused write: one function picks it for a tree that failed to load, the
 * other turns any reason into the translated message for the user.
 */
#include "app/editing/content/content_write.h"

#include "app/editing/content/content_tree.h"
#include "app/model/translation.h"

namespace veldomark::app {

// Call it only for a tree whose loading failed: whatever is not a lack of memory, even a sound
// tree, comes out as damaged content.
WriteRefusal LoadRefusal(const ContentTree& tree) {
  return tree.OutOfMemory() ? WriteRefusal::kOutOfMemory : WriteRefusal::kDamagedContent;
}

QString RefusalText(WriteRefusal refusal) {
  // Without a default case, compilers can warn when a new reason has no message.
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
    case WriteRefusal::kOutOfMemory:
      return Tr(
          "La mémoire ne suffit pas pour lire le contenu de cette page : ses objets ne peuvent pas être modifiés.");
  }
  return {};
}

}  // namespace veldomark::app
