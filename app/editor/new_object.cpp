#include "app/editor/new_object.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/point_block.h"
#include "app/ui/diagram/shape_blocks.h"

namespace veldomark::app {
namespace {

BlockRestrictions NoTurn() { return {.no_rotation = true, .no_rotation_centre_move = true}; }

std::optional<QSizeF> ClickSize(const InsertCode& code) {
  if (code.click_width <= 0) return std::nullopt;
  return QSizeF(code.click_width, code.click_height);
}

/// The outline of each arrow's code.
constexpr std::pair<int, ArrowKind> kArrows[] = {
    {insert_code::kArrowSingle, ArrowKind::kStandard},
    {insert_code::kArrowDouble, ArrowKind::kDouble},
    {insert_code::kArrowTriple, ArrowKind::kTriple},
    {insert_code::kArrowQuad, ArrowKind::kQuad},
    {insert_code::kArrowBlockSingle, ArrowKind::kBlockSingle},
    {insert_code::kArrowBlockDouble, ArrowKind::kBlockDouble},
    {insert_code::kArrowCornerSingle, ArrowKind::kCornerSingle},
    {insert_code::kArrowCornerDouble, ArrowKind::kCornerDouble},
    {insert_code::kArrowChevron, ArrowKind::kChevron},
};

/// The arrow that `code` draws; none for a code of another shape.
std::optional<ArrowKind> ArrowOfCode(int code) {
  const auto found = std::ranges::find(kArrows, code, &std::pair<int, ArrowKind>::first);
  if (found == std::end(kArrows)) return std::nullopt;
  return found->second;
}

}  // namespace

std::optional<InsertLook> InsertLookOf(int code) {
  const std::optional<InsertCode> found = FindInsertCode(code);
  if (!found) return std::nullopt;
  InsertLook look{found->kind, ClickSize(*found)};
  switch (found->kind) {
    case InsertKind::kField:
    case InsertKind::kBarcode:
      look.rotation_step = 90;
      return look;
    case InsertKind::kAnnotation:
      look.restrictions = NoTurn();
      // Only free texts and stamps take a size of their own.
      if (code != insert_code::kFreeText && code != insert_code::kStamp) look.restrictions.no_resize = true;
      return look;
    case InsertKind::kText:
    case InsertKind::kImage:
      return look;
    case InsertKind::kShape:
      break;
  }
  switch (code) {
    case insert_code::kCircle:
      look.restrictions = NoTurn();
      look.restrictions.keep_ratio = true;
      return look;
    case insert_code::kPolygon:
      look.restrictions = NoTurn();
      look.box = false;
      return look;
    case insert_code::kLine:
    case insert_code::kPolyLine:
    case insert_code::kArc:
    case insert_code::kPie:
    case insert_code::kCurve:
    case insert_code::kFreeHand:
      look.box = false;
      return look;
    default:
      return look;
  }
}

std::unique_ptr<DiagramItem> MakeInsertBlock(int code, const QRectF& drawn) {
  const BoxFrame frame{drawn, 0};
  const QPointF at = drawn.topLeft();
  using namespace insert_code;
  if (const std::optional<ArrowKind> arrow = ArrowOfCode(code)) return std::make_unique<ArrowBlock>(*arrow, frame);
  switch (code) {
    case kRoundedRectangle:
      return std::make_unique<RoundedBlock>(frame);
    case kCircle:
    case kEllipse:
      return std::make_unique<EllipseBlock>(frame);
    case kLine:
      return std::make_unique<PointBlock>(PointStyle::kLine, std::vector<QPointF>{at, at});
    case kPolyLine:
      return std::make_unique<PointBlock>(PointStyle::kPolyLine, std::vector<QPointF>{at});
    case kPolygon:
      return std::make_unique<PointBlock>(PointStyle::kPolygon, std::vector<QPointF>{at});
    // An arc and a pie are drawn as their chord; the middle point then lies on the arc's bulge.
    case kArc:
    case kPie:
      return std::make_unique<PointBlock>(PointStyle::kArc, std::vector<QPointF>{at, at, at});
    case kCurve:
      return std::make_unique<PointBlock>(PointStyle::kBezier, std::vector<QPointF>{at, at, at, at});
    case kFreeHand:
      return std::make_unique<PointBlock>(PointStyle::kFreeHand, std::vector<QPointF>{at});
    default:
      return std::make_unique<BoxBlock>(frame);
  }
}

void FinishInsertBlock(DiagramItem& block, int code, bool by_click, int page_angle) {
  const std::optional<InsertLook> look = InsertLookOf(code);
  if (!look) return;
  block.SetRestrictions(look->restrictions);
  block.SetRotationStep(look->rotation_step);
  if (auto* points = dynamic_cast<PointBlock*>(&block)) {
    // A clicked line or curve gets a length of its own; the control points of a drawn curve lie between its ends.
    std::vector<QPointF> p = points->Points();
    if (points->Style() == PointStyle::kFreeHand) return;
    if (p.size() >= 2 && by_click) p.back() = p.front() + QPointF(100, 0);
    if (p.size() == 3 && points->Style() == PointStyle::kArc) {
      const QPointF chord = p[2] - p[0];
      p[1] = (p[0] + p[2]) / 2 + QPointF(chord.y(), -chord.x()) / 4;
    }
    if (p.size() == 4) {
      p[1] = p[0] + (p[3] - p[0]) / 3 + QPointF(0, -30);
      p[2] = p[0] + (p[3] - p[0]) * 2 / 3 + QPointF(0, 30);
    }
    points->SetPoints(std::move(p));
    return;
  }
  auto* box = dynamic_cast<BoxBlock*>(&block);
  if (!box || !look->box) return;
  BoxFrame frame = box->Frame();
  const int a = static_cast<int>(NormalizeAngle(page_angle));
  const bool quarter = a == 90 || a == 270;
  if (by_click && look->click_size) {
    const QSizeF size = quarter ? look->click_size->transposed() : *look->click_size;
    frame.rect.setSize(size);
  }
  if (quarter) {
    // Turned about its centre with its size exchanged, the block covers what was drawn on the screen.
    const QPointF anchor =
        frame.rect.topLeft() + (a == 90 ? QPointF(frame.rect.width(), 0) : QPointF(0, frame.rect.height()));
    frame.rect.setSize(frame.rect.size().transposed());
    frame.angle = a;
    const QPointF first = BoxHandlePoint(frame, 0, 0);
    frame.rect.translate(anchor - first);
  } else {
    frame.angle = a;
  }
  box->SetFrame(frame);
}

}  // namespace veldomark::app
