/*
 * Builds the dashboard page that lists a document's attached files. An update sorts the files into
 * a vector shared with the list's handlers, turns them into rows in the same order, and a chosen
 * row is looked up in that vector to tell the active document which file is meant.
 */
#include <memory>

#include "app/model/summaries/attachments.h"
#include "app/ui/icons.h"
#include "app/ui/widgets/detail_list.h"
#include "app/viewer/dashboard/pages.h"

namespace veldomark::app {

DashboardPage MakeAttachmentsPage(const ViewerParts& parts) {
  auto* list = new DetailList;
  // Shared because the handlers and the update callback outlive this function and must see the
  // same order.
  const auto shown = std::make_shared<std::vector<TAttachNodeData>>();
  // The active document remembers which file its row stands for, so that the open command finds it.
  const auto choose = [shown, &documents = parts.workspace.documents](int row) {
    if (TDocItem* document = documents.Active()) {
      // A row outside the list, such as -1 when none is current, stores 0.
      document->SetChosenAttachment(row >= 0 && row < std::ssize(*shown) ? shown->at(row).index : 0);
    }
  };
  QObject::connect(list, &DetailList::RowChosen, choose);
  // The choice is stored before the command runs, so that it does not act on an earlier one.
  QObject::connect(list, &DetailList::RowActivated, [choose, &actions = parts.actions](int row) {
    choose(row);
    actions.Run("DocAttachOpen");
  });
  return {
      .id = kAttachmentsPage,
      .title = Msg("Fichiers joints"),
      .icon = Icon("attachments"),
      .content = list,
      .update =
          [=](const TDocItem& document) {
            const AttachmentOrder order{parts.workspace.settings->dashboard.sort_attach};
            *shown = document.Summary<AttachmentsSummary>().Sorted(order);
            std::vector<DetailRow> rows;
            for (const TAttachNodeData& file : *shown) {
              // A size of 1536 reads 1.50 Ko.
              rows.push_back({file.file_name, Tr("%.2f Ko", file.size / 1024.0), FileTypeIcon(file.file_name)});
            }
            list->SetRows(std::move(rows));
            if (!list->currentIndex().isValid() && !shown->empty()) list->SetCurrentRow(0);
            // A new sort order can put another file on the same row, so the choice is stored
            // again. `choose` writes to the active document, hence the check that it is the one
            // listed.
            if (parts.workspace.documents.Active() == &document) choose(list->currentIndex().row());
          },
      .has_content = [](const TDocItem& document) { return !document.Summary<AttachmentsSummary>().files.empty(); },
      .page_mode = PageMode::kAttachments,
      .tools = RegisterSortCommands(parts, &DashboardSettings::sort_attach,
                                    {{"DashboardAttachSortIdx", Msg("Trier par &index"), Icon("sort-index")},
                                     {"DashboardAttachSortName", Msg("Trier par &nom"), Icon("sort-name")},
                                     {"DashboardAttachSortSize", Msg("Trier par &taille"), Icon("sort-size")},
                                     {"DashboardAttachSortFormat", Msg("Trier par &format/nom"), Icon("sort-type")}}),
      .rolled = &DashboardSettings::attachs_roll,
  };
}

}  // namespace veldomark::app
