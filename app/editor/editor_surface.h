// The editor's mode of a page view: a diagram canvas laid over the visible part of the edited page, where each
// selected object of the page gets a block. The surface keeps the page, its selection and the canvas, and hands the
// canvas's events to one active tool at a time: select (move, resize, turn), type into a text line, or insert an
// object of one kind. Every applied gesture ends in one change of the document.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/editing/content/line_text.h"
#include "app/editor/appearance_model.h"
#include "app/editor/block_selection.h"
#include "app/editor/content_read_ahead.h"
#include "app/editor/edited_page.h"
#include "app/editor/selection_commands.h"
#include "app/model/documents/change_history.h"
#include "app/model/documents/document_id.h"
#include "app/ui/diagram/diagram_view.h"
#include "app/viewer/interaction/page_interaction.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {

struct Workspace;
class TDocItem;
class EditorTool;
class InsertTool;
class ObjectPopup;
class SelectTool;
class TypeTool;

class EditorSurface : public QObject, public PageInteraction {
  Q_OBJECT

 public:
  /// Typing is laid out once the keys have rested this long; a keyboard move is applied after this pause.
  static constexpr int kTypingPauseMs = 200;
  /// The pause while a selection is dragged across the text typed into.
  static constexpr int kTypingPauseWhileSelectingMs = 50;
  static constexpr int kKeyMovePauseMs = 400;

  /// New objects look as `appearance` says; as the defaults without one.
  explicit EditorSurface(Workspace& workspace, AppearanceModel* appearance = nullptr);
  ~EditorSurface() override;

  void Attach(PageView& view) override;
  void Detach(PageView& view) override;
  bool Press(PageView& view, const PagePointer& pointer, const QMouseEvent& event) override;
  QCursor Cursor(const PageView& view, bool over_page) const override;
  /// The editor's own menu, which the window fills with its commands.
  bool ContextMenu(PageView& view, const QContextMenuEvent& event) override;

  Workspace& Work() const { return workspace_; }
  TDocItem* Document() const;
  PageView* View() const { return view_.data(); }
  DiagramView* Canvas() const { return canvas_; }
  QLineEdit* TypingInput() const { return typing_; }
  /// The edited page, from 1; 0 before one is shown.
  int Page() const { return page_; }
  /// How the page is read, when not by the window's engine.
  /// Reads a page; `before` is the listing that the surface read the page it shows with, for the reading to take
  /// over what an edit left of it, and `segments` whether to leave out the segments that its listing takes over,
  /// which the surface then moves over from the page it shows.
  using PageReader = std::function<std::optional<EditedPage>(
      const TDocItem& document, int page, std::shared_ptr<const PageObjectListing> before, TakenOverSegments segments)>;
  void ReadPagesWith(PageReader reader) { read_page_ = std::move(reader); }
  /// Told, after a reading of the page that took over from the one before, that the page's content draws in the
  /// document's state `after` what it drew in state `before` outside `area`, in page coordinates.
  using UnchangedOutside = std::function<void(const TDocItem& document, int page, const ChangeHistory::StatePtr& before,
                                              const ChangeHistory::StatePtr& after, const Rect& area)>;
  void TellUnchangedTo(UnchangedOutside tell) { tell_unchanged_ = std::move(tell); }
  /// How the page's own content is read aside once the page is read, for the next write.
  void ReadContentWith(ContentReader reader) { read_ahead_.ReadWith(std::move(reader)); }
  /// The page's own content as it was read aside, for one write; empty while it is being read.
  std::optional<ContentTree> TakeReadContent() { return read_ahead_.Take(); }
  const std::optional<EditedPage>& Edited() const { return edited_; }
  /// For the commands that edit the page's objects in their list.
  std::optional<EditedPage>& Edited() { return edited_; }
  const EditRights& Rights() const { return rights_; }
  /// Takes the page's coordinates onto the canvas's scene.
  QTransform PageToScene() const;
  /// The page's turn on the screen: its display rotation plus its own, in degrees.
  int PageAngle() const;
  /// How new objects look: the appearance's settings, or the defaults.
  const AppearanceSettings& Look() const;
  AppearanceModel* Appearance() const { return appearance_; }

