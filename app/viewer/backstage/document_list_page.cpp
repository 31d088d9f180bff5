/*
 * Builds a file-menu page that lists the open documents with a check or a single choice, and hands
 * the chosen ones to the command of a button. The documents are the source: UpdateDocumentList
 * turns them into rows, and their signals, the showing of the page and the end of a command all
 * lead back to it. rows_ holds the document id of each row of list_ at the same index, and
 * checked_ holds ids rather than rows, so that a check survives a reordering. Buttons and double
 * clicks both end in Run, which tests CanRun first.
 */
#include "app/viewer/backstage/document_list_page.h"

#include <QFileInfo>
#include <QTimer>

#include "app/model/workspace.h"
#include "app/ui/icons.h"
#include "app/ui/widgets/detail_list.h"

namespace veldomark::app {
namespace {

// A document with a file name shows the name above its folder: on Windows, C:/work/plan.pdf gives
// the caption plan.pdf and the detail C:\work. Without one, the title stands alone.
DetailRow RowOf(const TDocItem& document, bool accepted, bool marked) {
  DetailRow row{.caption = document.Title(), .enabled = accepted};
  if (!document.FileName().isEmpty()) {
    const QFileInfo file(document.FileName());
    row.caption = file.fileName();
    row.detail = QDir::toNativeSeparators(file.path());
  }
  // The lock wins over the pencil: a modified document that the list refuses shows as locked.
  row.icon = LoadIcon(Icon(!accepted ? "locked" : marked ? "pencil" : "document-pdf"));
  return row;
}

}  // namespace

// The base is initialised first, so it reads the title and description before setup is moved into
// setup_.
DocumentListPage::DocumentListPage(const WindowParts& parts, DocumentListSetup setup)
    : BackstagePage(setup.title, setup.description), parts_(parts), setup_(std::move(setup)), list_(new DetailList) {
  list_->setFrameShape(QFrame::StyledPanel);
  list_->SetActivatesCheckedRows(true);
  Body().addWidget(list_);
  // The loop runs over setup_, not the moved-from parameter, and the callbacks keep references to
  // its buttons: setup_.buttons must not be changed after this.
  for (const DocumentListButton& button : setup_.buttons) {
    AddButton(
        button.caption, [this, &button] { Run(button); },
        [this, least = button.least_checked] { return CanRun(least); });
  }
  if (setup_.offers_modified) {
    AddButton(
        Msg("Documents modifiés"),
        [this] {
          for (const DocumentId id : rows_) SetChecked(id, parts_.workspace.documents.Find(id)->Modified());
        },
        [this] { return !rows_.empty(); });
  }

  connect(list_, &DetailList::RowCheckToggled, this,
          [this](int row, bool checked) { SetChecked(rows_.at(row), checked); });
  connect(list_, &DetailList::RowChosen, this, [this](int row) {
    if (setup_.single_choice) {
      checked_ = {rows_.at(row)};
      UpdateButtons();
    }
  });
  connect(list_, &DetailList::RowActivated, this, &DocumentListPage::OnActivated);

  // The rows follow the documents while the menu is open, as commands add, save and close them. Hidden, the page
  // reads no summary of a document that changes at every key; it lists them when it shows again.
  TDocsList& documents = parts_.workspace.documents;
  const auto schedule = [this] {
    if (!isVisible()) {
      stale_ = true;
      return;
    }
    // Several signals in a row cost one rebuild: closing three documents sets the flag once, and
    // the zero timer rebuilds when control is back in the event loop.
    if (std::exchange(update_pending_, true)) return;
    QTimer::singleShot(0, this, [this] {
      update_pending_ = false;
      UpdateDocumentList();
    });
  };
  connect(&documents, &TDocsList::Added, this, schedule);
  connect(&documents, &TDocsList::Removed, this, schedule);
  connect(&documents, &TDocsList::Moved, this, schedule);
  connect(&documents, &TDocsList::StateChanged, this, schedule);
  connect(&documents, &TDocsList::ContentChanged, this, schedule);
  OnRetranslate(this, [this] { UpdateDocumentList(); });
}

void DocumentListPage::showEvent(QShowEvent* event) {
  BackstagePage::showEvent(event);
  if (std::exchange(stale_, false)) UpdateDocumentList();
}

// Checks of documents that are gone or that the list now refuses are dropped, since only the ids
// met and accepted in this pass are kept. checked_ is replaced before UpdateButtons, because the
// buttons' conditions read it through CanRun.
void DocumentListPage::UpdateDocumentList() {
  const TDocsList& documents = parts_.workspace.documents;
  std::vector<DetailRow> rows;
  std::set<DocumentId> still_checked;
  rows_.clear();
  for (int index = 0; index < documents.Count(); ++index) {
    const TDocItem& document = documents.At(index);
    const bool accepted = ListAccepts(setup_.list, document);
    const bool marked = ShowsModifiedMark(setup_.list) && document.Modified();
    DetailRow row = RowOf(document, accepted, marked);
    const bool checked = accepted && checked_.contains(document.Id());
    if (checked) still_checked.insert(document.Id());
    if (!setup_.single_choice) row.checked = checked;
    rows.push_back(std::move(row));
    rows_.push_back(document.Id());
  }
  checked_ = std::move(still_checked);
  list_->SetRows(std::move(rows));
  UpdateButtons();
}

DocumentIds DocumentListPage::Checked() const {
  DocumentIds ids;
  // Walks rows_ because the set is sorted by id: with rows 7, 3, 5 and 3 and 7 checked, the result
  // is 7, 3.
  std::ranges::copy_if(rows_, std::back_inserter(ids), [this](DocumentId id) { return checked_.contains(id); });
  return ids;
}

void DocumentListPage::SetChecked(DocumentId id, bool checked) {
  const auto row = std::ranges::find(rows_, id);
  if (row == rows_.end()) return;
  const int index = static_cast<int>(row - rows_.begin());
  // A refused document cannot be checked, but unchecking it stays possible.
  if (checked && !list_->Rows()[index].enabled) return;
  if (checked) {
    checked_.insert(id);
  } else {
    checked_.erase(id);
  }
  if (!setup_.single_choice) {
    std::vector<DetailRow> rows = list_->Rows();
    rows[index].checked = checked;
    list_->SetRows(std::move(rows));
  }
  UpdateButtons();
}

// Asks the documents again instead of trusting the rows, which may lag behind by one pending
// update. With least_checked at 0 an empty choice passes, as all_of holds for no elements.
bool DocumentListPage::CanRun(int least_checked) const {
  const DocumentIds checked = Checked();
  return std::ssize(checked) >= least_checked && std::ranges::all_of(checked, [this](DocumentId id) {
           const TDocItem* document = parts_.workspace.documents.Find(id);
           return document && ListAccepts(setup_.list, *document);
         });
}

void DocumentListPage::OnActivated(int row) {
  if (!setup_.activate_by_double_click || setup_.buttons.empty() || !list_->Rows().at(row).enabled) return;
  // The double-clicked row replaces all earlier checks. Its id is taken before the update, which
  // clears rows_ and fills it again.
  checked_ = {rows_.at(row)};
  UpdateDocumentList();
  Run(setup_.buttons.front());
}

void DocumentListPage::Run(const DocumentListButton& button) {
  if (!CanRun(button.least_checked)) return;
  // The command gets a list of its own, so closing documents while it runs does not change what it
  // walks through.
  button.run(Checked());
  UpdateDocumentList();
}

DocumentListPage& AddDocumentListPage(const WindowParts& parts, FileMenuSection section, int order, Msg caption,
                                      DocumentListSetup setup) {
  return AddDocumentListPage(parts, {.section = section, .order = order, .caption = std::move(caption)},
                             std::move(setup));
}

// Overwrites the widget, refresh and enabled members of `place`; a caller chooses only the
// remaining ones.
DocumentListPage& AddDocumentListPage(const WindowParts& parts, FileMenuPage place, DocumentListSetup setup,
                                      int least_rows) {
  auto* page = new DocumentListPage(parts, std::move(setup));
  place.widget = page;
  place.refresh = [page] { page->UpdateDocumentList(); };
  place.enabled = [page, least_rows] { return page->RowCount() >= least_rows; };
  parts.file_menu.Add(std::move(place));
  return *page;
}

}  // namespace veldomark::app
