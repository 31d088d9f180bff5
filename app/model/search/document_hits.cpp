/*
 * Collects what a search finds in one document, as hits with a caption and four corners on the
 * page. Bookmarks and form fields belong to the whole document, so the constructor reads them once
 * and files them by page in a map that is constant from then on. ReadPage then selects a page,
 * reads its texts, copies in the filed hits and adds the comments. On gives a reader for another
 * engine that shares the map and the query, so the query must outlive every reader made from it.
 * An empty query matches everything and turns the search into an inventory.
 */
#include "app/model/search/document_hits.h"

#include <QLineF>

#include "app/model/search/document_search.h"
#include "app/model/search/page_text.h"
#include "app/model/summaries/destination.h"
#include "app/model/summaries/pages.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// Takes the upper left and the lower right corner, with y growing upwards, and gives the corners
// clockwise from the top left.
Quad Corners(double x1, double y1, double x2, double y2) { return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}; }

/// What a bookmark's destination shows of its page; `box` is the page's shown box, whose top() is its lower edge.
Quad DestinationArea(TZaltoPDF& engine, int destination, const QRectF& box) {
  using namespace dest_value;
  const auto value = [&](int key) { return engine.GetDestValue(destination, key); };
  const double left = box.left(), right = box.right(), bottom = box.top(), top = box.bottom();
  using enum DestinationType;
  switch (static_cast<DestinationType>(engine.GetDestType(destination))) {
    case kXYZ:
      // On a page box of 595 by 842 at the origin, a destination at left 50 and top 700 covers
      // (50, 700) to (595, 0): all that lies right of and below the point.
      return Corners(value(kLeft), value(kTop), right, bottom);
    case kFitH:
    case kFitBH:
      return Corners(left, value(kTop), right, bottom);
    case kFitV:
    case kFitBV:
      return Corners(value(kLeft), top, right, bottom);
    case kFitR:
      return Corners(value(kLeft), value(kTop), value(kRight), value(kBottom));
    default:  // Fit, FitB, and destinations of no known type: the whole page.
      return Corners(left, top, right, bottom);
  }
}

Quad FieldCorners(TZaltoPDF& engine, int widget) {
  const auto bound = [&](int edge) { return engine.GetFormFieldBound(widget, edge); };
  return Quad::FromBounds(bound(dimension::kLeft), bound(dimension::kTop), bound(dimension::kWidth),
                          bound(dimension::kHeight));
}

}  // namespace

DocumentHits::DocumentHits(TZaltoPDF& engine, const SearchQuery& query, PageBox box)
    : engine_(engine), query_(query), box_(box), word_caption_(Tr("Mot %d")) {
  auto staged = std::make_shared<Staged>();
  if (query_.how.bookmarks) ReadBookmarks(*staged);
  if (query_.how.form_fields) ReadFormFields(*staged);
  // The map is filled through a pointer to a changeable one and published as constant, so readers
  // on several threads can use it without a lock.
  staged_ = std::move(staged);
}

// Takes over the bookmarks and fields already read instead of asking the new engine for them; only
// the engine differs from `other`.
DocumentHits::DocumentHits(TZaltoPDF& engine, const DocumentHits& other)
    : engine_(engine),
      query_(other.query_),
      box_(other.box_),
      word_caption_(other.word_caption_),
      staged_(other.staged_) {}

DocumentHits DocumentHits::On(TZaltoPDF& engine) const { return DocumentHits(engine, *this); }

bool DocumentHits::Matches(const QString& text) const {
  return query_.text.isEmpty() ||
         TextContains(text, query_.text, {.match_case = query_.how.match_case, .whole_word = query_.how.whole_word});
}

QRectF DocumentHits::ShownBox(int page) {
  // The page stays selected afterwards, and ReadPage relies on that for the rotation, the text and
  // the comments it reads next.
  engine_.SelectPage(page);
  return ReadPageShape(engine_, box_).box;
}

void DocumentHits::ReadBookmarks(Staged& staged) {
  for (int i = 1, count = engine_.OutlineCount(); i <= count; ++i) {
    const int id = engine_.GetOutlineID(i);
    const QString title = FromWide(engine_.OutlineTitle(id));
    const int page = engine_.GetOutlinePage(id);
    // Tested before ShownBox, so no page is selected for a bookmark that leads to none or does not
    // match.
    if (page < 1 || !Matches(title)) continue;
    const QRectF box = ShownBox(page);
    const int direct = engine_.GetOutlineDest(id);
    // A bookmark without a destination of its own, given as 0, may still lead somewhere through
    // its action.
    const int destination = direct ? direct : engine_.GetActionDest(engine_.GetOutlineActionID(id));
    staged[page].push_back({.kind = ObjectKind::kBookmark,
                            .index = i,
                            .caption = title,
                            .corners = DestinationArea(engine_, destination, box)});
  }
}

