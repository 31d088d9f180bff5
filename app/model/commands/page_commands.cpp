/*
 * Changes the pages of a document through a DocumentEdit, which holds the engine and the page
 * order while a command runs. A command typically reduces its list to valid pages, makes the
 * change in the engine, mirrors additions and deletions in edit.Order(), and calls MarkChanged
 * after each success, so that Finish can record what was done even when a later page fails. New
 * pages are first appended at the end and then moved into place. Order() also translates page
 * numbers from before the change into present positions, which gives the selection afterwards.
 */
#include "app/model/commands/page_commands.h"

#include <algorithm>
#include <limits>

#include "app/model/commands/changes.h"
#include "app/model/commands/copied_fields.h"
#include "app/model/commands/document_edit.h"
#include "app/model/commands/long_run.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// Upper limit of the number asked for by blank pages and by cloning. For cloning it counts per
// page, so three selected pages can give 2997 clones.
constexpr int kMostNewPages = 999;

/// Appends copies of pages of the same document. They pass through a scratch document, so that the copies link to
/// nothing of their originals.
bool AppendDuplicates(Workspace& workspace, DocumentEdit& edit, const TIntegerList& pages) {
  TZaltoPDF& engine = edit.Engine();
  const int source = engine.SelectedDocument(), count = edit.PageCount();
  const int scratch = engine.NewDocument();
  int copied = 0;
  if (engine.CopyPageRanges(source, ToWide(PageSelection::Of(pages).Text())) == 1) {
    TIntegerList appended;
    // Page 1 is the one the scratch document was created with, so the copies begin at 2: three
    // copied pages make a scratch of four, and 2 to 4 go back.
    AddRange(appended, 2, engine.PageCount());
    engine.SelectDocument(source);
    copied = appended.empty() ? 0 : engine.CopyPageRanges(scratch, ToWide(PageSelection::Of(appended).Text()));
  }
  // Read before the scratch document is removed and the source selected again, as those engine
  // calls could replace the code. Both are done after a failure too, so that the edit goes on with
  // its own document.
  const int error_code = engine.LastErrorCode();
  engine.RemoveDocument(scratch);
  engine.SelectDocument(source);
  if (copied != 1) {
    ReportEngineError(workspace.prompts, Tr("Erreur rencontrée lors de la copie des pages sélectionnées !"),
                      error_code);
    return false;
  }
  // The engine already has the new pages; the order must learn of as many. With 10 pages before
  // and 12 now, 2 are appended.
  edit.Order().Append(edit.PageCount() - count);
  edit.MarkChanged();
  // The copies must still stand at the end here, the first at count + 1. The caller moves them
  // into place afterwards.
  OfferToUnlinkFields(workspace, engine, pages, count + 1);
  return true;
}

/// Appends copies of pages of another document.
bool AppendCopies(Workspace& workspace, DocumentEdit& edit, const TDocItem& source, const TIntegerList& pages,
                  bool move) {
  // Stays 0 when the source cannot be loaded, and the copy is then not tried. `move` merely
  // chooses the wording of the error: taking the pages out of the source is left to PastePages.
  int source_file = 0;
  {
    const EngineScope other(source);  // Stays loaded until the outermost scope ends.
    if (other) source_file = other->SelectedDocument();
  }
  TZaltoPDF& engine = edit.Engine();
  const int count = edit.PageCount();
  if (source_file == 0 || engine.CopyPageRanges(source_file, ToWide(PageSelection::Of(pages).Text())) != 1) {
    ReportEngineError(workspace.prompts,
                      move ? Tr("Erreur rencontrée lors du déplacement des pages sélectionnées !")
                           : Tr("Erreur rencontrée lors de la copie des pages sélectionnées !"),
                      engine.LastErrorCode());
    return false;
  }
  edit.Order().Append(edit.PageCount() - count);
  edit.MarkChanged();
  return true;
}