  BlockSelection& Selected() { return selection_; }
  const BlockSelection& Selected() const { return selection_; }
  /// What the inspector, the palette and the editor's commands do to the selection as a whole.
  SelectionCommands& Commands() { return commands_; }
  /// The identifiers of the selected objects, in the order they were chosen.
  const std::vector<std::string>& Selection() const { return selection_.Ids(); }
  const BlockRules& Rules() const { return selection_.Rules(); }

  /// The next click or drag on the page draws a new object of the insert code, with the insert tool of its kind;
  /// Escape abandons it. False for a code that no tool inserts, or that may not be inserted here.
  bool StartInsert(int code);
  /// The armed insert tool; null while nothing is being inserted.
  InsertTool* Insertion() const;
  /// The armed insert code; -1 while nothing is being inserted.
  int InsertCode() const;
  /// The block drawn for the object being inserted; null before it is drawn, and while nothing is inserted.
  DiagramItem* NewObjectBlock() const;
  /// The pending insertion has nothing left to write.
  bool InsertWritten() const;
  /// Leaves the insertion for the selection, with what the insert tool kept or took back.
  void EndInsertion();
  void CancelInsert();
  /// See InsertTool::Confirm.
  bool ConfirmInsert(bool keep_armed);
  /// Typing into the selected text line ends, what was typed written.
  void StopTyping();
  /// The characters selected in the line typed into, as the page has the line once what was typed is written, each
  /// text with those of its own; no list without such a selection.
  std::optional<std::vector<LineText::Selected>> SelectedCharacters();
  /// Opens the pop-up in which the value of the form field `id` is typed or chosen, beside the pointer; false for
  /// another object, or a field that has no such value (a check box, a button, a signature).
  bool FillField(const std::string& id);

  /// Reads the page again, its selection following its objects.
  void ReadPage();
  /// Tells the user why nothing was done.
  void Refused(const QString& message);
  /// Tells the user something of what was done that is not an error (which installed face drew what a font lacked),
  /// without stopping the work: the window shows it in its status bar.
  void Told(const QString& notice);
  /// The selection, or its rules, changed: the tool that the selection calls for takes over, and the views follow.
  void SelectionUpdated();
  /// The insertion was armed, drawn, written or ended.
  void InsertionUpdated() { emit InsertChanged(); }

 signals:
  /// An insertion was armed, drawn, written or ended: the commands that confirm or cancel it follow.
  void InsertChanged();
  /// The selection, or the page under it, changed: what the inspector shows is to be read again.
  void SelectionChanged();
  /// The Delete key was pressed on the canvas over a selection that may be deleted.
  void DeleteRequested();
  void ContextMenuRequested(QPoint screen_position);
  /// The canvas was laid over the page again, after a scroll, a zoom or a new page.
  void Laid();
  /// A notice that is not an error, for the window's status bar.
  void Noticed(const QString& notice);

 private:
  /// Shows page `page` (from 1), dropping the selection, or lays the canvas anew over the same page.
  void ShowPage(int page);
  void Relayout();
  /// Reads the page's own content aside for a write to the selection, unless it has been since the page was read.
  void ReadAheadForWrite();
  void ConnectCanvas();
  void UseTool(EditorTool& tool);
  EditorTool& SelectingTool();
  bool eventFilter(QObject* watched, QEvent* event) override;

  Workspace& workspace_;
  DocumentId document_;
  QPointer<PageView> view_;
  QPointer<DiagramView> canvas_;
  QPointer<QLineEdit> typing_;
  std::unique_ptr<ObjectPopup> field_popup_;
  QPointer<AppearanceModel> appearance_;
  std::vector<QMetaObject::Connection> view_connections_;
  int page_ = 0;
  std::optional<EditedPage> edited_;
  /// The state of the document that `edited_` was read in, and its page.
  ChangeHistory::StatePtr edited_state_;
  int edited_page_ = 0;
  PageReader read_page_;
  UnchangedOutside tell_unchanged_;
  ContentReadAhead read_ahead_;
  EditRights rights_;
  BlockSelection selection_{*this};
  SelectionCommands commands_{*this};
  std::unique_ptr<SelectTool> select_tool_;
  std::unique_ptr<TypeTool> type_tool_;
  /// One insert tool for each kind of object, made from the registry.
  std::vector<std::unique_ptr<InsertTool>> insert_tools_;
  EditorTool* active_ = nullptr;
};

}  // namespace veldomark::app
