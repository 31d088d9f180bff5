/*
 * Turns a shape's code into the block the user draws with and the look that block takes, then
 * passes the finished request to CreateShape. MakeBlock and LookOf each decide by code, and leave
 * to InsertTool whatever they have no case for, a plain rectangle among them. The two lists go
 * together: the codes that MakeBlock builds from points are the ones for which LookOf drops the
 * box. KeepRatio and ShowLook go by the code being inserted, and single out the free-hand stroke.
 */
#include "app/editor/tools/shape_insert_tool.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/editor/editor_surface.h"
#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/point_block.h"
#include "app/ui/diagram/shape_blocks.h"

namespace veldomark::app {
namespace {

using namespace insert_code;

// A new arrow needs a row in kArrows as well: without it ArrowOfCode returns nothing and MakeBlock
// falls back to the block of InsertTool.
constexpr InsertCode kCodes[] = {
    {kRectangle, "InsertVectorRectangle", Msg("Rectangle"), Icon("shape-rectangle"), 118, 100, 50},
    {kRoundedRectangle, "InsertVectorRectangleRounded", Msg("Rectangle arrondi"), Icon("shape-rounded"), 119, 100, 50},
    {kLine, "InsertVectorLine", Msg("Ligne simple"), Icon("shape-line"), 120, 0, 0},
    {kPolyLine, "InsertVectorPolyLine", Msg("Lignes multiples"), Icon("shape-polyline"), 121, 0, 0},
    {kPolygon, "InsertVectorPolygon", Msg("Polygone"), Icon("shape-polygon"), 122, 0, 0},
    {kCircle, "InsertVectorCircle", Msg("Cercle"), Icon("shape-circle"), 123, 70, 70},
    {kEllipse, "InsertVectorEllipse", Msg("Ellipse"), Icon("shape-ellipse"), 124, 100, 50},
    {kArc, "InsertVectorArc", Msg("Arc"), Icon("shape-arc"), 125, 0, 0},
    {kPie, "InsertVectorPie", Msg("Secteur"), Icon("shape-pie"), 126, 0, 0},
    {kCurve, "InsertVectorCurve", Msg("Courbe bézier"), Icon("shape-curve"), 127, 0, 0},
    {kArrowSingle, "InsertArrowSingle", Msg("Flêche simple"), Icon("arrow-single"), 128, 60, 60},
    {kArrowDouble, "InsertArrowDouble", Msg("Flêche double"), Icon("arrow-double"), 129, 60, 60},
    {kArrowTriple, "InsertArrowTriple", Msg("Flêche triple"), Icon("arrow-triple"), 130, 60, 60},
    {kArrowQuad, "InsertArrowQuad", Msg("Flêche quadruple"), Icon("arrow-quad"), 131, 60, 60},
    {kArrowBlockSingle, "InsertArrowBlockSingle", Msg("Flêche simple avec bloc"), Icon("arrow-block"), 132, 60, 60},
    {kArrowBlockDouble, "InsertArrowBlockDouble", Msg("Flêche double avec bloc"), Icon("arrow-block"), 133, 60, 60},
    {kArrowCornerSingle, "InsertArrowCornerSingle", Msg("Flêche simple coudée"), Icon("arrow-corner"), 134, 60, 60},
    {kArrowCornerDouble, "InsertArrowCornerDouble", Msg("Flêche double coudée"), Icon("arrow-corner-double"), 135, 60,
     60},
    {kArrowChevron, "InsertArrowChevron", Msg("Chevron"), Icon("arrow-chevron"), 136, 60, 60},
    {kFreeHand, "InsertVectorPen", Msg("Crayon"), Icon("pencil"), 137, 0, 0},
};

/// The outline of each arrow's code.
constexpr std::pair<int, ArrowKind> kArrows[] = {
    {kArrowSingle, ArrowKind::kStandard},
    {kArrowDouble, ArrowKind::kDouble},
    {kArrowTriple, ArrowKind::kTriple},
    {kArrowQuad, ArrowKind::kQuad},
    {kArrowBlockSingle, ArrowKind::kBlockSingle},
    {kArrowBlockDouble, ArrowKind::kBlockDouble},
    {kArrowCornerSingle, ArrowKind::kCornerSingle},
    {kArrowCornerDouble, ArrowKind::kCornerDouble},
    {kArrowChevron, ArrowKind::kChevron},
};

/// The arrow that `code` draws; none for a code of another shape.
std::optional<ArrowKind> ArrowOfCode(int code) {
  const auto found = std::ranges::find(kArrows, code, &std::pair<int, ArrowKind>::first);
  if (found == std::end(kArrows)) return std::nullopt;
  return found->second;
}

BlockRestrictions NoTurn() { return {.no_rotation = true, .no_rotation_centre_move = true}; }

}  // namespace

const InsertToolDescription& ShapeInsertTool::Description() {
  // Built once, on the first call, so the reference handed out stays valid and is the same for
  // every caller.
  static const InsertToolDescription kTool{
      .codes = kCodes, .kind = InsertKind::kShape, .right = InsertRight::kChange, .reason = Msg("Ajout de vecteur")};
  return kTool;
}

std::unique_ptr<DiagramItem> ShapeInsertTool::MakeBlock(int code, const QRectF& drawn) const {
  const BoxFrame frame{drawn, 0};
  const QPointF at = drawn.topLeft();
  // Arrows are settled before the switch, which has no case for them. Their block takes the whole
  // drawn rectangle, at angle 0.
  if (const std::optional<ArrowKind> arrow = ArrowOfCode(code)) return std::make_unique<ArrowBlock>(*arrow, frame);
  switch (code) {
    case kRoundedRectangle:
      return std::make_unique<RoundedBlock>(frame);
    case kCircle:
    case kEllipse:
      return std::make_unique<EllipseBlock>(frame);
    case kLine:
      // Blocks made of points start with all of them on the top-left corner; the size of the drawn
      // area is not used. An area of 100 by 50 at (10, 20) gives a line the points (10, 20) and
      // (10, 20), and a polyline the single point (10, 20).
      return std::make_unique<PointBlock>(PointStyle::kLine, std::vector<QPointF>{at, at});
    case kPolyLine:
      return std::make_unique<PointBlock>(PointStyle::kPolyLine, std::vector<QPointF>{at});
    case kPolygon:
      return std::make_unique<PointBlock>(PointStyle::kPolygon, std::vector<QPointF>{at});
    // An arc and a pie are drawn as their chord; the middle point then lies on the arc's bulge.
    case kArc:
    case kPie:
      // The block is the same for both, so only the code tells a pie from an arc.
      return std::make_unique<PointBlock>(PointStyle::kArc, std::vector<QPointF>{at, at, at});
    case kCurve:
      return std::make_unique<PointBlock>(PointStyle::kBezier, std::vector<QPointF>{at, at, at, at});
    case kFreeHand:
      return std::make_unique<PointBlock>(PointStyle::kFreeHand, std::vector<QPointF>{at});
    default:
      return InsertTool::MakeBlock(code, drawn);
  }
}

InsertLook ShapeInsertTool::LookOf(const InsertCode& code) const {
  InsertLook look = InsertTool::LookOf(code);
  switch (code.code) {
    case kCircle:
      look.restrictions = NoTurn();
      // Set after NoTurn, whose assignment replaces all the restrictions and would overwrite this
      // one.
      look.restrictions.keep_ratio = true;
      break;
    case kPolygon:
      // Unlike the other shapes drawn by points, a polygon also gives up turning.
      look.restrictions = NoTurn();
      look.box = false;
      break;
    case kLine:
    case kPolyLine:
    case kArc:
    case kPie:
    case kCurve:
    case kFreeHand:
      look.box = false;
      break;
    default:
      break;
  }
  return look;
}

InsertOutcome ShapeInsertTool::Create(TZaltoPDF& engine, const InsertRequest& request,
                                      const AppearanceSettings& appearance) const {
  return CreateShape(engine, request, appearance);
}

void ShapeInsertTool::Drawn(TDocItem& /*document*/) {
  // A circle keeps its ratio, and the keep-ratio commands show it.
  if (Code() == insert_code::kCircle) surface_.Selected().SetKeepRatio(true);
}

void ShapeInsertTool::KeepRatio(bool keep) {
  // A free-hand stroke keeps the points it was drawn with.
  if (Code() != insert_code::kFreeHand) InsertTool::KeepRatio(keep);
}

void ShapeInsertTool::ShowLook() {
  // Before a block exists there is nothing to recolour, and the other shapes keep the look that
  // InsertTool gives them.
  if (!block_ || Code() != insert_code::kFreeHand) {
    InsertTool::ShowLook();
    return;
  }
  // A stroke is its pen alone.
  InsertTool::ShowLook();
  const QColor pen = surface_.Look().border_color;
  // Comes after the look of InsertTool, so that these colours are the ones that stay. An invalid
  // border colour becomes transparent, and the stroke then shows nothing.
  block_->SetColors(pen.isValid() ? pen : QColor(Qt::transparent), QColor(Qt::transparent));
}

}  // namespace veldomark::app