/// Takes pages that were moved out of a document; the last page always stays.
void RemoveMovedPages(Workspace& workspace, TDocItem& source, const TIntegerList& pages) {
  DocumentEdit edit(workspace, source);
  if (!edit) return;
  // From the back, so that a deletion does not renumber the pages still to be deleted. This relies
  // on `pages` being in ascending order. When a three-page document gives up 1, 2 and 3, pages 3
  // and 2 go and page 1 stays with a warning.
  for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
    if (edit.PageCount() <= 1) {
      workspace.prompts.Tell(Severity::kWarning, Tr("Un document doit comporter au moins une page !"));
      continue;
    }
    if (edit.Engine().DeletePages(*page, 1) == 0) {
      edit.Fail(Tr("Erreur rencontrée lors de la suppression de la page %d !", *page));
      break;
    }
    edit.Order().Erase(*page);
    edit.MarkChanged();
  }
  // Also reached after a failure, to record the pages already deleted. Nothing is selected, since
  // the moved pages are gone from here.
  edit.Finish(Tr("Déplacement de pages dans un autre document"), TIntegerList());
}

/// Moves listed pages, one after the other, each right behind the one moved before it. The first goes behind
/// `reference`; when `dropped`, it takes the place of `reference` instead.
bool Reorder(DocumentEdit& edit, const TIntegerList& pages, int reference, bool dropped) {
  const int count = edit.PageCount();
  int anchor = reference;  // By its number before the change.
  for (size_t k = 0; k < pages.size(); ++k) {
    // Both positions are looked up anew for each page, because earlier moves have shifted them. A
    // page or anchor that the order does not find gives 0 and is skipped, and the anchor then
    // stays where it was.
    const int from = edit.Order().Find(pages[k]);
    int to = edit.Order().Find(anchor);
    if (from == 0 || to == 0) continue;
    // Moving a page towards the end closes the gap it leaves, so landing on the anchor's position
    // already puts it behind the anchor. Moving towards the front leaves the anchor in place and
    // needs one more. Dropping 4 and 5 onto 2 in six pages: 4 goes to position 2, then 5 goes to 2
    // + 1, giving 1 4 5 2 3 6.
    if (dropped ? k > 0 && to < from : to < count && to < from) ++to;
    edit.MovePage(from, to);
    anchor = pages[k];
  }
  return edit.Changed();
}

/// The pages added since the page count was `count`, moved to stand from `destination` + 1 on, and selected.
TIntegerList PlaceNewPages(DocumentEdit& edit, int count, int destination) {
  edit.PlaceAppended(count, destination);
  return edit.Order().Added();
}

// `option` gives the box's first state and receives its last. On cancel, `option` and `count` keep
// their values and the result is false.
bool AskPageCount(Workspace& workspace, const QString& label, const QString& option_caption, bool& option,
                  const QString& information, int& count) {
  const auto answer = workspace.prompts.AskNumber(
      {.icon = Icon("page"), .caption = Tr("Pages"), .message = information, .label = label},
      {.minimum = 1, .maximum = kMostNewPages, .value = 1}, {.caption = option_caption, .checked = option});
  if (!answer) return false;
  count = answer->value;
  option = answer->option_checked;
  return true;
}

}  // namespace

bool CanAssemblePages(const TDocItem& document) { return document.Allows(Right::kAssemble); }

bool CanFlattenPages(const TDocItem& document) {
  return document.Allows(Right::kChange) && document.Allows(Right::kComment);
}

int QuarterTurn(int rotation, bool clockwise) {
  // The remainder keeps the sign in C++, so 360 is added before the second one: -90 becomes 270.
  rotation = (rotation % 360 + 360) % 360;
  if (rotation % 90 != 0) rotation = 0;
  // A turn to the left adds 270 instead of subtracting 90, which keeps the sum from going below 0:
  // 0 gives 270, and 270 turned right gives 0.
  return (rotation + (clockwise ? 90 : 270)) % 360;
}

// Stores the document's id and page numbers, no page content. There is no upper bound on the
// numbers yet; PastePages applies the source's page count at the time of the paste.
void CopyPages(Workspace& workspace, const TDocItem& document, const TIntegerList& pages, bool cut) {
  if (!CanAssemblePages(document)) return;
  workspace.page_clipboard = {
      .document = document.Id(), .pages = PageSelection::Of(pages).Pages(std::numeric_limits<int>::max()), .move = cut};
}

