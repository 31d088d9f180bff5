/*
 * Edits a tree copied from the document's bookmark summary and writes it back through
 * OutlineWriter. Open must come first, as it fills the tree and the count that Commit passes on.
 * The editing methods touch only the tree: they change a node's data, mark in its change flags
 * what was altered and tell the model, while Commit alone opens the engine.
 */
#include "app/tools/bookmarks/bookmark_editor.h"

#include <QLocale>
#include <unordered_set>

#include "app/model/commands/changes.h"
#include "app/model/translation.h"
#include "app/tools/bookmarks/outline_writer.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/numbers.h"

namespace veldomark::app {

void BookmarkEditor::Open() {
  const BookmarksSummary& summary = document_.Summary<BookmarksSummary>();
  tree_.Load(summary);
  // The number of bookmarks as read, before any edit; the writer gets it in Commit beside the
  // edited tree.
  read_count_ = std::ssize(summary.bookmarks);
}

// The page number is stored twice, as the text of the target and in the destination;
// ApplyDestination reads the target. Since points count from the bottom-left corner, the top of
// the page is its height: 842 for a page 842 points high.
BookmarkNode& BookmarkEditor::Add(Node* parent, const PageFrame& page) {
  TBookmarkNodeData data{.title = Tr("Nouveau signet"),
                         .color = Qt::black,
                         .link = LinkKind::kPage,
                         .target = QString::number(page.page),
                         .destination = {.page = page.page,
                                         .type = DestinationType::kXYZ,
                                         .left = 0,
                                         .top = page.height,
                                         .right = page.width,
                                         .bottom = 0,
                                         .zoom = 100}};
  return tree_.Append(parent, std::move(data));
}

bool BookmarkEditor::Remove(const std::vector<Node*>& selection) {
  if (!workspace_.prompts.Confirm(Tr("Veuillez confirmer la suppression des signets sélectionnés."))) return false;
  // A selection may hold a bookmark together with one nested under it, so it is first reduced to
  // the outermost ones; a removed parent takes its branch along.
  for (Node* node : OutermostInDisplayOrder(tree_, selection)) tree_.Remove(node);
  return true;
}

bool BookmarkEditor::RemoveAll() {
  if (!workspace_.prompts.Confirm(Tr("Veuillez confirmer la suppression de tous les signets."))) return false;
  tree_.Clear();
  return true;
}

void BookmarkEditor::Rename(Node& node, const QString& title) {
  // Goes through the model's setData, the path that typing in the tree view takes as well.
  tree_.setData(tree_.IndexOf(&node), title, Qt::EditRole);
}

void BookmarkEditor::SetStyle(const std::vector<Node*>& selection, bool bold, bool italic) {
  for (Node* node : selection) {
    node->data.bold = bold;
    node->data.italic = italic;
    // Data written directly bypasses setData, so the flag and the Changed call have to be made by
    // hand.
    node->changes.style = true;
    tree_.Changed(node);
  }
}

void BookmarkEditor::SetColor(const std::vector<Node*>& selection, const QColor& color) {
  for (Node* node : selection) {
    node->data.color = color;
    node->changes.color = true;
    tree_.Changed(node);
  }
}

void BookmarkEditor::ChangeTitleCase(const std::vector<Node*>& selection, TitleCase mode) {
  // The app:: prefix is needed: inside the class, the plain name would find this method and not
  // the free function.
  for (Node* node : selection) Rename(*node, app::ChangeTitleCase(node->data.title, mode));
}

bool BookmarkEditor::ApplyLink(const std::vector<Node*>& selection, const BookmarkLink& link) {
  if (!workspace_.prompts.Confirm(Tr("Veuillez confirmer l'application du lien sur la sélection de signets."))) {
    return false;
  }
  for (Node* node : selection) {
    TBookmarkNodeData& data = node->data;
    data.link = link.kind;
    switch (link.kind) {
      case LinkKind::kNone:
        // Only the target is emptied; the destination's page, rectangle, type and zoom stay in the
        // node.
        data.target.clear();
        break;
      case LinkKind::kPage: {
        // Saved before the whole destination is overwritten, so that type and zoom can be put
        // back. With a link to page 7, a bookmark shown at 150 % keeps its 150 and gets the target
        // "7".
        const Destination old = data.destination;
        data.destination = link.area;
        data.destination.type = old.type;
        data.destination.zoom = old.zoom;
        data.target = QString::number(link.area.page);
        break;
      }
      case LinkKind::kFile:
        // The text may come from a multi-line field, and a file path must be a single line.
        // Scripts and addresses below keep their line breaks.
        data.target = QString(link.text).remove('\r').remove('\n');
        break;
      case LinkKind::kWeb:
      case LinkKind::kScript:
        data.target = link.text;
        break;
    }
    node->changes.link = true;
    tree_.Changed(node);
  }
  return true;
}

bool BookmarkEditor::Commit() {
  // The scope must stay alive for as long as the writer uses the engine it gives.
  const EngineScope engine(document_);
  if (!engine) {
    ReportEngineError(workspace_.prompts, Tr("Erreur rencontrée lors de la mise à jour des signets !"),
                      engine.ErrorCode());
    return false;
  }
  OutlineWriter writer(*engine, workspace_.prompts);
  if (!writer.Write(tree_, read_count_)) return false;
  // An outline without changes still returns true but does not mark the document as updated.
  if (writer.Changed()) UpdateDocument(workspace_, document_, Tr("Signets du document"), {});
  return true;
}

QString ChangeTitleCase(const QString& title, TitleCase mode) {
  const QLocale locale;
  switch (mode) {
    case TitleCase::kFirstCapital:
      // Everything after the first letter is lowered, names and acronyms included: "PLAN DU PDF"
      // becomes "Plan du pdf".
      return title.isEmpty() ? title : locale.toUpper(title.left(1)) + locale.toLower(title.mid(1));
    case TitleCase::kLower:
      return locale.toLower(title);
    case TitleCase::kUpper:
      return locale.toUpper(title);
  }
  return title;
}

int ApplyDestination(TZaltoPDF& engine, int outline_id, const TBookmarkNodeData& bookmark) {
  const Destination& d = bookmark.destination;
  // A target that is not a number gives page 0.
  const int page = bookmark.target.toInt();
  using enum DestinationType;
  // The enumerator's numeric value is passed straight to the engine, so renumbering
  // DestinationType would change what gets written.
  const int type = static_cast<int>(d.type);
  switch (d.type) {
    case kXYZ:
      // Only this type carries a zoom, rounded to a whole number. The cases below pass 0 for the
      // zoom and for each coordinate their type does not use.
      return engine.SetOutlineDestinationFull(outline_id, page, RoundNearest(d.zoom), type, d.left, d.top, 0, 0);
    case kFit:
    case kFitB:
      return engine.SetOutlineDestinationFull(outline_id, page, 0, type, 0, 0, 0, 0);
    case kFitH:
    case kFitBH:
      return engine.SetOutlineDestinationFull(outline_id, page, 0, type, 0, d.top, 0, 0);
    case kFitV:
    case kFitBV:
      return engine.SetOutlineDestinationFull(outline_id, page, 0, type, d.left, 0, 0, 0);
    case kFitR:
      return engine.SetOutlineDestinationFull(outline_id, page, 0, type, d.left, d.top, d.right, d.bottom);
    case kNone:
      return 0;
  }
  return 0;
}

}  // namespace veldomark::app
