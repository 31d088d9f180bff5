/*
 * Lists the open documents and reports the chosen one through DocumentChosen, with null for none.
 * ids_ runs beside the rows, and Chosen looks the id up in the workspace's list, so no pointer to
 * a document is kept here.
 */
#include "app/shell/file_menu/document_combo.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace veldomark::app {

DocumentCombo::DocumentCombo(Workspace& workspace) : workspace_(workspace) {
  setMinimumWidth(360);
  // activated comes for the user's picks alone, so UpdateDocuments and Choose emit DocumentChosen
  // themselves.
  connect(this, &QComboBox::activated, this, [this] { emit DocumentChosen(Chosen()); });
  connect(&workspace_.documents, &TDocsList::Removed, this, [this](TDocItem& document) {
    // Waits for the event loop, so that the box is refilled after the removal has finished.
    if (Chosen() == &document) QTimer::singleShot(0, this, [this] { UpdateDocuments(); });
  });
}

void DocumentCombo::UpdateDocuments() {
  {
    // Silences the signals of clearing and filling. Its scope ends before DocumentChosen is
    // emitted, which it would silence too.
    const QSignalBlocker quiet(this);
    clear();
    ids_.clear();
    const TDocsList& documents = workspace_.documents;
    for (int index = 0; index < documents.Count(); ++index) {
      const TDocItem& document = documents.At(index);
      const QFileInfo file(document.FileName());
      addItem(document.FileName().isEmpty()
                  ? document.Title()
                  : Format("%s (%s)", file.fileName(), QDir::toNativeSeparators(file.path())));
      ids_.push_back(document.Id());
    }
    // What the user works on is what a page of one document is most likely opened for.
    const TDocItem* active = documents.Active();
    const auto chosen = active ? std::ranges::find(ids_, active->Id()) : ids_.end();
    setCurrentIndex(chosen == ids_.end() ? -1 : static_cast<int>(chosen - ids_.begin()));
  }
  emit DocumentChosen(Chosen());
}

TDocItem* DocumentCombo::Chosen() const {
  const int index = currentIndex();
  return index >= 0 && index < std::ssize(ids_) ? workspace_.documents.Find(ids_[index]) : nullptr;
}

void DocumentCombo::Choose(DocumentId id) {
  const auto found = std::ranges::find(ids_, id);
  // An id that is not in the box clears the choice.
  setCurrentIndex(found == ids_.end() ? -1 : static_cast<int>(found - ids_.begin()));
  emit DocumentChosen(Chosen());
}

}  // namespace veldomark::app
