// Keeps the tab strip and the list of open documents in step. Tab 0 is the home page; document i has tab i + 1.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

#include "app/model/documents/document_id.h"
#include "app/ui/window_parts.h"

namespace veldomark::app {

class TabStrip;
class TDocItem;
class TDocsList;
class TTabHintForm;

class DocumentTabs : public QWidget {
  Q_OBJECT

 public:
  /// `capture` gives the picture of a document for its tab's hint.
  DocumentTabs(const WindowParts& parts, std::function<QPixmap(DocumentId)> capture);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FollowDocuments();
  void FollowStrip();
  void RegisterActions();
  /// Opening commands, moving the active document to a program of its own, and a row for each tab.
  void ShowMenu(QPoint position);
  /// Runs `edit` on the strip without its taking that for the user's doing, then shows the active tab.
  void EditStrip(const std::function<void()>& edit);
  void Describe(const TDocItem& document);
  void ShowHint(int tab);
  DocumentId IdAt(int tab) const;

  WindowParts parts_;
  TDocsList& documents_;
  std::function<QPixmap(DocumentId)> capture_;
  TabStrip* strip_;
  TTabHintForm* hint_;
  bool editing_ = false;
};

}  // namespace veldomark::app
