#include "app/model/commands/attachment_open.h"
#include "app/model/summaries/attachments.h"
#include "app/model/workspace.h"
#include "app/ui/action_table.h"
#include "app/ui/icons.h"
#include "app/ui/widgets/detail_list.h"
#include "app/viewer/dashboard/pages.h"

namespace veldomark::app {

DashboardPage MakeAttachmentsPage(const ViewerParts& parts) {
  auto* list = new DetailList;
  // The engine's index of the file on the chosen row, as the list is sorted.
  auto chosen = std::make_shared<int>(0);
  const auto choose = [&workspace = parts.workspace, chosen](int row) {
    const TDocItem* active = workspace.documents.Active();
    if (!active) return;
    const auto files =
        active->Summary<AttachmentsSummary>().Sorted(AttachmentOrder{workspace.settings->dashboard.sort_attach});
    *chosen = row >= 0 && row < std::ssize(files) ? files[row].index : 0;
  };
  QObject::connect(list, &DetailList::RowChosen, choose);
  QObject::connect(list, &DetailList::RowActivated, [&actions = parts.actions, choose](int row) {
    choose(row);
    actions.Run("DocAttachOpen");
  });
  parts.actions.Add(
      {.id = "DocAttachOpen",
       .caption = Msg("&Visualiser le fichier sélectionné (double-clique)"),
       .icon = Icon("attachments"),
       .enabled = [&workspace = parts.workspace, chosen] { return workspace.documents.Active() && *chosen > 0; },
       .run =
           [&workspace = parts.workspace, chosen] {
             if (TDocItem* active = workspace.documents.Active()) OpenAttachedFile(workspace, *active, *chosen);
           }});
  return {
      .id = kAttachmentsPage,
      .title = Msg("Fichiers joints"),
      .icon = Icon("attachments"),
      .content = list,
      .update =
          [=](const TDocItem& document) {
            const AttachmentOrder order{parts.workspace.settings->dashboard.sort_attach};
            std::vector<DetailRow> rows;
            for (const TAttachNodeData& file : document.Summary<AttachmentsSummary>().Sorted(order)) {
              rows.push_back({file.file_name, Tr("%.2f Ko", file.size / 1024.0), FileTypeIcon(file.file_name)});
            }
            list->SetRows(std::move(rows));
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