bool PastePages(Workspace& workspace, TDocItem& target, int after) {
  PageClipboard& clipboard = workspace.page_clipboard;
  // Looked up by id, so a source that is no longer among the documents makes the paste do nothing.
  // Rights are tested on both sides, even for a plain copy.
  TDocItem* source = workspace.documents.Find(clipboard.document);
  if (!source || clipboard.pages.empty() || !CanAssemblePages(target) || !CanAssemblePages(*source)) return false;
  const bool same = source == &target, move = clipboard.move;
  // A cut within one document is a reordering: no page is copied or deleted, and the moved pages
  // stay selected.
  if (same && move) {
    DocumentEdit edit(workspace, target);
    if (!edit) return false;
    const TIntegerList pages = edit.Valid(clipboard.pages);
    const int reference = std::clamp(after, 1, edit.PageCount());
    Reorder(edit, pages, reference, false);
    return edit.Finish(Tr("Modification de l'ordre des pages"), edit.Order().Follow(pages));
  }

  DocumentEdit edit(workspace, target);
  if (!edit) return false;
  TIntegerList pages;
  {
    const EngineScope other(*source);
    // Drops numbers beyond the source's present end. If the source cannot be loaded the list stays
    // empty, and the paste ends below.
    if (other) pages = PageSelection::Of(clipboard.pages).Pages(other->PageCount());
  }
  if (pages.empty()) return false;
  const int count = edit.PageCount();
  if (!(same ? AppendDuplicates(workspace, edit, pages) : AppendCopies(workspace, edit, *source, pages, move)))
    return false;
  // With 10 pages, two pasted behind page 3 are appended as 11 and 12 and then moved to 4 and 5. A
  // destination of 0 puts them in front.
  const TIntegerList added = PlaceNewPages(edit, count, std::clamp(after, 0, count));
  edit.Finish(same ? Tr("Duplication de pages") : Tr("Ajout de pages issues d'un autre document"), added);
  // The source gives up its pages only after they were copied into the target, so a failed copy
  // loses nothing. The removal is a change of its own in the source. The clipboard is then
  // emptied, since its numbers no longer mean the pages that were cut.
  if (move) {
    RemoveMovedPages(workspace, *source, pages);
    source->ChangeState([](DocumentState& state) { state.selected_pages = {}; });
    clipboard.Clear();
  }
  return true;
}

bool DropPages(Workspace& workspace, TDocItem& document, const TIntegerList& pages, int onto) {
  if (!CanAssemblePages(document)) return false;
  DocumentEdit edit(workspace, document);
  // The page count can be asked only once the document is loaded, so `onto` is tested here, after
  // `!edit`.
  if (!edit || onto < 1 || onto > edit.PageCount()) return false;
  const TIntegerList moved = edit.Valid(pages);
  Reorder(edit, moved, onto, true);
  // Follow gives the new positions of the moved pages, so the same pages stay selected.
  return edit.Finish(Tr("Modification de l'ordre des pages"), edit.Order().Follow(moved));
}

bool CanMovePages(int page_count, const TIntegerList& pages, PageMove move, int gap) {
  // Also protects the minimum and maximum below, which need a list that is not empty.
  if (page_count < 2 || pages.empty()) return false;
  const int first = std::ranges::min(pages), last = std::ranges::max(pages);
  // The outermost page decides for the whole selection. Pages 3 and 5 can go back by 2, as 3 - 2 =
  // 1, but not by 3. A selection that holds page 1 cannot go to the front, even if its other pages
  // could.
  switch (move) {
    case PageMove::kFirst:
      return first > 1;
    case PageMove::kLast:
      return last < page_count;
    case PageMove::kBackward:
      return gap >= 1 && first - gap >= 1;
    case PageMove::kForward:
      return gap >= 1 && last + gap <= page_count;
  }
  return false;
}

bool MovePages(Workspace& workspace, TDocItem& document, const TIntegerList& pages, PageMove move, int gap) {
  if (!CanAssemblePages(document)) return false;
  DocumentEdit edit(workspace, document);
  if (!edit) return false;
  TIntegerList moved = edit.Valid(pages);
  // Tested against the loaded document and the valid pages; this also ends the command when no
  // valid page is left.
  if (!CanMovePages(edit.PageCount(), moved, move, gap)) return false;
  // The page that leads in the direction of travel goes first, so that the selected pages do not
  // pass one another. Moving 2 and 3 forward by 1 in five pages takes 3 to 4, then 2 to 3, giving
  // 1 4 2 3 5. Starting with 2 would swap it with 3, and moving 3 would swap them back.
  const bool descending = move == PageMove::kLast || move == PageMove::kForward;
  TIntegerList order = moved;
  if (descending) std::ranges::reverse(order);
  // The next free place at the chosen end. It rises from 1 for the front and falls from the last
  // page for the back, so the pages keep their order: 1 and 2 of five end as 3 4 5 1 2.
  int destination = move == PageMove::kFirst ? 1 : edit.PageCount();
  for (const int page : order) {
    // The present position, which earlier moves in this loop may have changed.
    const int from = edit.Order().Find(page);
    switch (move) {
      case PageMove::kFirst:
        edit.MovePage(from, destination++);
        break;
      case PageMove::kLast:
        edit.MovePage(from, destination--);
        break;
      case PageMove::kBackward:
        edit.MovePage(from, from - gap);
        break;
      case PageMove::kForward:
        edit.MovePage(from, from + gap);
        break;
    }
  }
  return edit.Finish(Tr("Modification de l'ordre des pages"), edit.Order().Follow(moved));
}

