#include "app/ui/annotation_icon.h"

#include <algorithm>
#include <utility>

namespace veldomark::app {
namespace {

constexpr std::pair<std::string_view, Icon> kAnnotationIcons[] = {
    {"Text", Icon("annot-note")},
    {"Link", Icon("link")},
    {"FreeText", Icon("text")},
    {"Line", Icon("shape-line")},
    {"Square", Icon("shape-rectangle")},
    {"Circle", Icon("shape-circle")},
    {"Polygon", Icon("shape-polygon")},
    {"PolyLine", Icon("shape-polyline")},
    {"Highlight", Icon("annot-highlight")},
    {"Underline", Icon("annot-underline")},
    {"Squiggly", Icon("annot-squiggly")},
    {"StrikeOut", Icon("annot-strike-out")},
    {"Stamp", Icon("annot-stamp")},
    {"Caret", Icon("annot-caret")},
    {"Ink", Icon("pencil")},
    {"Popup", Icon("annot-popup")},
    {"FileAttachment", Icon("attachments")},
    {"Sound", Icon("annot-sound")},
    {"Movie", Icon("annot-movie")},
    {"Widget", Icon("form-fields")},
    {"Screen", Icon("annot-screen")},
    {"PrinterMark", Icon("annot-printer-mark")},
    {"TrapNet", Icon("annot-trap-net")},
    {"Watermark", Icon("annot-watermark")},
    {"3D", Icon("annot-3d")},
};

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, AsciiLower, AsciiLower);
}

}  // namespace

Icon AnnotationIcon(std::string_view subtype) {
  const auto* found =
      std::ranges::find_if(kAnnotationIcons, [&](const auto& row) { return SameIgnoringCase(row.first, subtype); });
  return found == std::end(kAnnotationIcons) ? Icon("annot-other") : found->second;
}

}  // namespace veldomark::app
