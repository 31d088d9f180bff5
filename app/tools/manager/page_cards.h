// The page manager's grid: one card for each page of the active document, with its picture and its number. Pictures
// are rendered only for cards in sight, one at a time, and kept within a budget of bytes.
#pragma once

#include <QListView>
#include <QTimer>
#include <functional>
#include <list>
#include <unordered_map>

#include "app/model/selection/page_clipboard.h"
#include "app/model/summaries/pages.h"

namespace veldomark::app {

class TDocItem;

/// The grid's measures; the numbers are pixels.
struct CardsGeometry {
  static constexpr int kCaptionHeight = 16;
  static constexpr int kMargin = 5;
  static constexpr int kSpacing = 6;
  static constexpr int kMinimumColumn = 60;

  /// The column width and the picture height that fit `columns` and `rows` into `area`; 0 where nothing fits.
  static QSize Fit(QSize area, int columns, int rows);
};

class PageCards : public QListView {
  Q_OBJECT

 public:
  explicit PageCards(const PageClipboard& clipboard);
  ~PageCards() override;

  /// Shows the cards of a document, or none; its stored selection is restored.
  void ShowDocument(TDocItem* document, std::vector<PageShape> shapes);
  TDocItem* Document() const { return document_; }
  int CardCount() const;

  /// Fits so many columns and rows into the grid.
  void SetGrid(int columns, int rows);
  /// Selects these pages, in addition to those selected, or in place of them.
  void SelectPages(const TIntegerList& pages, bool add);
  /// Toggles every card.
  void InvertSelection();
  TIntegerList SelectedPages() const;
  /// The card that paste and insert refer to: the current card if it is selected, else the first selected one; 0
  /// when none is.
  int ReferencePage() const;
  /// The clipboard's marks have changed.
  void UpdateMarks() { viewport()->update(); }

  /// For the caller to answer a drop of the selected cards on the card of `page`.
  std::function<bool(const TIntegerList& pages, int page)> drop_pages;
  /// Whether cards may be dropped now.
  std::function<bool()> can_drop;

 signals:
  /// After each change that the user made to the selection.
  void SelectionStored();
  void ContextMenuRequested(QPoint screen_position);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  class Model;
  class Delegate;

  void Relayout();
  void StoreSelection();
  /// The current card is a selected one whenever there is one.
  void AlignCurrentCard();
  void RenderNext();
  /// The size of a page's picture in `room`.
  QSize PictureSizeOf(int index, QSize room) const;
  /// Null when the picture is not rendered yet; asks for it then.
  const QPixmap* Picture(int index) const;
  void ForgetPictures();

  const PageClipboard& clipboard_;
  TDocItem* document_ = nullptr;
  std::vector<PageShape> shapes_;
  Model* model_;
  int columns_ = 5;
  int rows_ = 2;
  QSize picture_size_{173, 200};
  bool restoring_ = false;
  QTimer render_timer_;
  QTimer relayout_timer_;
  mutable std::vector<int> wanted_;
  /// Most recently used last.
  mutable std::list<int> recent_;
  mutable std::unordered_map<int, std::pair<QPixmap, std::list<int>::iterator>> pictures_;
  qint64 picture_bytes_ = 0;
};

}  // namespace veldomark::app
