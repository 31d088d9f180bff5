#include "app/editor/new_object.h"

#include <utility>

#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/point_block.h"
#include "app/ui/diagram/shape_blocks.h"

namespace veldomark::app {
namespace {

constexpr int kFirstArrow = 500;
constexpr int kLastArrow = 508;

BlockRestrictions NoTurn() { return {.no_rotation = true, .no_rotation_centre_move = true}; }

std::optional<QSizeF> FieldSize(int code) {
  switch (code) {
    case 20:
    case 26:
      return QSizeF(100, 15);
    case 21:
      return QSizeF(80, 20);
    case 22:
    case 23:
      return QSizeF(12, 12);
    case 24:
      return QSizeF(100, 80);
    case 28:
      return QSizeF(90, 90);
    default:
      return std::nullopt;
  }
}

std::optional<QSizeF> AnnotationSize(int code) {
  static constexpr QSizeF kSizes[] = {{120, 40}, {20, 24}, {22, 24}, {22, 24}, {14, 14},
                                      {26, 16},  {22, 24}, {22, 24}, {120, 30}};
  if (code < 30 || code > 38) return std::nullopt;
  return kSizes[code - 30];
}

/// The arrow of an arrow code, in the order of the create commands.
ArrowKind ArrowOfCode(int code) {
  static constexpr ArrowKind kArrows[] = {ArrowKind::kStandard,     ArrowKind::kDouble,       ArrowKind::kTriple,
                                          ArrowKind::kQuad,         ArrowKind::kBlockSingle,  ArrowKind::kBlockDouble,
                                          ArrowKind::kCornerSingle, ArrowKind::kCornerDouble, ArrowKind::kChevron};
  return kArrows[code - kFirstArrow];
}

}  // namespace

std::optional<InsertLook> InsertLookOf(int code) {
  InsertLook look;
  if (code == 0) return InsertLook{InsertKind::kText, QSizeF(120, 120)};
  if (const auto size = FieldSize(code)) return InsertLook{InsertKind::kField, size, {}, 90};
  if (const auto size = AnnotationSize(code)) {
    look.kind = InsertKind::kAnnotation;
    look.click_size = size;
    look.restrictions = NoTurn();
    // Only free texts and stamps take a size of their own.
    if (code != 30 && code != 38) look.restrictions.no_resize = true;
    return look;
  }
  if (code == 40) return InsertLook{InsertKind::kImage, QSizeF(120, 120)};
  if (code == 60) return InsertLook{InsertKind::kBarcode, QSizeF(100, 100), {}, 90};
  if (code >= kFirstArrow && code <= kLastArrow) return InsertLook{InsertKind::kShape, QSizeF(60, 60)};
  look.kind = InsertKind::kShape;
  switch (code) {
    case 50:
    case 51:
    case 56:
      look.click_size = QSizeF(100, 50);
      return look;
    case 55:
      look.click_size = QSizeF(70, 70);
      look.restrictions = NoTurn();
      look.restrictions.keep_ratio = true;
      return look;
    case 54:
      look.restrictions = NoTurn();
      [[fallthrough]];
    case 52:
    case 53:
    case 57:
    case 58:
    case 59:
    case 510:
      look.box = false;
      return look;
    default:
      return std::nullopt;
  }
}

std::unique_ptr<DiagramItem> MakeInsertBlock(int code, const QRectF& drawn) {
  const BoxFrame frame{drawn, 0};
  const QPointF at = drawn.topLeft();
  if (code >= kFirstArrow && code <= kLastArrow) return std::make_unique<ArrowBlock>(ArrowOfCode(code), frame);
  switch (code) {
    case 51:
      return std::make_unique<RoundedBlock>(frame);
    case 55:
    case 56:
      return std::make_unique<EllipseBlock>(frame);
    case 52:
      return std::make_unique<PointBlock>(PointStyle::kLine, std::vector<QPointF>{at, at});
    case 53:
      return std::make_unique<PointBlock>(PointStyle::kPolyLine, std::vector<QPointF>{at});
    case 54:
      return std::make_unique<PointBlock>(PointStyle::kPolygon, std::vector<QPointF>{at});
    // An arc and a pie are drawn as their chord; the middle point then lies on the arc's bulge.
    case 57:
    case 58:
      return std::make_unique<PointBlock>(PointStyle::kArc, std::vector<QPointF>{at, at, at});
    case 59:
      return std::make_unique<PointBlock>(PointStyle::kBezier, std::vector<QPointF>{at, at, at, at});
    case 510:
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
