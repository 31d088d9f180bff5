/*
 * Checks, flattens and extracts the annotations of chosen pages through the PDF engine. The two
 * commands that change a document open a DocumentEdit, select a page before its engine calls, mark
 * the pages that really changed, and reach Finish only when there is a change to record.
 * Extraction only reads: it hands ExtractIntoGrid its texts and a function that fills one table
 * for the target documents, with a block of columns for each. Annotation indexes run from 1 within
 * the selected page.
 */
#include "app/tools/annotations/annot_commands.h"

#include <QFileInfo>
#include <set>

#include "app/model/commands/changes.h"
#include "app/model/commands/document_edit.h"
#include "app/model/commands/grid_file.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

namespace annot_property {
using annot_tag::kAuthor, annot_tag::kContents, annot_tag::kModified, annot_tag::kName, annot_tag::kSubject;
}  // namespace annot_property

// Author, subject, contents and modification date, at the offsets 0 to 3 that ExtractAnnots
// writes. Another property needs a change in both places.
constexpr int kColumnsPerDocument = 4;

/// The row of an annotation: that of an equal unique name in an earlier document, else a new one.
int RowFor(TStringGrid& grid, const QString& name, std::set<int>& used) {
  const int found = name.isEmpty() ? -1 : grid.FindRow(name);
  // Within one document a row serves one annotation at most: if two of them carry the same name,
  // the first may take the row found for it and the second gets a new one. An annotation without a
  // name gets a new row too.
  const int row = found >= 0 && !used.contains(found) ? found : grid.AddRow(name);
  used.insert(row);
  return row;
}

}  // namespace

void TAnnotCommands::CheckAnnots(TDocItem& document, const TIntegerList& pages) {
  DocumentEdit edit(workspace_, document);
  if (!edit) return;
  int removed = 0;
  for (const int page : edit.Valid(pages)) {
    edit.Engine().SelectPage(page);
    if (const int count = edit.Engine().CheckPageAnnots(); count > 0) {
      removed += count;
      edit.MarkPageChanged(page);
    }
  }
  if (removed == 0) {
    return workspace_.prompts.Tell(Severity::kInformation,
                                   Tr("L'analyse des annotations n'a pas détecté d'anomalies !"));
  }
  edit.Finish(Tr("Retrait d'annotations incorrectes"));
  workspace_.prompts.Tell(Severity::kWarning, Tr("L'analyse a détecté des annotations invalides.") + '\n' +
                                                  Tr("Ces annotations ont été retirées des pages sélectionnées !"));
}

void TAnnotCommands::FlattenAnnots(TDocItem& document, const TIntegerList& pages,
                                   const std::optional<EditorPicks>& picks) {
  if (!workspace_.prompts.Confirm(Tr("Désirez-vous aplanir les annotations ?") + '\n' +
                                  Tr("Ce traitement remplace les annotations par leurs représentations graphiques."))) {
    return;
  }
  DocumentEdit edit(workspace_, document);
  if (!edit) return;
  for (const int page : edit.Valid(pages)) {
    edit.Engine().SelectPage(page);
    // From the last, so that the indexes still to visit do not move.
    for (int index = edit.Engine().AnnotationCount(); index >= 1; --index) {
      if (picks && !picks->PicksAnnotation(page, index)) continue;
      // Only a result of 1 marks the page, so when nothing could be flattened the command ends
      // below without a message.
      if (edit.Engine().FlattenAnnot(index, 0) == 1) edit.MarkPageChanged(page);
    }
  }
  if (!edit.Changed()) return;
  edit.Finish(Tr("Aplanissement d'annotations"));
  workspace_.prompts.Tell(Severity::kInformation, Tr("Les annotations ont été aplanies.") + '\n' +
                                                      Tr("Ce ne sont plus des objets interactifs."));
}

void TAnnotCommands::ExtractAnnots(const std::vector<DocumentPages>& targets, std::optional<GridFormat> format,
                                   const std::optional<EditorPicks>& picks) {
  const GridExtraction texts{
      .icon = Icon("annotations"),
      .dialog_title = Tr("Extraire les contenus d'annotations sous"),
      .file_name = Tr("Annotations"),
      .columns_per_document = kColumnsPerDocument,
      .progress = Tr("Extraction des annotations de la sélection"),
      .document_pattern = Tr("Extraction des annotations du document \"%s\" en cours (%d/%d) ..."),
      .page_pattern = Tr("Extraction des annotations de la page %d (%d/%d) du document \"%s\" en cours (%d/%d) ..."),
      .error_pattern = Tr("Erreur rencontrée lors de l'extraction des annotations du document \"%s\" !"),
      .sheet = Tr("Annotations"),
      .done_pattern = Tr("L'extraction des annotations est effectuée dans le répertoire \"%s\" !"),
  };
  ExtractIntoGrid(workspace_, targets, format, texts, [&picks](TZaltoPDF& engine, TStringGrid& grid, int column) {
    // Each call of the outer function makes a page function with its own empty set of used rows.
    // The set is held through a shared pointer because the inner function is const and may be
    // copied: its copies then go on filling the same set.
    return [&grid, &engine, &picks, column, used = std::make_shared<std::set<int>>()](int page) {
      // The page has to be selected by the caller, for the page number serves only to test the
      // picks.
      for (int index = 1, count = engine.AnnotationCount(); index <= count; ++index) {
        if (picks && !picks->PicksAnnotation(page, index)) continue;
        const auto text = [&](int property) { return FromWide(engine.GetAnnotStrProperty(index, property)); };
        const int row = RowFor(grid, text(annot_property::kName), *used);
        grid.SetCell(column, row, {text(annot_property::kAuthor)});
        grid.SetCell(column + 1, row, {text(annot_property::kSubject)});
        grid.SetCell(column + 2, row, {text(annot_property::kContents)});
        grid.SetCell(column + 3, row, {PDFDateToText(text(annot_property::kModified))});
      }
    };
  });
}

}  // namespace veldomark::app
