#include "app/editing/writers/line_retype.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/content_write.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/writers/character_restyle.h"
#include "app/editing/writers/content_restyle.h"
#include "app/editing/writers/text_font_change.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/translation.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Writes part `k` of a line, read in `tree`; `listing` is the one that the parts were read with, or null once the
/// page has changed.
using PartWrite = std::function<ContentEditOutcome(const ContentTree& tree, const PageObject& part, std::size_t k,
                                                   const PageObjectListing* listing)>;

/// Writes each of `parts` from the last to the first, each read again in the content as the writes after it left it,
/// which changed only what stands after it, as far as its write needs (`LoadStretchFor`); when one is refused, the
/// content is put back.
ContentEditOutcome WritePartsBackwards(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                       std::span<const PageObject> parts, const PageObjectListing* listing,
                                       const PartWrite& write) {
  if (parts.empty()) return {};
  if (parts.size() == 1) return write(tree, parts.front(), 0, listing);
  for (const PageObject& part : parts) {
    if (part.stream_object != tree.StreamObject()) return {false, RefusalText(WriteRefusal::kObjectNotFound)};
  }
  std::vector<PageObject> pending(parts.begin(), parts.end());
  const auto put_back = [&](ContentEditOutcome refused) {
    StoreContentEdits(engine, frame, tree, ContentEdits());
    return refused;
  };
  QStringList notices;
  std::optional<ContentTree> fresh;
  // The writes so far changed only what stands after part `k`: its bytes are where the listing had them. The content
  // is read only as far as its write needs, and whole where that stretch would not do.
  const auto read_again = [&](std::size_t k, bool whole) -> const ContentTree* {
    for (PageObject& part : pending) {
      part.content_node = kNoNode;
      for (TextCopy& copy : part.copies) copy.content_node = kNoNode;
    }
    fresh.reset();
    fresh = whole ? LoadContentFor(engine, pending, pending[k]) : LoadStretchFor(engine, pending, pending[k]);
    if (!fresh || pending[k].content_node == kNoNode || !pending[k].editable) return nullptr;
    return &*fresh;
  };
  for (std::size_t k = pending.size(); k-- > 0;) {
    const bool first = k + 1 == pending.size();
    const ContentTree* read = first ? &tree : read_again(k, false);
    // The listing holds the page as it was before the first write alone.
    ContentEditOutcome written;
    if (read) written = write(*read, pending[k], k, first ? listing : nullptr);
    if (!first && !written.stored && (!read || !read->Whole())) {
      read = read_again(k, true);
      if (read) written = write(*read, pending[k], k, nullptr);
    }
    if (!read) {
      const QString& why = pending[k].refusal;
      return put_back({false, why.isEmpty() ? RefusalText(WriteRefusal::kObjectNotFound) : why});
    }
    if (!written.stored) return first ? written : put_back(written);
    if (!written.message.isEmpty() && !notices.contains(written.message)) notices.prepend(written.message);
  }
  return {true, notices.join('\n')};
}

}  // namespace

bool IsCharacterEdit(const PropertyEdit& edit) {
  switch (edit.row) {
    case InspectorRow::kFont:
      return !edit.value.font_name.isEmpty();
    case InspectorRow::kTextSize:
    case InspectorRow::kTextColor:
    case InspectorRow::kBorderColor:
    case InspectorRow::kStyle:
      return StateChangeOf(edit, ObjectKind::kText).has_value();
    default:
      return false;
  }
}

ContentEditOutcome RetypeLineParts(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                   std::span<const PageObject> parts, std::span<const QString> texts,
                                   const PageObjectListing* listing) {
  if (parts.size() != texts.size()) return {};
  const InheritedColors inherited = FormColorsOf(engine, tree, listing);
  return KeepingSharedResources(
      engine, frame, tree, inherited,
      WritePartsBackwards(
          engine, frame, tree, parts, listing,
          [&](const ContentTree& read, const PageObject& part, std::size_t k, const PageObjectListing* read_with) {
            return RetypeText(engine, frame, read, part, texts[k], true, read_with, nullptr, &inherited);
          }));
}

ContentEditOutcome RestyleLineParts(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                    std::span<const PageObject> parts, std::span<const CharacterRange> ranges,
                                    const PropertyEdit& edit, const PageObjectListing* listing) {
  if (parts.empty() || parts.size() != ranges.size()) return {};
  for (const PageObject& part : parts) {
    if (part.kind != ObjectKind::kText) return {false, Tr("Ce texte ne peut pas être modifié.")};
    if (part.shown) return {false, OwnedTextStyleRefusal()};
    if (!part.editable)
      return {false, part.refusal.isEmpty() ? Tr("Ce texte ne peut pas être modifié.") : part.refusal};
  }
  CharacterRestyle restyle;
  bool added = false;
  if (edit.row == InspectorRow::kFont) {
    QString refusal;
    restyle.key = StateKey::kFontName;
    // The parts share one content, whose resources take the font once.
    restyle.value.text = EnterTextFont(engine, parts.front(), edit.value.font_name, refusal, &added);
    if (restyle.value.text.empty()) return {false, refusal};
  } else if (const std::optional<StateChange> change = StateChangeOf(edit, ObjectKind::kText);
             IsCharacterEdit(edit) && change) {
    restyle.key = change->key;
    restyle.value = change->value;
  } else {
    return {};
  }
  const InheritedColors inherited = FormColorsOf(engine, tree, listing);
  ContentEditOutcome outcome = KeepingSharedResources(
      engine, frame, tree, inherited,
      WritePartsBackwards(
          engine, frame, tree, parts, listing,
          [&](const ContentTree& read, const PageObject& part, std::size_t k, const PageObjectListing* read_with) {
            CharacterRestyle of_part = restyle;
            of_part.from = ranges[k].from;
            of_part.to = ranges[k].to;
            return RetypeText(engine, frame, read, part, part.title, true, read_with, &of_part, &inherited);
          }));
  // A refused change leaves the resources as they were.
  if (!outcome.stored && added) TakeBackTextFont(engine, parts.front(), restyle.value.text);
  return outcome;
}

}  // namespace veldomark::app
