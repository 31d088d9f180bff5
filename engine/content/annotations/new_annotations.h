// Adding notes, stamps, file attachments and text markup to a page. Positions are in points.
#pragma once

#include <string_view>

#include "engine/content/shapes.h"

namespace veldomark {

class TPDFDictionary;
class TPDFIndRef;

/// Appends an annotation with just its type and rectangle, for the caller to complete.
TPDFDictionary& AddAnnotation(TPDFDictionary& page, std::string_view subtype, const Rect& rect);

inline Rect BottomFirst(const PageBox& box) { return {box.left, box.Bottom(), box.Right(), box.top}; }
/// The order in which links, stamps and attachments have always been written.
inline Rect TopFirst(const PageBox& box) { return {box.left, box.top, box.Right(), box.Bottom()}; }

/// What a reader of comments sees of an annotation.
struct Comment {
  std::u16string_view title;
  std::u16string_view contents;
  double red = 0;
  double green = 0;
  double blue = 0;
};

struct NoteOptions {
  int icon_type = 0;  ///< See GetNoteIcon; 100 more leaves out the date of modification.
  PageBox popup;
  bool open = false;
};

/// Adds two annotations: the note, and its pop-up window. The page must be an indirect object.
void AddNoteAnnotation(TPDFDictionary& page, Point top_left, const Comment& comment, const NoteOptions& options);

/// `stamp_type` is an index into kStandardStampNames, else 0. The height follows from the width.
void AddStampAnnotation(TPDFDictionary& page, Point top_left, double width, int stamp_type, const Comment& comment);
void AddStampAnnotationFromImage(TPDFDictionary& page, const PageBox& area, TPDFIndRef& image, const Comment& comment);

/// `icon_type` is as for GetAttachmentIcon, or 2 for the viewer's own icon. The comment's colour is not used.
void AddLinkToEmbeddedFile(TPDFDictionary& page, const PageBox& area, TPDFDictionary& file_specification,
                           const Comment& comment, int icon_type, double opacity);

/// The values are the facade's.
enum class MarkupType { kHighlight = 1, kUnderline, kSquiggly, kStrikeOut };
void AddTextMarkupAnnotation(TPDFDictionary& page, const PageBox& area, MarkupType type);

}  // namespace veldomark
