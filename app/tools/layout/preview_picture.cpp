/*
 * Renders one page's content area for the layout preview and reads the settings of its background.
 * RenderPreviewPage measures the page and reads the background first; then two scoped objects hide
 * the background and turn the page upright, and put both back once the picture is rendered.
 */
#include "app/tools/layout/preview_picture.h"

#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_session.h"
#include "app/tools/layout/background_layer.h"
#include "app/viewer/page_rendering.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

using dimension::kHeight, dimension::kWidth;

/// Switches the document's background group off for as long as it lives, so that the content shows alone.
class HiddenBackground {
 public:
  explicit HiddenBackground(TZaltoPDF& engine) : engine_(engine) {
    const int index = GetBackgroundOcgIdx(engine);
    // Without a background group, group_ stays 0 and the destructor changes nothing.
    if (index < 0) return;
    group_ = engine.GetOptionalContentGroupID(index);
    // The former state is kept, so a group that was already hidden stays hidden afterwards.
    visible_ = engine.GetOptionalContentGroupVisible(group_);
    engine.SetOptionalContentGroupVisible(group_, 0);
  }
  ~HiddenBackground() {
    if (group_ > 0) engine_.SetOptionalContentGroupVisible(group_, visible_);
  }
  // A copy would restore the state a second time.
  HiddenBackground(const HiddenBackground&) = delete;
  HiddenBackground& operator=(const HiddenBackground&) = delete;

 private:
  TZaltoPDF& engine_;
  int group_ = 0;
  int visible_ = 1;
};

/// Turns the selected page upright for as long as it lives.
class UprightPage {
 public:
  explicit UprightPage(TZaltoPDF& engine) : engine_(engine), rotation_(engine.PageRotation()) {
    if (rotation_ != 0) engine.RotatePage(0);
  }
  ~UprightPage() {
    if (rotation_ != 0) engine_.RotatePage(rotation_);
  }
  UprightPage(const UprightPage&) = delete;
  UprightPage& operator=(const UprightPage&) = delete;

 private:
  TZaltoPDF& engine_;
  int rotation_;
};

}  // namespace

PreviewPicture RenderPreviewPage(const TDocItem& document, int page, int content_area, Unit unit, QSize largest) {
  PreviewPicture result;
  EngineScope engine(document);
  if (!engine || engine->SelectPage(page) != 1) return result;
  // Areas 0 to 4 become box types 1 to 5; a value of 7 is taken as 4 and gives 5.
  const int box_type = std::clamp(content_area, 0, 4) + 1;
  RenderChoice choice = document.Rendering();
  choice.box = static_cast<PageBox>(box_type);
  PageShape shape = ReadPageShape(*engine, choice.box);  // In points, before the unit changes.
  // The shape was read before UprightPage turns the page, so its rotation is cleared to match.
  shape.rotation = 0;
  engine.SetUnit(unit);
  result.content = {engine->GetPageBox(box_type, kWidth), engine->GetPageBox(box_type, kHeight)};
  if (GetBackgroundLayerIdx(*engine) >= 0) result.background = ReadBackground(*engine);
  // UprightPage works on the selected page, so the page is selected again first.
  engine->SelectPage(page);
  const HiddenBackground hidden(*engine);
  const UprightPage upright(*engine);
  // A shape of 600 x 800 in 300 x 300 gives 225 x 300; a very narrow one keeps at least one pixel.
  const QSize size = shape.TurnedSize().scaled(largest, Qt::KeepAspectRatio).toSize().expandedTo({1, 1});
  result.picture = RenderPageArea(*engine, choice, {.page = page, .shape = shape, .size = size}, QRect({}, size));
  return result;
}

}  // namespace veldomark::app
