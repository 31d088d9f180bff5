/*
 * Lists the document's form fields on a dashboard page, sorted as the settings say, and jumps to a
 * field when its row is chosen. An update replaces a shared copy of the sorted fields and builds
 * the rows from it; the click handler looks its row up in that same copy.
 */
#include "app/model/summaries/form_fields.h"
#include "app/ui/field_icon.h"
#include "app/ui/icons.h"
#include "app/ui/widgets/detail_list.h"
#include "app/viewer/dashboard/pages.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// Asks the engine for the count alone, so that deciding whether the page has content needs no list
// of fields.
struct AnyFormField {
  static AnyFormField Read(TZaltoPDF& engine) { return {engine.FormFieldCount() > 0}; }
  bool found = false;
};

}  // namespace

DashboardPage MakeFormFieldsPage(const ViewerParts& parts) {
  auto* list = new DetailList;
  // Held jointly by the click handler and the update function, which both outlive this call.
  const auto shown = std::make_shared<std::vector<TFieldNodeData>>();
  QObject::connect(list, &DetailList::RowChosen,
                   [=](int row) { ShowObject(parts, shown->at(row).page, shown->at(row).corners); });
  // A sort command's position is stored and read back as a FieldOrder: sorting by page, third in
  // the row, stores 2. The two orders have to stay the same.
  return {
      .id = kFormFieldsPage,
      .title = Msg("Formulaires"),
      .icon = Icon("form-fields"),
      .content = list,
      .update =
          [=](const TDocItem& document) {
            *shown = document.Summary<FormFieldsSummary>().Sorted(
                FieldOrder{parts.workspace.settings->dashboard.sort_field});
            // Keeps the order of `shown`, or a click would lead to another field. The fixed mask
            // hides a password's length too.
            std::vector<DetailRow> rows;
            for (const TFieldNodeData& field : *shown) {
              rows.push_back({field.is_password ? "########" : ListCaption(field.value), field.title,
                              LoadIcon(FieldIcon(field.kind))});
            }
            list->SetRows(std::move(rows));
          },
      .has_content = [](const TDocItem& document) { return document.Summary<AnyFormField>().found; },
      .tools = RegisterSortCommands(parts, &DashboardSettings::sort_field,
                                    {{"DashboardFieldSortIdx", Msg("Trier par &index"), Icon("sort-index")},
                                     {"DashboardFieldSortTitle", Msg("Trier par &titre"), Icon("sort-name")},
                                     {"DashboardFieldSortPage", Msg("Trier par &page/ordre"), Icon("sort-page")},
                                     {"DashboardFieldSortType", Msg("Trier par &type/titre"), Icon("sort-type")}}),
      .rolled = &DashboardSettings::fields_roll,
  };
}

}  // namespace veldomark::app
