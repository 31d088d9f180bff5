#include "app/editor/line_writes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/editing/editor_context.h"
#include "app/editing/writers/line_retype.h"
#include "app/editor/edited_page.h"
#include "app/editor/written_content.h"
#include "app/model/commands/document_edit.h"
#include "app/model/translation.h"

namespace veldomark::app {

ContentEditOutcome WriteLineEdit(DocumentEdit& frame, TDocItem& document, const EditedPage& edited, int page,
                                 std::span<const LineText::Retyped> retyped, std::optional<ContentTree> read_ahead) {
  const std::vector<PageObject>& objects = edited.objects.Objects();
  std::vector<std::string> ids;
  bool shown = false;
  for (const LineText::Retyped& part : retyped) {
    const PageObject& object = objects[static_cast<std::size_t>(part.object)];
    ids.push_back(object.id);
    shown |= static_cast<bool>(object.shown);
  }
  ContentEditOutcome outcome{false, Tr("Ce texte ne peut pas être modifié.")};
  {
    EditorContext context(document, page);
    if (!context) return {};
    // The content that holds the line, read now that it is written.
    const WrittenContent read(context.Engine(), edited, ids, std::move(read_ahead));
    std::vector<PageObject> parts;
    std::vector<QString> texts;
    for (std::size_t i = 0; i < retyped.size(); ++i) {
      if (const PageObject* object = read.Object(ids[i])) parts.push_back(*object);
      texts.push_back(retyped[i].text);
    }
    const ContentTree* tree = parts.size() == retyped.size() ? read.TreeOf(parts.front()) : nullptr;
    if (tree) outcome = RetypeLineParts(context.Engine(), edited.frame, *tree, parts, texts, edited.facts.Listing());
  }
  if (!outcome.stored) return outcome;
  // A text that a field's or an annotation's appearance shows is its value, which is more than the page's content.
  if (shown) {
    frame.MarkPageChanged(page);
  } else {
    frame.MarkContentChanged(page);
  }
  return outcome;
}

std::optional<LineText> SelectedLine(const EditedPage& edited, std::span<const std::string> selected) {
  const PageObjectListing* listing = edited.facts.Listing();
  if (selected.size() < 2 || !listing) return std::nullopt;
  const std::optional<int> first = edited.objects.FindById(selected.front());
  if (!first || edited.objects.Objects()[static_cast<std::size_t>(*first)].kind != ObjectKind::kText) {
    return std::nullopt;
  }
  LineText line = LineText::Of(edited.objects.Objects(), *listing, *first);
  if (line.Parts().size() != selected.size()) return std::nullopt;
  for (const LineText::Part& part : line.Parts()) {
    const std::string& id = edited.objects.Objects()[static_cast<std::size_t>(part.object)].id;
    if (std::ranges::find(selected, id) == selected.end()) return std::nullopt;
  }
  return line;
}

}  // namespace veldomark::app
