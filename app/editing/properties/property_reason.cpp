/*
 * Maps a row of the property inspector to the French wording that describes a change made through
 * it, passed through Tr. The mapping is one switch with no state, so the same row gives the same
 * text as long as Tr does. Only the row is known here, neither the objects nor the new value,
 * which is why the wordings stay general.
 */
#include "app/editing/properties/object_property_edits.h"
#include "app/model/translation.h"

namespace veldomark::app {

// Rows that change one aspect together share a wording: both positions, both dimensions, and
// border style with dash. A caller therefore cannot tell from the text which of the two was
// edited.
QString PropertyReason(InspectorRow row) {
  switch (row) {
    case InspectorRow::kPage:
      return Tr("Déplacement d'objets sur une autre page");
    case InspectorRow::kPositionX:
    case InspectorRow::kPositionY:
      return Tr("Déplacement d'objets");
    case InspectorRow::kWidth:
    case InspectorRow::kHeight:
      return Tr("Taille d'objets");
    case InspectorRow::kAngle:
      return Tr("Rotation d'objets");
    case InspectorRow::kName:
      return Tr("Nom d'objets");
    case InspectorRow::kAuthor:
      return Tr("Auteur d'objets");
    case InspectorRow::kSubject:
      return Tr("Sujet d'objets");
    case InspectorRow::kChoice:
      return Tr("Edition des choix d'objets");
    case InspectorRow::kContent:
      return Tr("Contenu d'objets");
    case InspectorRow::kDefaultContent:
      return Tr("Contenu par défaut d'objets");
    // The wording speaks of extended settings, not of a description.
    case InspectorRow::kDescription:
      return Tr("Paramétrage étendu d'objets");
    case InspectorRow::kStyle:
      return Tr("Style d'objets");
    case InspectorRow::kBackColor:
      return Tr("Couleur de fond d'objets");
    case InspectorRow::kBorderColor:
      return Tr("Couleur de bordure d'objets");
    case InspectorRow::kBorderWidth:
      return Tr("Largeur des traits d'objets");
    case InspectorRow::kBorderStyle:
    case InspectorRow::kBorderDash:
      return Tr("Style des traits d'objets");
    case InspectorRow::kTabOrder:
      return Tr("Ordre de tabulation d'objets");
    case InspectorRow::kTextColor:
      return Tr("Couleur de texte d'objets");
    case InspectorRow::kTextSize:
      return Tr("Taille de texte d'objets");
    case InspectorRow::kMaxLength:
      return Tr("Longueur du texte d'objets");
    case InspectorRow::kTextAlignment:
      return Tr("Justification du texte d'objets");
    case InspectorRow::kTextOptions:
      return Tr("Options de texte d'objets");
    case InspectorRow::kCharSpacing:
      return Tr("Espacement de caractères d'objets");
    case InspectorRow::kWordSpacing:
      return Tr("Espacement de mots d'objets");
    case InspectorRow::kHorizontalScale:
      return Tr("Echelle horizontale d'objets");
    // One text names both superscript and subscript, since the row does not tell which way the
    // text moves.
    case InspectorRow::kRise:
      return Tr("Exposant ou indice d'objets");
    case InspectorRow::kFont:
      return Tr("Police de texte d'objets");
    case InspectorRow::kBehaviour:
      return Tr("Comportement d'objets");
    case InspectorRow::kImage:
      return Tr("Remplacement d'image");
    case InspectorRow::kLineCap:
      return Tr("Extrémité des traits d'objets");
    case InspectorRow::kLineJoin:
      return Tr("Jointure des traits d'objets");
    case InspectorRow::kMiterLimit:
      return Tr("Limite jointure des traits d'objets");
  }
  // Reached by a row that has no case above: the result is an empty string, not a generic wording.
  // The switch has no default, so compilers that check enum switches can point out a row left out.
  return {};
}

}  // namespace veldomark::app
