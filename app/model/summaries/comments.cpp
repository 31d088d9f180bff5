/*
 * Lists annotations page by page, and separately finds just the pages that have some. The engine's
 * annotation calls take an index on the selected page, so both readers select a page before they
 * count or read, and skip one that can't be selected. Both leave the last selected page changed.
 */
#include "app/model/summaries/comments.h"

#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// The page must already be selected; `page` is only recorded here.
TCommentNodeData ReadComment(TZaltoPDF& engine, int page, int index) {
  const auto text = [&](int tag) { return FromWide(engine.GetAnnotStrProperty(index, tag)); };
  const auto number = [&](int tag) { return engine.GetAnnotDblProperty(index, tag); };
  TCommentNodeData comment{
      .index = index,
      .page = page,
      .subtype = text(annot_tag::kSubtype),
      .name = text(annot_tag::kName),
      .author = text(annot_tag::kAuthor),
      .modification_date = text(annot_tag::kModified),
      .corners = Quad::FromBounds(number(annot_tag::kLeft), number(annot_tag::kTop), number(annot_tag::kWidth),
                                  number(annot_tag::kHeight)),
  };
  // A direct destination takes precedence over an action, and the annotation's own subject and
  // contents are read only when it has neither.
  if (const int destination = engine.GetAnnotDest(index)) {
    comment.subject = "GoTo";
    comment.target_page = engine.GetDestPage(destination);
  } else if (const int action = engine.GetAnnotActionID(index)) {
    comment.subject = FromWide(engine.GetActionType(action));
    if (comment.subject != "URI") {
      // The address of the action comes first; the annotation's URL property fills in when that is
      // empty.
      comment.target_page = engine.GetDestPage(engine.GetActionDest(action));
    } else if (comment.content = FromWide(engine.GetActionURL(action)); comment.content.isEmpty()) {
      comment.content = text(annot_tag::kUrl);
    }
  } else {
    comment.subject = text(annot_tag::kSubject);
    comment.content = text(annot_tag::kContents);
  }
  return comment;
}

}  // namespace

QString TCommentNodeData::TargetText() const { return target_page > 0 ? Tr("Page %d", target_page) : content; }

CommentsSummary CommentsSummary::Read(TZaltoPDF& engine) {
  CommentsSummary summary;
  for (int page = 1, pages = engine.PageCount(); page <= pages; ++page) {
    if (engine.SelectPage(page) != 1) continue;
    for (int index = 1, count = engine.AnnotationCount(); index <= count; ++index) {
      summary.comments.push_back(ReadComment(engine, page, index));
    }
  }
  return summary;
}

AnnotatedPages AnnotatedPages::Read(TZaltoPDF& engine) {
  AnnotatedPages annotated;
  for (int page = 1, pages = engine.PageCount(); page <= pages; ++page) {
    // The test has to match the loops of CommentsSummary::Read, or the two would disagree about a
    // page. Going upward keeps the list sorted, which the binary search in Has relies on.
    if (engine.SelectPage(page) == 1 && engine.AnnotationCount() > 0) annotated.pages.push_back(page);
  }
  return annotated;
}

std::vector<TCommentNodeData> CommentsSummary::Sorted(CommentOrder order) const {
  std::vector sorted = comments;
  // Stable, so equal keys stay in page order; kPage needs no sort because the list was read that
  // way.
  const auto by = [&](auto key) { std::ranges::stable_sort(sorted, {}, key); };
  if (order == CommentOrder::kContent) by([](const auto& comment) { return comment.TargetText().toLower(); });
  if (order == CommentOrder::kType) by([](const auto& comment) { return std::tie(comment.subtype, comment.subject); });
  return sorted;
}

}  // namespace veldomark::app
