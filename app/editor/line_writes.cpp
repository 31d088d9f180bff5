/*
 * Writes an edit of a line's characters into the page's content, and tells whether a selection is
 * one whole line. Retyping and restyling each split their parts into a list of objects and a
 * matching list of texts or ranges, then share one routine. That routine finds the objects in
 * content read anew, passes them to the engine write, tries again on a whole reading if a partial
 * one was refused, and marks the frame only once the write is stored.
 */
#include "app/editor/line_writes.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/editing/editor_context.h"
#include "app/editing/writers/line_retype.h"
#include "app/editor/edited_page.h"
#include "app/editor/written_content.h"
#include "app/model/commands/document_edit.h"
#include "app/model/translation.h"

namespace veldomark::app {

namespace {

/// Writes the parts `objects` (places in `edited`'s objects) of one line, read in the content that holds them now, by
/// `write`, and marks in `frame` what that changed.
using PartsWrite =
    std::function<ContentEditOutcome(TZaltoPDF& engine, const ContentTree& tree, std::span<const PageObject> parts)>;
ContentEditOutcome WriteLineParts(DocumentEdit& frame, TDocItem& document, const EditedPage& edited, int page,
                                  std::span<const int> objects, std::optional<ContentTree> read_ahead,
                                  const PartsWrite& write) {
  // Identifiers, not places in `edited`, find the objects again in the content read below.
  std::vector<std::string> ids;
  bool shown = false;
  for (const int at : objects) {
    const PageObject& object = edited.objects.Objects()[static_cast<std::size_t>(at)];
    ids.push_back(object.id);
    shown |= static_cast<bool>(object.shown);
  }
  // The answer that stands when the write is never reached, because an object or its tree was not
  // found.
  ContentEditOutcome outcome{false, Tr("Ce texte ne peut pas être modifié.")};
  {
    EditorContext context(document, page);
    if (!context) return {};
    // The content that holds the line, read now that it is written: as far as the write needs, and whole where that
    // stretch would not do.
    const auto write_from = [&](const WrittenContent& read) {
      std::vector<PageObject> parts;
      for (const std::string& id : ids) {
        if (const PageObject* object = read.Object(id)) parts.push_back(*object);
      }
      // All or none: with three texts asked for and two found, the write isn't called. The first
      // part's tree is passed for all of them.
      const ContentTree* tree = parts.size() == ids.size() && !parts.empty() ? read.TreeOf(parts.front()) : nullptr;
      if (tree) outcome = write(context.Engine(), *tree, parts);
    };
    std::optional<WrittenContent> read(std::in_place, context.Engine(), edited, ids, std::move(read_ahead));
    write_from(*read);
    // A refusal from a whole reading is final. The first reading was given `read_ahead`, so the
    // second starts without it.
    if (!outcome.stored && read->PageInPart()) {  // Refused from the stretch.
      read.reset();
      read.emplace(context.Engine(), edited, ids, std::nullopt, WrittenContent::Reading::kWhole);
      write_from(*read);
    }
  }
  // A refused write leaves `frame` unmarked.
  if (!outcome.stored) return outcome;
  // A text that a field's or an annotation's appearance shows is its value, which is more than the page's content.
  if (shown) {
    frame.MarkPageChanged(page);
  } else {
    frame.MarkContentChanged(page);
  }
  return outcome;
}

}  // namespace

ContentEditOutcome WriteLineEdit(DocumentEdit& frame, TDocItem& document, const EditedPage& edited, int page,
                                 std::span<const LineText::Retyped> retyped, std::optional<ContentTree> read_ahead) {
  std::vector<int> objects;
  std::vector<QString> texts;
  for (const LineText::Retyped& part : retyped) {
    objects.push_back(part.object);
    texts.push_back(part.text);
  }
  return WriteLineParts(frame, document, edited, page, objects, std::move(read_ahead),
                        [&](TZaltoPDF& engine, const ContentTree& tree, std::span<const PageObject> parts) {
                          // `parts` come in the order of `objects`, each one present, so
                          // `texts[i]` belongs to `parts[i]`.
                          return RetypeLineParts(engine, edited.frame, tree, parts, texts, edited.facts.Listing());
                        });
}

ContentEditOutcome WriteLineRestyle(DocumentEdit& frame, TDocItem& document, const EditedPage& edited, int page,
                                    std::span<const LineText::Selected> selected, const PropertyEdit& edit,
                                    std::optional<ContentTree> read_ahead) {
  std::vector<int> objects;
  std::vector<CharacterRange> ranges;
  for (const LineText::Selected& part : selected) {
    objects.push_back(part.object);
    ranges.push_back({part.from, part.to});
  }
  // The lambda holds `ranges` and `edit` by reference, which works because the write runs before
  // this call returns.
  return WriteLineParts(frame, document, edited, page, objects, std::move(read_ahead),
                        [&](TZaltoPDF& engine, const ContentTree& tree, std::span<const PageObject> parts) {
                          return RestyleLineParts(engine, edited.frame, tree, parts, ranges, edit,
                                                  edited.facts.Listing());
                        });
}

std::optional<LineText> SelectedLine(const EditedPage& edited, std::span<const std::string> selected) {
  const PageObjectListing* listing = edited.facts.Listing();
  // With the equal counts required below, this also keeps out a line of a single text.
  if (selected.size() < 2 || !listing) return std::nullopt;
  const std::optional<int> first = edited.objects.FindById(selected.front());
  if (!first || edited.objects.Objects()[static_cast<std::size_t>(*first)].kind != ObjectKind::kText) {
    return std::nullopt;
  }
  LineText line = LineText::Of(edited.objects.Objects(), *listing, *first);
  // Equal counts, and every text of the line found in the selection, make the two the same set.
  // For a line of A, B and C, selecting A and B fails on the count, and A, B and D fails on C.
  if (line.Parts().size() != selected.size()) return std::nullopt;
  for (const LineText::Part& part : line.Parts()) {
    const std::string& id = edited.objects.Objects()[static_cast<std::size_t>(part.object)].id;
    if (std::ranges::find(selected, id) == selected.end()) return std::nullopt;
  }
  return line;
}

}  // namespace veldomark::app
