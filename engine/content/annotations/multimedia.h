// Annotations that carry a drawing, a movie or a three-dimensional model. `data` is the whole media file.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/shapes.h"

namespace veldomark {

class TPDFDictionary;

/// `title` is ANSI.
void AddSVGAnnotation(TPDFDictionary& page, const PageBox& area, std::string data, std::string_view title);

/// The values are the facade's.
enum class MovieTrigger { kPageVisible, kPointerEnters, kButtonDown };
void AddSWFAnnotation(TPDFDictionary& page, const PageBox& area, std::string data, std::u16string_view title,
                      std::string_view file_name, MovieTrigger trigger);

void AddU3DAnnotation(TPDFDictionary& page, const PageBox& area, std::string data, bool interactive);

}  // namespace veldomark
