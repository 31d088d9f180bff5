#include "app/editing/insert_codes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/api/facade_codes.h"

namespace veldomark::app {
namespace {

using K = InsertKind;
using namespace insert_code;

constexpr std::array<InsertCode, 39> kCodes{{
    {kText, "InsertText", Msg("Texte"), K::kText, Icon("text"), 139, 120, 120},
    {kFieldText, "FieldCreateText", Msg("Zone de texte"), K::kField, Icon("field-text"), 101, 100, 15},
    {kFieldButton, "FieldCreateButton", Msg("Bouton"), K::kField, Icon("field-button"), 106, 80, 20},
    {kFieldRadio, "FieldCreateRadioBtn", Msg("Bouton radio"), K::kField, Icon("field-radio"), 105, 12, 12},
    {kFieldCheckbox, "FieldCreateCheckbox", Msg("Case à cocher"), K::kField, Icon("field-check"), 104, 12, 12},
    {kFieldListBox, "FieldCreateScrollbox", Msg("Liste défilante"), K::kField, Icon("field-list"), 102, 100, 80},
    {kFieldCombo, "FieldCreateCombobox", Msg("Liste déroulante"), K::kField, Icon("field-combo"), 103, 100, 15},
    {kFieldSignature, "FieldCreateSign", Msg("Signature numérique"), K::kField, Icon("signature"), 107, 90, 90},
    {kFreeText, "AnnotCreateFreeText", Msg("Texte libre"), K::kAnnotation, Icon("annot-free-text"), 108, 120, 40},
    {kNote, "AnnotCreateNote", Msg("Note"), K::kAnnotation, Icon("annot-note"), 109, 20, 24},
    {kNoteComment, "AnnotCreateComment", Msg("Commentaire"), K::kAnnotation, Icon("annot-note"), 110, 22, 24},
    {kNoteHelp, "AnnotCreateHelp", Msg("Aide"), K::kAnnotation, Icon("annot-note"), 111, 22, 24},
    {kNoteInsert, "AnnotCreateInsert", Msg("Insertion"), K::kAnnotation, Icon("annot-note"), 112, 14, 14},
    {kNoteKey, "AnnotCreateKey", Msg("Clé"), K::kAnnotation, Icon("annot-note"), 113, 26, 16},
    {kNoteNewParagraph, "AnnotCreateNewParagraph", Msg("Nouveau paragraphe"), K::kAnnotation, Icon("annot-note"), 114,
     22, 24},
    {kNoteParagraph, "AnnotCreateParagraph", Msg("Paragraphe"), K::kAnnotation, Icon("annot-note"), 115, 22, 24},
    {kStamp, "AnnotCreateStamp", Msg("Tampon"), K::kAnnotation, Icon("annot-stamp"), 116, 120, 30},
    {kImage, "InsertImage", Msg("Image"), K::kImage, Icon("image"), 117, 120, 120},
    {kRectangle, "InsertVectorRectangle", Msg("Rectangle"), K::kShape, Icon("shape-rectangle"), 118, 100, 50},
    {kRoundedRectangle, "InsertVectorRectangleRounded", Msg("Rectangle arrondi"), K::kShape, Icon("shape-rounded"), 119,
     100, 50},
    {kLine, "InsertVectorLine", Msg("Ligne simple"), K::kShape, Icon("shape-line"), 120, 0, 0},
    {kPolyLine, "InsertVectorPolyLine", Msg("Lignes multiples"), K::kShape, Icon("shape-polyline"), 121, 0, 0},
    {kPolygon, "InsertVectorPolygon", Msg("Polygone"), K::kShape, Icon("shape-polygon"), 122, 0, 0},
    {kCircle, "InsertVectorCircle", Msg("Cercle"), K::kShape, Icon("shape-circle"), 123, 70, 70},
    {kEllipse, "InsertVectorEllipse", Msg("Ellipse"), K::kShape, Icon("shape-ellipse"), 124, 100, 50},
    {kArc, "InsertVectorArc", Msg("Arc"), K::kShape, Icon("shape-arc"), 125, 0, 0},
    {kPie, "InsertVectorPie", Msg("Secteur"), K::kShape, Icon("shape-pie"), 126, 0, 0},
    {kCurve, "InsertVectorCurve", Msg("Courbe bézier"), K::kShape, Icon("shape-curve"), 127, 0, 0},
    {kBarcode, "InsertBarCode", Msg("Code barres"), K::kBarcode, Icon("barcode"), 138, 100, 100},
    {kArrowSingle, "InsertArrowSingle", Msg("Flêche simple"), K::kShape, Icon("arrow-single"), 128, 60, 60},
    {kArrowDouble, "InsertArrowDouble", Msg("Flêche double"), K::kShape, Icon("arrow-double"), 129, 60, 60},
    {kArrowTriple, "InsertArrowTriple", Msg("Flêche triple"), K::kShape, Icon("arrow-triple"), 130, 60, 60},
    {kArrowQuad, "InsertArrowQuad", Msg("Flêche quadruple"), K::kShape, Icon("arrow-quad"), 131, 60, 60},
    {kArrowBlockSingle, "InsertArrowBlockSingle", Msg("Flêche simple avec bloc"), K::kShape, Icon("arrow-block"), 132,
     60, 60},
    {kArrowBlockDouble, "InsertArrowBlockDouble", Msg("Flêche double avec bloc"), K::kShape, Icon("arrow-block"), 133,
     60, 60},
    {kArrowCornerSingle, "InsertArrowCornerSingle", Msg("Flêche simple coudée"), K::kShape, Icon("arrow-corner"), 134,
     60, 60},
    {kArrowCornerDouble, "InsertArrowCornerDouble", Msg("Flêche double coudée"), K::kShape, Icon("arrow-corner-double"),
     135, 60, 60},
    {kArrowChevron, "InsertArrowChevron", Msg("Chevron"), K::kShape, Icon("arrow-chevron"), 136, 60, 60},
    {kFreeHand, "InsertVectorPen", Msg("Crayon"), K::kShape, Icon("pencil"), 137, 0, 0},
}};

// The multi-select list and the editable combo box have no command: they are fields that keep the cursor.
constexpr InsertCode kMultiList{kFieldMultiList, "", Msg("Liste défilante"), K::kField, Icon("field-list"), 0, 0, 0};
constexpr InsertCode kEditableCombo{
    kFieldEditableCombo, "", Msg("Liste déroulante"), K::kField, Icon("field-combo"), 0, 0, 0};

constexpr std::array<std::pair<int, int>, 7> kNoteIcons{{
    {kNote, note_icon::kNote},
    {kNoteComment, note_icon::kComment},
    {kNoteHelp, note_icon::kHelp},
    {kNoteInsert, note_icon::kInsert},
    {kNoteKey, note_icon::kKey},
    {kNoteNewParagraph, note_icon::kNewParagraph},
    {kNoteParagraph, note_icon::kParagraph},
}};

constexpr std::array kArrows{kArrowSingle,      kArrowDouble,       kArrowTriple,       kArrowQuad,   kArrowBlockSingle,
                             kArrowBlockDouble, kArrowCornerSingle, kArrowCornerDouble, kArrowChevron};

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

std::optional<int> NoteIconOf(int code) {
  const auto found = std::ranges::find(kNoteIcons, code, &std::pair<int, int>::first);
  if (found == kNoteIcons.end()) return std::nullopt;
  return found->second;
}

bool IsArrow(int code) { return std::ranges::find(kArrows, code) != kArrows.end(); }

}  // namespace veldomark::app
