// Documents shown as a row of tiles of their first pages, which the user puts in order by dragging and takes out with
// the "X" of a tile or the Delete key, as the documents of a merge.
#pragma once

#include <QListWidget>
#include <map>

#include "app/model/documents/document_id.h"

namespace veldomark::app {

class DocumentViews;
class TDocItem;
struct Workspace;

class DocumentTiles : public QListWidget {
  Q_OBJECT

 public:
  /// Of a tile: its document's id, and its index among the open documents.
  static constexpr int kDocumentRole = Qt::UserRole;
  static constexpr int kTagRole = Qt::UserRole + 1;

  /// Numbered tiles show their place in the row in the corner.
  DocumentTiles(Workspace& workspace, DocumentViews& views, bool show_numbers, QWidget* parent = nullptr);
  ~DocumentTiles() override;

  /// One tile for each document that is still open, in the order given: a picture of its first page, which the
  /// render workers draw, and its title as text and hint.
  void FillDocTiles(const DocumentIds& documents);
  /// The documents of the tiles, in their order.
  DocumentIds Documents() const;
  /// A tile can be taken out while more than `count` are left.
  void SetLeastCount(int count) { least_count_ = count; }
  bool ShowsNumbers() const { return show_numbers_; }
  /// Where a tile's "X" is, in the viewport.
  QRect DeleteIndicator(int row) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Receive(quint64 ticket, const QImage& picture);
  void SetPicture(DocumentId document, const QImage& picture);
  void Remove(int row);
  void WithdrawAll();

  Workspace& workspace_;
  DocumentViews& views_;
  bool show_numbers_;
  int least_count_ = 0;
  std::map<quint64, DocumentId> pending_;  // By ticket.
};

}  // namespace veldomark::app
