// The pictures of notes and file attachments.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/geometry.h"

namespace veldomark {

struct NoteIcon {
  std::string_view name;
  Point size;  ///< Of the annotation's rectangle, to which the box is stretched.
  Rect box;
  std::string_view backing;  ///< A path that is filled in white first; may be empty.
  std::string_view drawing;  ///< Fills in the note's colour and strokes in black.
};

/// The graphics state that the content of a note icon expects in its resources.
inline constexpr std::string_view kNoteIconState = "GS0";

/// The names of the note icons, by type.
inline constexpr std::string_view kNoteIconNames[] = {"Note", "Comment",      "Help",     "Insert",
                                                      "Key",  "NewParagraph", "Paragraph"};

/// Types 0 to 6; any other is the first.
const NoteIcon& GetNoteIcon(int type);
std::string NoteIconContent(const NoteIcon& icon, double red, double green, double blue);

struct AttachmentIcon {
  std::string_view name;  ///< Empty where the icon is none of the standard ones.
  Rect box;
  std::string drawing;  ///< Empty for an unknown type.
};

/// 0 a push pin, 1 a disk, 3 a graph, 4 a paper clip, 5 a tag, 6 a white square.
AttachmentIcon GetAttachmentIcon(int type);

}  // namespace veldomark