bool InsertBlankPages(Workspace& workspace, TDocItem& document, int page) {
  if (!CanAssemblePages(document)) return false;
  int count = 1;
  bool before = false;
  if (!AskPageCount(workspace, Tr("&Nombre de pages vides à créer :"), Tr("Insérer avant la page %d", page), before,
                    Tr("Les nouvelles pages héritent de la même hauteur et largeur que la page %d.", page), count)) {
    return false;
  }
  DocumentEdit edit(workspace, document);
  // The new pages take their size from the selected page, so `page` must be selected before
  // NewPages.
  if (!edit || edit.Engine().SelectPage(page) != 1) return false;
  const int pages = edit.PageCount();
  if (edit.Engine().NewPages(count) == 0) {
    edit.Fail(Tr("Erreur rencontrée lors de la création des pages vides !"));
    return false;
  }
  edit.Order().Append(edit.PageCount() - pages);
  edit.MarkChanged();
  // The destination is the page to stand behind: in front of page 4 means behind 3, so the first
  // blank page becomes page 4.
  const TIntegerList added = PlaceNewPages(edit, pages, before ? page - 1 : page);
  return edit.Finish(Tr("Ajout de pages vides"), added);
}

bool ClonePages(Workspace& workspace, TDocItem& document, const TIntegerList& pages) {
  if (!CanAssemblePages(document) || pages.empty()) return false;
  int count = 1;
  bool combine = false;
  if (!AskPageCount(workspace, Tr("&Nombre de clônage à réaliser :"), Tr("Combiner les couches"), combine,
                    Tr("Seule, la première couche d'une page est clônée.") + ' ' +
                        Tr("Cochez \"Combiner les couches\" pour clôner l'ensemble du contenu des pages comportant "
                           "plusieurs couches !"),
                    count)) {
    return false;
  }
  DocumentEdit edit(workspace, document);
  if (!edit) return false;
  TZaltoPDF& engine = edit.Engine();
  const TIntegerList targets = edit.Valid(pages);
  LongRun run(workspace, std::ssize(targets), Tr("Clônage des pages"));
  // From the back, because clones are put right behind their original and would shift the later
  // pages. For 2 and 4 of five pages, the clone of 4 is placed at 5 while 2 still has its number.
  for (auto page = targets.rbegin(); page != targets.rend(); ++page) {
    // Taken in each round, as the clones of earlier rounds have raised the count.
    const int before = edit.PageCount();
    // The content stream calls work on the selected page, whereas ClonePages is given its number.
    engine.SelectPage(*page);
    // Combining changes the original too, so it is recorded even if the cloning fails.
    if (combine && engine.ContentStreamCount() > 1 && engine.CombineContentStreams() == 1) edit.MarkChanged();
    if (engine.ClonePages(*page, *page, count) == 0) {
      edit.Fail(Tr("Erreur rencontrée lors du clônage de la page %d !", *page));
      break;
    }
    edit.Order().Append(edit.PageCount() - before);
    edit.MarkChanged();
    edit.PlaceAppended(before, *page);
    // When the user stops the run, the pages cloned so far are kept and recorded.
    if (!run.Advance()) break;
  }
  return edit.Finish(Tr("Ajout de pages clônées"), edit.Order().Added());
}

