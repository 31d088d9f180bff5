// The file-menu page that lists the open documents for one command: the user checks documents, or double-clicks one,
// and presses the page's button. One table of lists serves every such page.
#pragma once

#include <set>

#include "app/model/documents/document_lists.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/window_parts.h"

namespace veldomark::app {

class DetailList;

struct DocumentListButton {
  Msg caption;
  /// Takes the checked documents, in the order of the list.
  std::function<void(const DocumentIds&)> run;
  int least_checked = 1;
};

struct DocumentListSetup {
  DocumentList list = DocumentList::kSave;
  Msg title;
  Msg description;
  std::vector<DocumentListButton> buttons;  ///< A double click runs the first.
  bool activate_by_double_click = true;
  /// One row is chosen instead of several being checked.
  bool single_choice = false;
  /// A button that checks exactly the modified documents.
  bool offers_modified = false;
};

class DocumentListPage : public BackstagePage {
  Q_OBJECT

 public:
  DocumentListPage(const WindowParts& parts, DocumentListSetup setup);

  /// Rebuilds the rows from the open documents; checks are kept for the documents still there.
  void UpdateDocumentList();
  DocumentIds Checked() const;
  void SetChecked(DocumentId id, bool checked);
  /// Whether the page's commands may run on the checked documents.
  bool CanRun(int least_checked) const;
  int RowCount() const { return std::ssize(rows_); }
  DetailList& List() const { return *list_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Run(const DocumentListButton& button);
  void OnActivated(int row);

  WindowParts parts_;
  DocumentListSetup setup_;
  DetailList* list_;
  DocumentIds rows_;
  std::set<DocumentId> checked_;
  bool update_pending_ = false;
  /// The documents changed while the page was hidden: it lists them anew when it shows.
  bool stale_ = false;
};

/// Adds a page of the documents' list to the file menu, which refreshes it as it opens and enables it while it has
/// rows.
DocumentListPage& AddDocumentListPage(const WindowParts& parts, FileMenuSection section, int order, Msg caption,
                                      DocumentListSetup setup);
/// The same at `place`, enabled while the list has at least `least_rows` rows.
DocumentListPage& AddDocumentListPage(const WindowParts& parts, FileMenuPage place, DocumentListSetup setup,
                                      int least_rows = 1);

}  // namespace veldomark::app