void DocumentHits::ReadFormFields(Staged& staged) {
  for (int i = 1, count = engine_.FormFieldCount(); i <= count; ++i) {
    // A password is never shown, so it is never matched either.
    const bool secret = engine_.GetFormFieldType(i) == field_type::kText &&
                        engine_.GetFormFieldTextFlags(i, field_text_flag::kPassword) == 1;
    const QString value = secret ? QString() : FromWide(engine_.GetFormFieldValue(i));
    // A password field is left out of a search for a text, but an inventory lists it, and there
    // the caption is its title and not its value.
    if (secret ? !query_.text.isEmpty() : !Matches(value)) continue;
    int widget = i;
    int page = engine_.GetFormFieldPage(i);
    // A field without a page of its own is placed by its first kid. If field 7 has no page and its
    // first kid is 12, on page 3, the hit goes to page 3 with the corners of 12 but keeps index 7.
    if (page <= 0 && engine_.GetFormFieldKidCount(i) > 0) {
      widget = engine_.GetFormFieldKidTempIndex(i, 1);
      page = engine_.GetFormFieldPage(widget);
    }
    if (page <= 0) continue;
    std::vector<SearchHit>& hits = staged[page];
    hits.push_back({.kind = ObjectKind::kField,
                    .index = i,
                    .caption = query_.text.isEmpty() ? FromWide(engine_.GetFormFieldTitle(i)) : value,
                    .angle = engine_.GetFormFieldRotation(i),
                    .corners = FieldCorners(engine_, i == widget ? i : widget)});
    // Each kid of a radio button follows the field's own hit, with the kid's title, angle and
    // corners but the index of the field.
    if (engine_.GetFormFieldType(i) != field_type::kRadioButton) continue;
    for (int k = 1, kids = engine_.GetFormFieldKidCount(i); k <= kids; ++k) {
      const int kid = engine_.GetFormFieldKidTempIndex(i, k);
      hits.push_back({.kind = ObjectKind::kField,
                      .index = i,
                      .caption = FromWide(engine_.GetFormFieldTitle(kid)),
                      .angle = engine_.GetFormFieldRotation(kid),
                      .corners = FieldCorners(engine_, kid)});
    }
  }
}

std::optional<SearchPage> DocumentHits::ReadPage(int page) {
  const QRectF box = ShownBox(page);
  SearchPage found{.page = page, .rotation = ReadPageRotation(engine_), .size = box.size()};
  if (query_.how.texts) {
    // ReadTexts works out the same condition again for its captions; the two must agree, or words
    // would be captioned as lines.
    const bool lines = query_.text.isEmpty() || query_.how.select_line;
    const int list = engine_.ExtractPageTextBlocks(lines ? text_blocks::kLines : text_blocks::kWords);
    // Leaving here drops the page's bookmarks, fields and comments as well, so the caller can tell
    // an unreadable page from one without hits.
    if (list == 0) return std::nullopt;
    ReadTexts(found, list, box);
    engine_.ReleaseTextBlocks(list);
  }
  if (const auto staged = staged_->find(page); staged != staged_->end()) {
    found.hits.insert(found.hits.end(), staged->second.begin(), staged->second.end());
  }
  if (query_.how.comments) ReadComments(found);
  return found;
}

void DocumentHits::ReadTexts(SearchPage& page, int list, const QRectF& shown) {
  const bool lines = query_.text.isEmpty() || query_.how.select_line;
  const TextSearchOptions options{.match_case = query_.how.match_case, .whole_word = query_.how.whole_word};
  for (int i = 1, count = engine_.GetTextBlockCount(list); i <= count; ++i) {
    const QString text = FromWide(engine_.GetTextBlockText(list, i));
    const auto hit = [&](const Quad& corners) {
      // Real files draw text beyond the page's box, which no one sees there.
      if (!shown.contains(QLineF(corners.top_left, corners.bottom_right).center())) return;
      page.hits.push_back({.kind = ObjectKind::kText,
                           .index = i,
                           .caption = lines ? text : Format(word_caption_, i),
                           .text = text,
                           .corners = corners});
    };
    if (query_.text.isEmpty()) {
      // Bounds come as x and y pairs numbered from 1, so corner 4 is read from bounds 7 and 8.
      // Corners 4 to 1 fill the Quad from its top left clockwise.
      const auto point = [&](int corner) {
        return TPointEx(engine_.GetTextBlockBound(list, i, corner * 2 - 1),
                        engine_.GetTextBlockBound(list, i, corner * 2));
      };
      hit({point(4), point(3), point(2), point(1)});
      continue;
    }
    // Each block is searched by itself, so a text that runs over from one block into the next is
    // not found. Character boxes are fetched only once a block has a match.
    const std::vector<qsizetype> starts = TextOccurrences(text, query_.text, options);
    if (starts.empty()) continue;
    // Each occurrence is a hit of its own, over its own characters.
    const std::vector<Quad> boxes = TextCharacterBoxes(engine_, list, i);
    for (const qsizetype start : starts) {
      // The engine may give fewer boxes than characters. With 9 boxes, an occurrence of 3
      // characters at 7 would need 10 and is skipped, as subspan must not run past the end.
      if (start + query_.text.size() > std::ssize(boxes)) continue;
      hit(CharactersArea(std::span(boxes).subspan(start, query_.text.size())));
    }
  }
}

void DocumentHits::ReadComments(SearchPage& page) {
  // The engine counts the comments of the selected page, so this has to run while the page chosen
  // by ReadPage is still selected.
  for (int i = 1, count = engine_.AnnotationCount(); i <= count; ++i) {
    const QString contents = FromWide(engine_.GetAnnotStrProperty(i, annot_tag::kContents));
    if (!Matches(contents)) continue;
    const QString type = FromWide(engine_.GetAnnotStrProperty(i, annot_tag::kSubtype));
    const auto number = [&](int tag) { return engine_.GetAnnotDblProperty(i, tag); };
    page.hits.push_back({.kind = ObjectKind::kAnnotation,
                         .index = i,
                         .caption = query_.text.isEmpty() ? contents + " (" + type + ")" : contents,
                         .subtype = type.toUpper(),
                         .corners = Quad::FromBounds(number(annot_tag::kLeft), number(annot_tag::kTop),
                                                     number(annot_tag::kWidth), number(annot_tag::kHeight))});
  }
}

}  // namespace veldomark::app
