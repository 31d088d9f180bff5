#include "app/tools/fields/field_commands.h"

#include <QFileInfo>
#include <map>

#include "app/model/commands/changes.h"
#include "app/model/commands/document_edit.h"
#include "app/model/commands/grid_file.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The pages of a field's widgets: its own, or those of its kids.
TIntegerList WidgetPages(TZaltoPDF& engine, int index) {
  TIntegerList pages;
  const int kids = engine.GetFormFieldKidCount(index);
  if (kids == 0) return {engine.GetFormFieldPage(index)};
  for (int kid = 1; kid <= kids; ++kid)
    pages.push_back(engine.GetFormFieldPage(engine.GetFormFieldKidTempIndex(index, kid)));
  return pages;
}

bool OnAnyOf(const TIntegerList& field_pages, const TIntegerList& pages) {
  return std::ranges::any_of(field_pages, [&](int page) { return std::ranges::binary_search(pages, page); });
}

bool IsRadioGroup(TZaltoPDF& engine, int index) {
  return engine.GetFormFieldType(index) == field_type::kRadioButton && engine.GetFormFieldKidCount(index) > 0;
}

/// A value of the table, under the key of its row.
struct FieldValue {
  QString key;
  QString value;
};

/// The values of a document's fields, bucketed by page so that each page costs only its own fields.
std::map<int, std::vector<FieldValue>> ValuesByPage(TZaltoPDF& engine, const std::optional<EditorPicks>& picks) {
  std::map<int, std::vector<FieldValue>> pages;
  for (int index = 1, count = engine.FormFieldCount(); index <= count; ++index) {
    const int type = engine.GetFormFieldType(index);
    if (type == field_type::kUnknown || type == field_type::kSignature) continue;
    const QString title = FromWide(engine.GetFormFieldTitle(index));
    if (type != field_type::kRadioButton) {
      if (!picks || picks->PicksField(index))
        pages[engine.GetFormFieldPage(index)].push_back({title, FromWide(engine.GetFormFieldValue(index))});
      continue;
    }
    // The states of two groups may have the same names ("Oui", "Non"): a row names the group and the state.
    const QString value = FromWide(engine.GetFormFieldValue(index));
    for (int kid = 1, kids = engine.GetFormFieldKidCount(index); kid <= kids; ++kid) {
      const int kid_index = engine.GetFormFieldKidTempIndex(index, kid);
      const QString state = FromWide(engine.GetFormFieldTitle(kid_index));
      if (picks && !picks->PicksRadioButton(index, state)) continue;
      pages[engine.GetFormFieldPage(kid_index)].push_back(
          {Format("%s (%s)", title, state), value == state ? "On" : "Off"});
    }
  }
  return pages;
}

}  // namespace

void TFieldCommands::FieldDefaultValues(TDocItem& document, const TIntegerList& pages,
                                        const std::optional<EditorPicks>& picks) {
  if (!workspace_.prompts.Confirm(Tr("Désirez-vous remplacer les valeurs actuelles") + '\n' +
                                  Tr("des formulaires par leurs valeurs par défaut ?"))) {
    return;
  }
  DocumentEdit edit(workspace_, document);
  if (!edit) return;
  TZaltoPDF& engine = edit.Engine();
  const TIntegerList targets = edit.Valid(pages);
  for (int index = 1, count = engine.FormFieldCount(); index <= count; ++index) {
    if (picks && !picks->PicksField(index)) continue;
    const TIntegerList field_pages = WidgetPages(engine, index);
    if (!OnAnyOf(field_pages, targets)) continue;
    if (engine.SetFormFieldValueByTitle(engine.GetFormFieldTitle(index), engine.GetFormFieldDefaultValue(index)) == 1) {
      for (const int page : field_pages) edit.MarkPageChanged(page);
    }
  }
  if (!edit.Changed()) return;
  edit.Finish(Tr("Initialisation de formulaires"));
  workspace_.prompts.Tell(Severity::kInformation, Tr("Les valeurs des formulaires ont été initialisées."));
}

