// Writes an edit of the characters of a line of the edited page: the texts that it changes, each in its own fonts.
#pragma once

#include <optional>
#include <span>

#include "app/editing/content/content_store.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/line_text.h"
#include "app/editing/properties/object_property_edits.h"

namespace veldomark::app {

class DocumentEdit;
class TDocItem;
struct EditedPage;

/// Writes on `page` of `document` the texts of one line of `edited` that an edit of its characters changes
/// (`LineText::Edit`), as typing into them writes them, all or none, and marks in `frame` what that changed: the
/// page where a field or an annotation shows one of them, else its content. Recording the change is the caller's.
/// `read_ahead`, the page's own content read before, is taken where the page still has it.
ContentEditOutcome WriteLineEdit(DocumentEdit& frame, TDocItem& document, const EditedPage& edited, int page,
                                 std::span<const LineText::Retyped> retyped,
                                 std::optional<ContentTree> read_ahead = std::nullopt);

/// Gives the characters `selected` of one line of `edited` the value of a character row of `edit`
/// (`RestyleLineParts`) on `page` of `document`, all or none, and marks in `frame` the content that it changed.
/// Recording the change is the caller's. `read_ahead` is taken as by `WriteLineEdit`.
ContentEditOutcome WriteLineRestyle(DocumentEdit& frame, TDocItem& document, const EditedPage& edited, int page,
                                    std::span<const LineText::Selected> selected, const PropertyEdit& edit,
                                    std::optional<ContentTree> read_ahead = std::nullopt);

/// The line that the selection is: the one that its first text stands on, when it is every text of that line and
/// the line has two or more; empty otherwise.
std::optional<LineText> SelectedLine(const EditedPage& edited, std::span<const std::string> selected);

}  // namespace veldomark::app
