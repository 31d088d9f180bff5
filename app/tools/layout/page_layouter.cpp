#include "app/tools/layout/page_layouter.h"

#include <QTransform>
#include <cmath>

#include "app/model/util/text.h"
#include "app/tools/layout/layout_geometry.h"
#include "app/tools/layout/paper_table.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr int kMediaBox = page_box::kMedia;
constexpr int kFirstMarginBox = page_box::kCrop;  // Then BleedBox, TrimBox and ArtBox.
using namespace dimension;

QRectF PageBox(TZaltoPDF& engine, int box) {
  return {engine.GetPageBox(box, kLeft), engine.GetPageBox(box, kBottom), engine.GetPageBox(box, kWidth),
          engine.GetPageBox(box, kHeight)};
}

/// Each box, in the engine's order, for margins from a media of `media` size whose corner stands at `corner`.
std::optional<std::array<QRectF, 4>> BoxesOf(const LayoutSettings& settings, QSizeF media, QPointF corner) {
  std::array<QRectF, 4> boxes;
  for (size_t kind = 0; kind < boxes.size(); ++kind) {
    const std::optional<QRectF> box = BoxOfMargins(settings.boxes[kind], media);
    if (!box) return std::nullopt;
    boxes[kind] = box->translated(corner);
  }
  return boxes;
}

void WriteBoxes(TZaltoPDF& engine, const std::array<QRectF, 4>& boxes) {
  for (size_t kind = 0; kind < boxes.size(); ++kind) {
    const QRectF& box = boxes[kind];  // Its x, its upper edge's y, its width and its height.
    engine.SetPageBox(kFirstMarginBox + static_cast<int>(kind), box.x(), box.y(), box.width(), box.height());
  }
}

/// Where a point of the old page lands: the content area's corner goes to the origin, is scaled, turned
/// anticlockwise and moved to the placement's corner, as the captured page is drawn.
QTransform ContentTransform(const QRectF& area, QPointF scale, const ContentPlacement& placement) {
  QTransform transform;
  transform.translate(placement.bottom_left.x(), placement.bottom_left.y());
  transform.rotate(placement.angle);
  transform.scale(scale.x(), scale.y());
  transform.translate(-area.left(), -area.top());
  return transform;
}

/// Moves the page's annotations (links and field widgets among them) with its content.
void MoveAnnotations(TZaltoPDF& engine, const QTransform& transform) {
  for (int index = 1; index <= engine.AnnotationCount(); ++index) {
    const double top = engine.GetAnnotDblProperty(index, annot_tag::kTop);
    const QRectF rect(engine.GetAnnotDblProperty(index, annot_tag::kLeft), top,
                      engine.GetAnnotDblProperty(index, annot_tag::kWidth),
                      -engine.GetAnnotDblProperty(index, annot_tag::kHeight));
    const QRectF moved = transform.mapRect(rect.normalized());
    engine.SetAnnotRect(index, moved.left(), moved.bottom(), moved.width(), moved.height());
  }
}

/// The box that the content area stands for on this page: a missing one is the box that GetPageBox falls back on.
int CaptureBox(TZaltoPDF& engine, int content_area) {
  constexpr int kCropArea = 1;
  if (content_area == 0 || engine.HasPageBox(content_area + 1) > 0) return content_area;
  return content_area > kCropArea && engine.HasPageBox(kCropArea + 1) > 0 ? kCropArea : 0;
}

/// Replaces the selected page's content by a captured copy of it, and gives the capture; 0 leaves the page as it was.
int CaptureInPlace(TZaltoPDF& engine, int page, int content_area) {
  const int box = CaptureBox(engine, content_area);
  const int count = engine.PageCount();
  if (engine.ContentStreamCount() > 1) engine.CombineContentStreams();
  if (engine.ClonePages(page, page, 1) < 1 || engine.PageCount() != count + 1) return 0;
  const int capture = engine.CapturePageEx(count + 1, box);
  if (capture == 0) {
    engine.DeletePages(count + 1, 1);
    return 0;
  }
  engine.SelectPage(page);
  while (engine.ContentStreamCount() > 1) {
    engine.SelectContentStream(engine.ContentStreamCount());
    if (engine.DeleteContentStream() != 1) break;
  }
  engine.SelectContentStream(1);
  engine.SetContentStreamFromString("");
  return capture;
}

void SetMediaSize(TZaltoPDF& engine, const LayoutSettings& settings) {
  const double width = settings.media_width, height = settings.media_height;
  if (!settings.paper) {
    engine.SetPageDimensions(width, height);
    return;
  }
  const QString name = PaperTable::Name(*settings.paper) + (settings.landscape ? " Landscape" : "");
  // A paper that lies on its side already keeps its size when asked for in landscape: the page takes the size that
  // the content and the boxes were placed for.
  if (engine.SetPageSize(ToWide(name)) != 1 || (engine.PageWidth() > engine.PageHeight()) != (width > height))
    engine.SetPageDimensions(width, height);
}

