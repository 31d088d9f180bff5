// The rows of the object inspector: labels, cell editors and ranges, and how each shows and takes its value.
#include <QStringList>
#include <array>

#include "app/editor/object_inspector.h"

namespace veldomark::app {
namespace {

using enum CellEditor;
using R = InspectorRow;

constexpr double kPosition = 9999.9999;

const std::array<InspectorRowSpec, kInspectorRowCount> kRows{{
    {R::kPage, Msg("Page"), kPage},
    {R::kPositionX, Msg("Position X"), kFloat, -kPosition, kPosition},
    {R::kPositionY, Msg("Position Y"), kFloat, -kPosition, kPosition},
    {R::kWidth, Msg("Largeur"), kFloat, 0.01, kPosition},
    {R::kHeight, Msg("Hauteur"), kFloat, 0.01, kPosition},
    {R::kAngle, Msg("Angle"), kFloat, 0, 359.9999},
    {R::kName, Msg("Nom"), kText},
    {R::kAuthor, Msg("Auteur"), kText},
    {R::kSubject, Msg("Sujet"), kText},
    {R::kChoice, Msg("Choix"), kPicker},
    {R::kContent, Msg("Contenu"), kContent},
    {R::kDefaultContent, Msg("Contenu par défaut"), kContent},
    {R::kDescription, Msg("Description"), kText},
    {R::kStyle, Msg("Style"), kList},
    {R::kBackColor, Msg("Fond couleur"), kColor},
    {R::kBorderColor, Msg("Bordure couleur"), kColor},
    {R::kBorderWidth, Msg("Bordure largeur"), kFloat, 0, 99.9999},
    {R::kBorderStyle, Msg("Bordure style"), kPicker},
    {R::kBorderDash, Msg("Bordure dessin (Discontinu)"), kText},
    {R::kTabOrder, Msg("Ordre de tabulation"), kInteger, 1, 9999},
    {R::kTextColor, Msg("Texte couleur"), kColor},
    {R::kTextSize, Msg("Texte taille (0=Taille automatique pour les formulaires)"), kFloat, 0, 99.9999},
    {R::kMaxLength, Msg("Nombre caractères (0=Pas de limite)"), kInteger, 0, 9999},
    {R::kTextAlignment, Msg("Texte alignement"), kList},
    {R::kTextOptions, Msg("Texte options"), kChecks},
    {R::kCharSpacing, Msg("Espacement caractères"), kFloat, -99.9999, 99.9999},
    {R::kWordSpacing, Msg("Espacement mots"), kFloat, -99.9999, 99.9999},
    {R::kHorizontalScale, Msg("Echelle horizontale"), kFloat, 0.01, 999.9999},
    {R::kRise, Msg("Exposant ou Indice"), kFloat, -9.9999, 9.9999},
    {R::kFont, Msg("Police"), kPicker},
    {R::kBehaviour, Msg("Comportement"), kChecks},
    {R::kImage, Msg("Image"), kText},
    {R::kLineCap, Msg("Bordure extrémité"), kList},
    {R::kLineJoin, Msg("Bordure jointure"), kList},
    {R::kMiterLimit, Msg("Bordure limite jointure"), kFloat, 0, 99.9999},
}};

}  // namespace

const InspectorRowSpec& RowSpec(InspectorRow row) { return kRows[static_cast<std::size_t>(row)]; }

QStringList RowItems(InspectorRow row, const InspectedSelection& shown) {
  switch (row) {
    case R::kPage: {
      QStringList pages;
      for (int page = 1; page <= shown.page_count; ++page) pages << QString::number(page);
      return pages;
    }
    case R::kAngle:
      return {"0°", "90°", "180°", "270°"};
    case R::kStyle:
      return {Tr("Fond"), Tr("Bordure"), Tr("Bordure et Fond"), Tr("Aucun (invisible)")};
    case R::kTextAlignment:
      return {Tr("Gauche"), Tr("Centré"), Tr("Droite")};
    case R::kTextOptions:
      return {Tr("Multiples lignes"), Tr("Mot de passe"), Tr("Correcteur désactivé")};
    case R::kBehaviour:
      return {Tr("Visible"), Tr("Imprimé"), Tr("Lecture seule"), Tr("Non exporté"),
              Tr("Valeur nécessaire pour export")};
    case R::kLineCap:
      return {Tr("Rectangulaire"), Tr("Arrondie"), Tr("Rectangulaire avec marges")};
    case R::kLineJoin:
      return {Tr("Prolongée"), Tr("Arrondie"), Tr("Biseautée")};
    case R::kContent:
    case R::kDefaultContent:
      return shown.values.choices;
    default:
      return {};
  }
}

double* FloatOf(InspectorRow row, ObjectProperties& p) {
  switch (row) {
    case R::kPositionX:
      return &p.x;
    case R::kPositionY:
      return &p.y;
    case R::kWidth:
      return &p.width;
    case R::kHeight:
      return &p.height;
    case R::kAngle:
      return &p.angle;
    case R::kBorderWidth:
      return &p.border_width;
    case R::kTextSize:
      return &p.text_size;
    case R::kCharSpacing:
      return &p.char_spacing;
    case R::kWordSpacing:
      return &p.word_spacing;
    case R::kHorizontalScale:
      return &p.horz_scaling;
    case R::kRise:
      return &p.rise;
    case R::kMiterLimit:
      return &p.miter_limit;
    default:
      return nullptr;
  }
}

int* IntegerOf(InspectorRow row, ObjectProperties& p) {
  switch (row) {
    case R::kPage:
      return &p.page;
    case R::kTabOrder:
      return &p.tab_order;
    case R::kMaxLength:
      return &p.max_length;
    case R::kTextAlignment:
      return &p.alignment;
    case R::kLineCap:
      return &p.line_cap;
    case R::kLineJoin:
      return &p.line_join;
    default:
      return nullptr;
  }
}

QString* TextOf(InspectorRow row, ObjectProperties& p) {
  switch (row) {
    case R::kName:
      return &p.name;
    case R::kAuthor:
      return &p.author;
    case R::kSubject:
      return &p.subject;
    case R::kContent:
      return &p.content;
    case R::kDefaultContent:
      return &p.default_content;
    case R::kDescription:
      return &p.description;
    case R::kBorderDash:
      return &p.dash;
    case R::kImage:
      return &p.image_file;
    case R::kFont:
      return &p.font_name;
    default:
      return nullptr;
  }
}

std::optional<EditorColor>* ColorOf(InspectorRow row, ObjectProperties& p) {
  switch (row) {
    case R::kBackColor:
      return &p.back_color;
    case R::kBorderColor:
      return &p.border_color;
    case R::kTextColor:
      return &p.text_color;
    default:
      return nullptr;
  }
}

std::vector<bool*> ChecksOf(InspectorRow row, ObjectProperties& p) {
  if (row == R::kTextOptions) return {&p.text_flags.multiline, &p.text_flags.password, &p.text_flags.no_spell_check};
  if (row == R::kBehaviour) {
    BehaviourFlags& b = p.behaviour;
    return {&b.visible, &b.printable, &b.read_only, &b.no_export, &b.required};
  }
  return {};
}

}  // namespace veldomark::app