void TFieldCommands::FieldFlatten(TDocItem& document, const TIntegerList& pages,
                                  const std::optional<EditorPicks>& picks) {
  if (!workspace_.prompts.Confirm(Tr("Désirez-vous aplanir les formulaires ?") + '\n' +
                                  Tr("Ce traitement remplace les formulaires par leurs représentations graphiques."))) {
    return;
  }
  DocumentEdit edit(workspace_, document);
  if (!edit) return;
  TZaltoPDF& engine = edit.Engine();
  const TIntegerList targets = edit.Valid(pages);
  // From the last, as flattening removes fields.
  for (int index = engine.FormFieldCount(); index >= 1; --index) {
    if (picks && !picks->PicksField(index)) continue;
    const TIntegerList field_pages = WidgetPages(engine, index);
    if (!OnAnyOf(field_pages, targets)) continue;
    if (IsRadioGroup(engine, index)) {
      for (int kid = engine.GetFormFieldKidCount(index); kid >= 1; --kid) {
        if (engine.FlattenFormField(engine.GetFormFieldKidTempIndex(index, kid)) == 1)
          edit.MarkPageChanged(field_pages[kid - 1]);
      }
    }
    if (engine.FlattenFormField(index) == 1) edit.MarkPageChanged(field_pages.front());
  }
  if (!edit.Changed()) return;
  edit.Finish(Tr("Aplanissement de formulaires"));
  workspace_.prompts.Tell(Severity::kInformation, Tr("Les formulaires ont été aplanis.") + '\n' +
                                                      Tr("Ce ne sont plus des objets interactifs."));
}

void TFieldCommands::SetTabOrder(TDocItem& document, const TIntegerList& pages, TabOrder order) {
  constexpr const char16_t* kModes[] = {u"S", u"R", u"C", u""};
  const EngineScope engine(document);
  if (!engine) return;
  for (const int page : pages) {
    engine->SelectPage(page);
    if (engine->SetTabOrderMode(kModes[static_cast<int>(order)]) != 1) {
      return ReportEngineError(workspace_.prompts,
                               Tr("Erreur rencontrée lors de la modification de l'ordre de tabulation !"),
                               engine->LastErrorCode());
    }
  }
  UpdateDocument(workspace_, document, Tr("Modification de l'ordre de tabulation de pages"), {});
  workspace_.prompts.Tell(Severity::kInformation, Tr("L'ordre de tabulation a été redéfini avec succès !"));
}

void TFieldCommands::ExtractFields(const std::vector<DocumentPages>& targets, std::optional<GridFormat> format,
                                   const std::optional<EditorPicks>& picks) {
  const GridExtraction texts{
      .icon = Icon("form-fields"),
      .dialog_title = Tr("Extraire les valeurs de formulaires sous"),
      .file_name = Tr("Formulaires"),
      .progress = Tr("Extraction des formulaires de la sélection"),
      .document_pattern = Tr("Extraction des formulaires du document \"%s\" en cours (%d/%d) ..."),
      .page_pattern = Tr("Extraction des formulaires de la page %d (%d/%d) du document \"%s\" en cours (%d/%d) ..."),
      .error_pattern = Tr("Erreur rencontrée lors de l'extraction des formulaires du document \"%s\" !"),
      .sheet = Tr("Formulaires"),
      .done_pattern = Tr("L'extraction des formulaires est effectuée dans le répertoire \"%s\" !"),
  };
  ExtractIntoGrid(workspace_, targets, format, texts, [&picks](TZaltoPDF& engine, TStringGrid& grid, int column) {
    return [&grid, column,
            values =
                std::make_shared<const std::map<int, std::vector<FieldValue>>>(ValuesByPage(engine, picks))](int page) {
      const auto found = values->find(page);
      if (found == values->end()) return;
      for (const FieldValue& field : found->second) {
        const int row = grid.FindRow(field.key);
        grid.SetCell(column, row >= 0 ? row : grid.AddRow(field.key), {field.value});
      }
    };
  });
}

}  // namespace veldomark::app