bool LayOutContent(TZaltoPDF& engine, int page, const LayoutSettings& settings, LayoutRun& run) {
  const QSizeF media(settings.media_width, settings.media_height);
  const std::optional<std::array<QRectF, 4>> boxes = BoxesOf(settings, media, {});
  if (!boxes) return false;
  const QRectF area = PageBox(engine, settings.content_area + 1);
  if (area.width() <= 0 || area.height() <= 0) return false;
  const QPointF scale = ComputeContentScale(settings, area.size());
  const ContentPlacement placement = ComputeContentOrigin(settings, area.size(), scale);
  const bool in_place = LeavesContentInPlace(settings, placement, scale);

  // The background is not captured with the content; it is drawn again for the new sheet.
  std::optional<BackgroundSettings> background = ReadBackground(engine);
  engine.SelectPage(page);
  if (background) {
    const int group = GetBackgroundOcgIdx(engine);
    background->visible = group < 0 || engine.GetOptionalContentGroupVisible(engine.GetOptionalContentGroupID(group));
    RemoveBackground(engine);
  }
  int capture = 0;
  if (!in_place) {
    capture = CaptureInPlace(engine, page, settings.content_area);
    if (capture == 0) {
      engine.SelectPage(page);
      if (background) DrawBackground(engine, *background, run.shading, PointsToUserUnit(1, run.unit));
      return false;
    }
  }
  engine.SelectPage(page);
  SetMediaSize(engine, settings);
  if (capture != 0) {
    engine.SaveState();
    engine.DrawRotatedCapturedPage(capture, placement.bottom_left.x(), placement.bottom_left.y(),
                                   placement.size.width(), placement.size.height(), placement.angle);
    engine.LoadState();
    MoveAnnotations(engine, ContentTransform(area, scale, placement));
  }
  if (background) DrawBackground(engine, *background, run.shading, PointsToUserUnit(1, run.unit));
  const bool rotated = engine.RotatePage(settings.rotation) == 1;
  WriteBoxes(engine, *boxes);
  return rotated;
}

}  // namespace

LayoutSettings LoadPageSettings(TZaltoPDF& engine, int page, Unit unit) {
  LayoutSettings settings;
  engine.SelectPage(page);
  const int rotation = ((engine.PageRotation() % 360) + 360) % 360 / 90 * 90;
  settings.rotation = rotation;
  settings.angle = rotation;
  const auto size = [unit](double value) {
    return unit == Unit::kInches ? std::round(value * 100) / 100 : std::round(value);
  };
  settings.media_width = size(engine.PageWidth());
  settings.media_height = size(engine.PageHeight());
  const QSizeF media(settings.media_width, settings.media_height);
  const QPointF corner(engine.GetPageBox(kMediaBox, kLeft), engine.GetPageBox(kMediaBox, kBottom));
  for (size_t kind = 0; kind < settings.boxes.size(); ++kind)
    settings.boxes[kind] =
        MarginsOfBox(PageBox(engine, kFirstMarginBox + static_cast<int>(kind)).translated(-corner), media);
  if (const auto match = PaperTable::Find(settings.media_width, settings.media_height, unit)) {
    settings.paper = match->row;
    settings.landscape = match->landscape;
  }
  if (GetBackgroundLayerIdx(engine) >= 0) settings.background.action = BackgroundAction::kModify;
  engine.SelectPage(page);
  return settings;
}

std::optional<int> PageWithoutRoomForBoxes(TZaltoPDF& engine, const TIntegerList& pages, const LayoutSettings& settings,
                                           LayoutMode mode) {
  if (pages.empty() || mode == LayoutMode::kBackground) return std::nullopt;
  if (mode == LayoutMode::kLayout) {
    if (BoxesOf(settings, {settings.media_width, settings.media_height}, {})) return std::nullopt;
    return pages.front();
  }
  for (const int page : pages) {
    if (engine.SelectPage(page) != 1) continue;
    if (!BoxesOf(settings, PageBox(engine, kMediaBox).size(), {})) return page;
  }
  return std::nullopt;
}

bool LayoutPage(TZaltoPDF& engine, int page, const LayoutSettings& settings, LayoutRun& run) {
  if (engine.SelectPage(page) != 1) return false;
  switch (run.mode) {
    case LayoutMode::kLayout:
      return LayOutContent(engine, page, settings, run);
    case LayoutMode::kBackground:
      RemoveBackground(engine);
      engine.SelectPage(page);
      return settings.background.action == BackgroundAction::kDelete ||
             DrawBackground(engine, settings.background, run.shading, PointsToUserUnit(1, run.unit));
    case LayoutMode::kPageBoxes: {
      const QRectF media = PageBox(engine, kMediaBox);
      const auto boxes = BoxesOf(settings, media.size(), media.topLeft());
      if (!boxes) return false;
      WriteBoxes(engine, *boxes);
      return true;
    }
  }
  return false;
}

}  // namespace veldomark::app
