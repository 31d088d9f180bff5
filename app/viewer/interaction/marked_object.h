// What the user has marked on a page of a view, which the object menu and the copy keys act on.
#pragma once

#include <QString>
#include <optional>

#include "app/editing/content/page_object.h"
#include "app/model/util/geometry.h"

namespace veldomark::app {

/// An object picked by a click, an area dragged over, the whole page clicked beside its objects, or an occurrence shown
/// from the results of a search.
struct MarkedObject {
  /// From 1.
  int page = 0;
  ObjectKind kind = ObjectKind::kArea;
  /// Of every kind but an area and a bookmark: a text's `title` holds its words.
  std::optional<PageObject> object;
  /// In page coordinates: the object's corners, the area, or the page's box.
  Quad area;
  /// Of an area made by selecting characters along the reading order: those characters, which copying takes.
  std::optional<QString> selected_text;

  static MarkedObject Of(const PageObject& object) {
    return {object.page, object.kind, object, QuadOf(object.corners), {}};
  }
  static MarkedObject Area(int page, const Quad& area) { return {page, ObjectKind::kArea, std::nullopt, area, {}}; }
  static MarkedObject Selection(int page, const Quad& bounds, QString text) {
    return {page, ObjectKind::kArea, std::nullopt, bounds, std::move(text)};
  }

  /// "O<page>_<kind>_<index>_<title>" of the object; empty for an area and a bookmark.
  std::string Identifier() const { return object ? ObjectIdentifier(*object) : std::string(); }

  static Quad QuadOf(const Corners& corners) {
    const auto point = [](Point p) { return TPointEx(p.x, p.y); };
    return {point(corners.top_left), point(corners.top_right), point(corners.bottom_right), point(corners.bottom_left)};
  }
};

}  // namespace veldomark::app
