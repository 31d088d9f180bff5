// The insert codes of the objects that the editor can add to a page. Each insert tool describes its own codes; the
// writers of new objects tell some of them apart by these names.
#pragma once

#include <optional>

namespace veldomark::app {

/// The insert codes, which the commands, the tools and the writers pass on. Compare them by name only: what several
/// codes have in common comes from their tools' descriptions and the functions below.
namespace insert_code {
inline constexpr int kText = 0;
inline constexpr int kFieldText = 20;
inline constexpr int kFieldButton = 21;
inline constexpr int kFieldRadio = 22;
inline constexpr int kFieldCheckbox = 23;
inline constexpr int kFieldListBox = 24;
inline constexpr int kFieldMultiList = 25;
inline constexpr int kFieldCombo = 26;
inline constexpr int kFieldEditableCombo = 27;
inline constexpr int kFieldSignature = 28;
inline constexpr int kFreeText = 30;
inline constexpr int kNote = 31;
inline constexpr int kNoteComment = 32;
inline constexpr int kNoteHelp = 33;
inline constexpr int kNoteInsert = 34;
inline constexpr int kNoteKey = 35;
inline constexpr int kNoteNewParagraph = 36;
inline constexpr int kNoteParagraph = 37;
inline constexpr int kStamp = 38;
inline constexpr int kImage = 40;
inline constexpr int kRectangle = 50;
inline constexpr int kRoundedRectangle = 51;
inline constexpr int kLine = 52;
inline constexpr int kPolyLine = 53;
inline constexpr int kPolygon = 54;
inline constexpr int kCircle = 55;
inline constexpr int kEllipse = 56;
inline constexpr int kArc = 57;
inline constexpr int kPie = 58;
inline constexpr int kCurve = 59;
inline constexpr int kBarcode = 60;
inline constexpr int kArrowSingle = 500;
inline constexpr int kArrowDouble = 501;
inline constexpr int kArrowTriple = 502;
inline constexpr int kArrowQuad = 503;
inline constexpr int kArrowBlockSingle = 504;
inline constexpr int kArrowBlockDouble = 505;
inline constexpr int kArrowCornerSingle = 506;
inline constexpr int kArrowCornerDouble = 507;
inline constexpr int kArrowChevron = 508;
inline constexpr int kFreeHand = 510;
}  // namespace insert_code

/// The notes differ only by their icon: the engine's note icon (`note_icon`) of a note's code, empty for other codes.
std::optional<int> NoteIconOf(int code);
/// The arrows are shapes drawn as one closed outline.
bool IsArrow(int code);

}  // namespace veldomark::app
