/*
 * Builds the dashboard page that lists a document's annotations and shows the chosen one on its
 * page. An update sorts the comments into a vector shared with the selection handler, and the rows
 * are made from it in the same order. Whether the page is offered depends on the AnnotatedPages
 * summary rather than on the comments listed.
 */
#include "app/model/summaries/comments.h"
#include "app/ui/annotation_icon.h"
#include "app/ui/icons.h"
#include "app/ui/widgets/detail_list.h"
#include "app/viewer/dashboard/pages.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

DashboardPage MakeCommentsPage(const ViewerParts& parts) {
  auto* list = new DetailList;
  // Outlives this function through the two lambdas that hold it.
  const auto shown = std::make_shared<std::vector<TCommentNodeData>>();
  // The row is an index into the vector as last sorted, so the vector and the rows must be
  // replaced together.
  QObject::connect(list, &DetailList::RowChosen,
                   [=](int row) { ShowObject(parts, shown->at(row).page, shown->at(row).corners); });
  return {
      .id = kCommentsPage,
      .title = Msg("Annotations"),
      .icon = Icon("annotations"),
      .content = list,
      .update =
          [=](const TDocItem& document) {
            *shown = document.Summary<CommentsSummary>().Sorted(
                CommentOrder{parts.workspace.settings->dashboard.sort_annot});
            std::vector<DetailRow> rows;
            for (const TCommentNodeData& comment : *shown) {
              // The subtype picks the icon and also follows the subject in brackets.
              rows.push_back({ListCaption(comment.TargetText()), Format("%s [%s]", comment.subject, comment.subtype),
                              LoadIcon(AnnotationIcon(comment.subtype.toStdString()))});
            }
            list->SetRows(std::move(rows));
          },
      .has_content = [](const TDocItem& document) { return !document.Summary<AnnotatedPages>().pages.empty(); },
      .tools = RegisterSortCommands(parts, &DashboardSettings::sort_annot,
                                    {{"DashboardAnnotSortIdx", Msg("Trier par &page/index"), Icon("sort-page")},
                                     {"DashboardAnnotSortContent", Msg("Trier par &contenu"), Icon("sort-name")},
                                     {"DashboardAnnotSortType", Msg("Trier par &type/page/index"), Icon("sort-type")}}),
      .rolled = &DashboardSettings::annots_roll,
  };
}

}  // namespace veldomark::app
