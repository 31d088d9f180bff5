#include "app/editing/insert_codes.h"

#include <algorithm>
#include <array>

namespace veldomark::app {
namespace {

using K = InsertKind;

constexpr std::array<InsertCode, 39> kCodes{{
    {0, "InsertText", Msg("Texte"), K::kText, 139, 120, 120},
    {20, "FieldCreateText", Msg("Zone de texte"), K::kField, 101, 100, 15},
    {21, "FieldCreateButton", Msg("Bouton"), K::kField, 106, 80, 20},
    {22, "FieldCreateRadioBtn", Msg("Bouton radio"), K::kField, 105, 12, 12},
    {23, "FieldCreateCheckbox", Msg("Case à cocher"), K::kField, 104, 12, 12},
    {24, "FieldCreateScrollbox", Msg("Liste défilante"), K::kField, 102, 100, 80},
    {26, "FieldCreateCombobox", Msg("Liste déroulante"), K::kField, 103, 100, 15},
    {28, "FieldCreateSign", Msg("Signature numérique"), K::kField, 107, 90, 90},
    {30, "AnnotCreateFreeText", Msg("Texte libre"), K::kAnnotation, 108, 120, 40},
    {31, "AnnotCreateNote", Msg("Note"), K::kAnnotation, 109, 20, 24},
    {32, "AnnotCreateComment", Msg("Commentaire"), K::kAnnotation, 110, 22, 24},
    {33, "AnnotCreateHelp", Msg("Aide"), K::kAnnotation, 111, 22, 24},
    {34, "AnnotCreateInsert", Msg("Insertion"), K::kAnnotation, 112, 14, 14},
    {35, "AnnotCreateKey", Msg("Clé"), K::kAnnotation, 113, 26, 16},
    {36, "AnnotCreateNewParagraph", Msg("Nouveau paragraphe"), K::kAnnotation, 114, 22, 24},
    {37, "AnnotCreateParagraph", Msg("Paragraphe"), K::kAnnotation, 115, 22, 24},
    {38, "AnnotCreateStamp", Msg("Tampon"), K::kAnnotation, 116, 120, 30},
    {40, "InsertImage", Msg("Image"), K::kImage, 117, 120, 120},
    {50, "InsertVectorRectangle", Msg("Rectangle"), K::kShape, 118, 100, 50},
    {51, "InsertVectorRectangleRounded", Msg("Rectangle arrondi"), K::kShape, 119, 100, 50},
    {52, "InsertVectorLine", Msg("Ligne simple"), K::kShape, 120, 0, 0},
    {53, "InsertVectorPolyLine", Msg("Lignes multiples"), K::kShape, 121, 0, 0},
    {54, "InsertVectorPolygon", Msg("Polygone"), K::kShape, 122, 0, 0},
    {55, "InsertVectorCircle", Msg("Cercle"), K::kShape, 123, 70, 70},
    {56, "InsertVectorEllipse", Msg("Ellipse"), K::kShape, 124, 100, 50},
    {57, "InsertVectorArc", Msg("Arc"), K::kShape, 125, 0, 0},
    {58, "InsertVectorPie", Msg("Secteur"), K::kShape, 126, 0, 0},
    {59, "InsertVectorCurve", Msg("Courbe bézier"), K::kShape, 127, 0, 0},
    {60, "InsertBarCode", Msg("Code barres"), K::kBarcode, 138, 100, 100},
    {500, "InsertArrowSingle", Msg("Flêche simple"), K::kShape, 128, 60, 60},
    {501, "InsertArrowDouble", Msg("Flêche double"), K::kShape, 129, 60, 60},
    {502, "InsertArrowTriple", Msg("Flêche triple"), K::kShape, 130, 60, 60},
    {503, "InsertArrowQuad", Msg("Flêche quadruple"), K::kShape, 131, 60, 60},
    {504, "InsertArrowBlockSingle", Msg("Flêche simple avec bloc"), K::kShape, 132, 60, 60},
    {505, "InsertArrowBlockDouble", Msg("Flêche double avec bloc"), K::kShape, 133, 60, 60},
    {506, "InsertArrowCornerSingle", Msg("Flêche simple coudée"), K::kShape, 134, 60, 60},
    {507, "InsertArrowCornerDouble", Msg("Flêche double coudée"), K::kShape, 135, 60, 60},
    {508, "InsertArrowChevron", Msg("Chevron"), K::kShape, 136, 60, 60},
    {510, "InsertVectorPen", Msg("Crayon"), K::kShape, 137, 0, 0},
}};

// The multi-select list and the editable combo box have no command: they are fields that keep the cursor.
constexpr InsertCode kMultiList{25, "", Msg("Liste défilante"), K::kField, 0, 0, 0};
constexpr InsertCode kEditableCombo{27, "", Msg("Liste déroulante"), K::kField, 0, 0, 0};

}  // namespace

std::span<const InsertCode> InsertCodes() { return kCodes; }

std::optional<InsertCode> FindInsertCode(int code) {
  if (code == kMultiList.code) return kMultiList;
  if (code == kEditableCombo.code) return kEditableCombo;
  const auto found = std::ranges::find(kCodes, code, &InsertCode::code);
  if (found == kCodes.end()) return std::nullopt;
  return *found;
}

std::optional<InsertKind> InsertKindOf(int code) {
  if (const std::optional<InsertCode> found = FindInsertCode(code)) return found->kind;
  return std::nullopt;
}

}  // namespace veldomark::app
