// What an object of a page is, one vocabulary for what a search finds, what the editor lists and what the user marks.
#pragma once

#include <cstdint>

namespace veldomark::app {

/// The numbers are those of the object identifiers ("O<page>_<kind>_<index>_<title>"). A search finds texts,
/// bookmarks, fields and annotations; the editor lists texts, fields, annotations, images and vectors; the user marks
/// any of them, or an area.
enum class ObjectKind : std::uint8_t {
  kText = 0,
  kBookmark = 1,
  kField = 2,
  kAnnotation = 3,
  kImage = 4,
  kVector = 5,
  kArea = 9,
};

}  // namespace veldomark::app
