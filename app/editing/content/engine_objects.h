// Reads the objects that the engine itself knows of a page: its text lines, images, form fields and annotations.
#pragma once

#include <vector>

#include "app/editing/content/page_object.h"
#include "app/model/documents/view_state.h"
#include "platform/system/geometry.h"

namespace veldomark {
class TZaltoPDF;
struct PageObjectListing;
}  // namespace veldomark

namespace veldomark::app {

struct ExtractionSettings;

/// The selected page's size and rotation, in points.
struct PageFrame {
  int page = 0;
  int rotation = 0;
  /// Of the MediaBox.
  double width = 0;
  double height = 0;
  /// The box that the page's views show, in the page's space: it need not start at 0, 0. The inspector's positions,
  /// the object clipboard's and the alignment on the page count from its top-left corner, as the rulers do.
  Rect shown;

  /// The selected page's frame, whose views show `shown_box` of it, as `ReadPageShape` gives it.
  static PageFrame Read(TZaltoPDF& engine, int page, PageBox shown_box);
  void Stamp(PageObject& object) const;
};

/// The engine's objects of the selected page, in the engine's order within each kind: texts, images, fields,
/// annotations. The engine must be in points from the bottom-left corner. The text extraction is set up for the
/// editor and given back `extraction` afterwards. With `listing`, the engine's listing of the page as it is now,
/// which keeps what the reading of texts and images found; with `before` too, the listing before an edit that
/// `listing` was listed from, that reading goes through only what the listing went through again, where it can
/// (ExtractPageTextAndImageLists).
std::vector<PageObject> ReadEngineObjects(TZaltoPDF& engine, const PageFrame& frame,
                                          const ExtractionSettings& extraction, PageObjectListing* listing = nullptr,
                                          const PageObjectListing* before = nullptr);

/// The text lines alone, as `ReadEngineObjects` lists them; for refreshing corners after a text changed.
std::vector<PageObject> ReadTextObjects(TZaltoPDF& engine, const PageFrame& frame,
                                        const ExtractionSettings& extraction);

/// The kind of a colour of `components` components: grey, RGB or CMYK; none for any other count.
ColorKind ColorKindOfComponents(int components);

}  // namespace veldomark::app
