/*
 * Answers what an insert code has in common with others by searching two small fixed tables. One
 * pairs each note code with the engine's icon, the other lists the arrow codes.
 */
#include "app/editing/insert_codes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/api/facade_codes.h"

namespace veldomark::app {
namespace {

using namespace insert_code;

constexpr std::array<std::pair<int, int>, 7> kNoteIcons{{
    {kNote, note_icon::kNote},
    {kNoteComment, note_icon::kComment},
    {kNoteHelp, note_icon::kHelp},
    {kNoteInsert, note_icon::kInsert},
    {kNoteKey, note_icon::kKey},
    {kNoteNewParagraph, note_icon::kNewParagraph},
    {kNoteParagraph, note_icon::kParagraph},
}};

constexpr std::array kArrows{kArrowSingle,      kArrowDouble,       kArrowTriple,       kArrowQuad,   kArrowBlockSingle,
                             kArrowBlockDouble, kArrowCornerSingle, kArrowCornerDouble, kArrowChevron};

}  // namespace

std::optional<int> NoteIconOf(int code) {
  // Compares only the first half of each pair, the insert code; the second is the icon to hand
  // back.
  const auto found = std::ranges::find(kNoteIcons, code, &std::pair<int, int>::first);
  if (found == kNoteIcons.end()) return std::nullopt;
  return found->second;
}

// Codes outside the table simply give false.
bool IsArrow(int code) { return std::ranges::find(kArrows, code) != kArrows.end(); }

}  // namespace veldomark::app