bool DeletePages(Workspace& workspace, TDocItem& document, const TIntegerList& pages) {
  if (!CanAssemblePages(document) || pages.empty()) return false;
  DocumentEdit edit(workspace, document);
  if (!edit) return false;
  const TIntegerList targets = edit.Valid(pages);
  if (targets.empty()) return false;
  // Deleting everything is refused before the question, so a confirmed deletion leaves at least
  // one page.
  if (std::ssize(targets) >= edit.PageCount()) {
    workspace.prompts.Tell(Severity::kWarning, Tr("Un document doit comporter au moins une page !"));
    return false;
  }
  if (!workspace.prompts.Confirm(Tr("Veuillez confirmer la suppression des pages sélectionnées."))) return false;
  LongRun run(workspace, std::ssize(targets), Tr("Suppression des pages"));
  // Runs of neighbours go in one call, from the last page to the first.
  for (auto last = targets.rbegin(); last != targets.rend();) {
    auto first = last;
    while (std::next(first) != targets.rend() && *std::next(first) == *first - 1) ++first;
    // The length holds only if no number is listed twice. DeletePages must return the number of
    // pages left; another value counts as a failure.
    const int start = *first, length = *last - *first + 1, expected = edit.PageCount() - length;
    if (edit.Engine().DeletePages(start, length) != expected) {
      edit.Fail(Tr("Erreur rencontrée lors de la suppression de la page %d !", start));
      break;
    }
    for (int page = *last; page >= start; --page) edit.Order().Erase(page);
    edit.MarkChanged();
    bool going = true;
    // The progress is measured in pages, so a run advances it once for each of its pages. A stop
    // takes effect after the whole run, which is already deleted and recorded.
    for (int step = 0; step < length && going; ++step) going = run.Advance();
    if (!going) break;
    last = std::next(first);
  }
  return edit.Finish(Tr("Suppression de pages"), TIntegerList());
}

bool RotatePages(Workspace& workspace, TDocItem& document, const TIntegerList& pages, bool clockwise) {
  if (!CanAssemblePages(document)) return false;
  DocumentEdit edit(workspace, document);
  if (!edit) return false;
  TZaltoPDF& engine = edit.Engine();
  const TIntegerList targets = edit.Valid(pages);
  LongRun run(workspace, std::ssize(targets), Tr("Rotation des pages"));
  for (const int page : targets) {
    engine.SelectPage(page);
    // RotatePage takes the new angle, not a difference, so the selected page's present rotation is
    // read first.
    if (engine.RotatePage(QuarterTurn(engine.PageRotation(), clockwise)) == 0) {
      edit.Fail(Tr("Erreur rencontrée lors de la rotation de la page %d !", page));
      break;
    }
    edit.MarkChanged();
    if (!run.Advance()) break;
  }
  // Rotation moves no page, so the selection keeps the same pages.
  return edit.Finish(Tr("Rotation de pages"), edit.Order().Follow(targets));
}

bool NormalizePages(Workspace& workspace, TDocItem& document, const TIntegerList& pages) {
  if (!CanAssemblePages(document)) return false;
  // Asked before the document is opened for editing, so cancelling leaves nothing to undo.
  const auto choice = workspace.prompts.AskChoice(
      {.icon = Icon("page"),
       .caption = Tr("Pages"),
       .message = Tr("Veuillez confirmer le mode de normalisation") + ' ' +
                  Tr("(Toutes les boîtes de délimitation sont ajustées à la taille physique de la page et l'attribut "
                     "de rotation de la page est remis à zéro) :"),
       .label = Tr("Action :")},
      {Tr("1 = Normalisation standard"), Tr("2 = Equilibrer la pile d'états des graphiques"),
       Tr("3 = Maintenir les structures de pages"), Tr("4 = Combiner les modes 2 et 3")},
      {});
  if (!choice) return false;
  DocumentEdit edit(workspace, document);
  if (!edit) return false;
  TZaltoPDF& engine = edit.Engine();
  const TIntegerList targets = edit.Valid(pages);
  LongRun run(workspace, std::ssize(targets), Tr("Normalisation des pages"));
  for (const int page : targets) {
    engine.SelectPage(page);
    if (engine.NormalizePage(choice->value) == 0) {
      edit.Fail(Tr("Erreur rencontrée lors de la normalisation de la page %d !", page));
      break;
    }
    edit.MarkChanged();
    if (!run.Advance()) break;
  }
  const bool recorded = edit.Finish(Tr("Normalisation de pages"), edit.Order().Follow(targets));
  // The closing message is kept for a recorded run without a failed page, since a failure has had
  // its own report. A run that the user stopped still gets one, with the number of pages done.
  if (recorded && !edit.Failed()) {
    TellEnd(workspace.prompts, run, Msg("Les pages sélectionnées ont été normalisées."),
            Msg("La normalisation a été interrompue : %d pages sur %d ont été normalisées."));
  }
  return recorded;
}

}  // namespace veldomark::app
