// The editor's mode of a page view: a diagram canvas laid over the visible part of the edited page, where each
// selected object of the page gets a block that the user moves, resizes and turns, and where typing rewrites the
// selected text line. Every applied gesture ends in one change of the document.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/editing/barcodes/barcode_preview.h"
#include "app/editing/object_arrangement.h"
#include "app/editing/object_creator.h"
#include "app/editing/object_property_edits.h"
#include "app/editor/appearance_model.h"
#include "app/editor/block_rules.h"
#include "app/editor/edited_page.h"
#include "app/editor/inspector_rows.h"
#include "app/editor/new_text_caret.h"
#include "app/model/documents/document_id.h"
#include "app/ui/diagram/diagram_view.h"
#include "app/viewer/interaction/page_interaction.h"

namespace veldomark::app {

struct Workspace;
class TDocItem;

/// What the selection commands do: let every object be selected again, drop the selection, or keep the selected
/// objects, or those of a kind, out of every later selection.
enum class SelectionRule {
  kEnableAll = 1,
  kRemoveCurrent,
  kDisableCurrent,
  kDisableText,
  kDisableField,
  kDisableAnnotation,
  kDisableImage,
  kDisableVector,
};

/// How a click on a text line or on a path segment selects: the line or the segment alone, or its whole paragraph
/// or path as one group.
struct GroupSelection {
  bool paragraph = false;
  bool path = false;
};

/// Why a change of the page is recorded.
enum class BlockEdit { kMove, kResize, kTurn };

class EditorSurface : public QObject, public PageInteraction {
  Q_OBJECT

 public:
  /// Typing is laid out once the keys have rested this long; a keyboard move is applied after this pause.
  static constexpr int kTypingPauseMs = 200;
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

  DiagramView* Canvas() const { return canvas_; }
  /// The edited page, from 1; 0 before one is shown.
  int Page() const { return page_; }
  const std::optional<EditedPage>& Edited() const { return edited_; }
  /// The identifiers of the selected objects, in the order they were chosen.
  const std::vector<std::string>& Selection() const { return selection_; }
  const BlockRules& Rules() const { return rules_; }
  /// What the object inspector shows of the selection.
  const InspectorState& Inspector() const { return inspector_; }
  /// The rules and the first selected object's values, in the user's unit; none without a selection.
  std::optional<InspectedSelection> Inspected() const;
  /// The point of the one selected path segment that the inspector's position rows show and move: the handle last
  /// pressed on its block, its start before any; -1 unless a segment is selected alone.
  int ChosenPoint() const;
  QLineEdit* TypingInput() const { return typing_; }

  /// The next click or drag on the page draws a new object of the insert code; Escape abandons it. The block stays,
  /// named "PageNewObject", until the object is created from it or another page is shown. A form field or an
  /// annotation is written as soon as it is drawn, and recorded when the insertion is confirmed.
  void StartInsert(int code);
  /// Abandons the pending insertion, taking back a field or annotation already written for it; records nothing.
  void CancelInsert();
  /// Writes the pending object unless it is already written and records it as one change; then arms the same code
  /// again or ends the insertion. False when nothing was written, which the user has been told.
  bool ConfirmInsert(bool keep_armed);
  /// The pending insert code, -1 when none.
  int InsertCode() const { return insert_code_; }
  DiagramItem* NewObjectBlock() const { return new_block_; }
  /// The text typed into a new text block.
  QString NewText() const;
  /// The settings of the pending barcode, or of the last one.
  const BarcodeSettings& Barcode() const { return barcode_; }
  /// The pending barcode's data is accepted: it may be inserted.
  bool BarcodeReady() const { return !barcode_data_.isEmpty(); }
  /// Opens the pending barcode's picker again, dropped down at `drop_at` (screen pixels) or else under the block; the
  /// block follows what is accepted. False when it is cancelled.
  bool ChangeBarcode(std::optional<QPoint> drop_at = std::nullopt);
  /// Whether the pending insertion has nothing left to write.
  bool InsertWritten() const { return inserted_index_ > 0; }
  /// Where the block of the written field or annotation was drawn, in the canvas's scene.
  QRectF InsertedBox() const { return inserted_box_; }

  /// The inspector's or the palette's new value for every selected object, as one change.
  bool ApplyProperty(const PropertyEdit& edit);
  /// One of the palette's edits of the selected objects, given their places in the page's list; then the page is
  /// read again. False without a selection or when nothing changed.
  using SelectionEdit =
      std::function<bool(Workspace&, TDocItem&, int page, PageObjectList&, std::span<const int> positions)>;
  bool EditSelection(const SelectionEdit& edit);
  /// Shows the block of the object being inserted as the appearance now says: a text laid out again, a shape in its
  /// colours and transparency, a stroke in its pen.
  void ShowNewObjectLook();
  /// The caret and selection drawn over a new text, as its input holds them; shown every other blink.
  const QImage& NewTextCaretPicture() const { return caret_picture_; }
  /// Asks first when an image is selected, unless the user has been `asked` already.
  bool DeleteSelection(bool asked = false);
  /// Deleting an image blanks it wherever the document shows it.
  bool SelectionHasImages() const;
  /// The object clipboard's commands: copying needs the right to extract content, cutting also the right to delete
  /// the selection, pasting the right to change the page.
  bool CopySelection();
  bool CutSelection();
  bool PasteObjects();
  /// Draws the selected fields and annotations into the page.
  bool FlattenSelection();
  void Align(Alignment alignment);
  /// Clicks of spacing gather while they follow each other within kSpacingPauseMs; the page is then written once.
  void Space(SpacingAxis axis, SpacingStep step);
  void EqualizeSizes(SizeMode mode);
  static constexpr int kSpacingPauseMs = 500;

  void ApplySelectionRule(SelectionRule rule);
  bool CanApplySelectionRule(SelectionRule rule) const;
  /// Kept out of the selection by a rule: a click or an area passes over it.
  bool Excluded(const PageObject& object) const { return excluded_.contains(object.id); }

  /// Applies to the objects selected from now on.
  void SetGroupSelection(GroupSelection selection) { group_selection_ = selection; }
  /// Gathers the selected blocks into one group that moves as a whole, in place of every other group; false with
  /// fewer than two blocks.
  bool GroupSelected();
  /// Dissolves every group; its members stay selected, each on its own.
  void Ungroup();
  /// The groups of the selection: whole paragraphs, whole paths and the one that GroupSelected made.
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  /// Each selected block outside a group counts once, and each group once.
  int SelectionUnits() const;
  /// Resizing keeps the ratio of height to width: the selected blocks', and the new object's block.
  void SetKeepRatio(bool keep);
  bool KeepRatio() const { return keep_ratio_; }

  /// Selects an object by its place in the page's list, as a click with or without Ctrl does.
  void ToggleObjectSelection(int object, bool ctrl);
  void ClearSelection();
  /// Makes the objects at these places of the page's list the selection, in that order.
  void SelectObjects(std::span<const int> positions);
  /// Keeps an object out of what the canvas selects, or lets it in again; one kept out leaves the selection.
  void SetExcluded(const std::string& id, bool excluded);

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

 private:
  TDocItem* Document() const;
  /// Shows page `page` (from 1), dropping the selection, or lays the canvas anew over the same page.
  void ShowPage(int page);
  void Relayout();
  void ReadPage();
  QTransform PageToScene() const;

  void SelectMarked(const Quad& marked);
  void AddBlock(const PageObject& object);
  void RemoveBlock(const std::string& id);
  void UpdateRestrictions();
  /// Whether the object's block is marked as one part of a longer paragraph or path shown on its own.
  bool MarkedAlone(const PageObject& object) const;

  enum class GroupKind { kParagraph, kPath, kMade };
  struct BlockGroup {
    GroupKind kind = GroupKind::kMade;
    std::vector<std::string> members;
  };
  /// What a click on the object selects: its whole paragraph or path, in the order of the content, when those are
  /// selected whole; else the object alone.
  std::vector<int> GroupedWith(int index, GroupKind& kind) const;
  const BlockGroup* GroupOf(const std::string& id) const;
  /// What the block of the object says of its part: a text line alone or in its paragraph, a segment alone or in its
  /// path, and in a group the first member or another.
  QString BlockHint(const PageObject& object, const BlockGroup* group) const;
  /// Takes the object out of its group. A paragraph or a path falls apart into parts shown on their own; a group
  /// made by the user goes on without it while two members remain.
  void LeaveGroup(const std::string& id);
  /// Follows the members to their new identifiers after the page was read again.
  void FollowGroups(const std::map<std::string, std::string>& followed);
  /// Lays a frame around each group's blocks on the canvas, and marks the blocks as their groups say.
  void ShowGroups();
  void StartTyping();
  void StopTyping();

  bool eventFilter(QObject* watched, QEvent* event) override;
  void OnHovered(DiagramItem* item, QPointF scene, QPoint pixel);
  void OnPressed(const DiagramPress& press);
  void OnReleased(const DiagramRelease& release);
  void OnResizing(DiagramItem* item, int handle);
  void SelectAt(const DiagramRelease& release);
  /// Writes where the selected blocks now stand into the page, as one change; puts them back when it cannot.
  void ApplyBlocks(BlockEdit edit);
  void ApplyTyping();
  void Refused(const QString& message);
  /// The selected objects' places in the page's list, in the order of the selection.
  std::vector<int> SelectedPositions() const;
  void ApplySpacing();

  const AppearanceSettings& Look() const;
  void OnInsertDrawn(DiagramItem* item);
  /// Writes the pending object from its block, without a record.
  InsertOutcome WriteInserted(TDocItem& document);
  /// Leaves the insertion: a field or annotation already written is kept as a change of its own when `keep`, else
  /// taken back.
  void EndInsert(bool keep);
  /// Lays the new text out again in its block, on a page of its own, then shows its caret.
  void ShowNewTextPreview();
  /// Draws the caret, or the selection, of the new text's input over the laid-out text, and blinks the caret.
  void ShowNewTextCaret();
  /// Home and End on a new text: the start and end of the caret's line.
  bool NewTextKey(const QKeyEvent& key);
  void BlinkCaret();
  /// A press on a new text's lines places its caret, and a drag from there selects; false elsewhere.
  bool PressNewText(const DiagramPress& press);
  void DragNewText(QPointF scene);
  std::optional<int> NewTextPositionAt(QPointF scene) const;
  /// Asks for the new barcode's settings; false when the user cancels.
  bool ChooseBarcode(TDocItem& document, std::optional<QPoint> drop_at);
  /// Shows the barcode in its block at the symbol's size, with what its symbology lets the user do to the block.
  void ShowBarcodeInBlock(const BarcodePicture& preview);
  /// Draws the accepted barcode again in the appearance's colours and font, or, with `fit`, at the block's new size;
  /// the block stays as it was when it cannot be drawn.
  void RedrawBarcode(bool fit);
  /// Hands the drawn signature field to the signing feature; another may be drawn when the user cancels.
  void SignDrawnField(TDocItem& document);

  Workspace& workspace_;
  DocumentId document_;
  QPointer<PageView> view_;
  QPointer<DiagramView> canvas_;
  QPointer<QLineEdit> typing_;
  std::vector<QMetaObject::Connection> view_connections_;
  int page_ = 0;
  std::optional<EditedPage> edited_;
  EditRights rights_;
  BlockRules rules_;
  InspectorState inspector_;
  std::vector<std::string> selection_;
  std::map<std::string, DiagramItem*> blocks_;
  std::set<std::string> excluded_;
  std::vector<BlockGroup> groups_;
  std::vector<DiagramItem*> group_frames_;
  GroupSelection group_selection_;
  bool keep_ratio_ = false;
  /// The object being typed into, and the text that the page shows now.
  std::string typed_id_;
  QString typed_applied_;
  QTimer typing_timer_;
  QTimer move_timer_;
  QTimer spacing_timer_;
  /// Where the spaced objects are to go, for the positions of `spacing_positions_`.
  std::vector<PageBounds> spacing_boxes_;
  std::vector<int> spacing_positions_;
  bool key_move_pending_ = false;
  int pressed_handle_ = -1;
  /// The segment whose block had a handle pressed last, and that handle.
  std::string chosen_segment_;
  int chosen_point_ = 0;
  int insert_code_ = -1;
  DiagramItem* new_block_ = nullptr;
  QPointer<AppearanceModel> appearance_;
  /// The engine's index of the field or annotation written for the pending insertion; -1 before.
  int inserted_index_ = -1;
  QRectF inserted_box_;
  QString insert_image_;
  bool typing_new_text_ = false;
  /// The new text as laid out, its picture without and with the caret, and the blink between them.
  NewTextLayout new_text_layout_;
  QImage text_picture_;
  QImage caret_picture_;
  QTimer caret_timer_;
  /// A run of keys lays the new text out once, when they pause.
  QTimer new_text_timer_;
  EmptyCaret empty_caret_;
  double text_scale_ = 1;
  bool caret_shown_ = false;
  /// The press placed the caret of a new text: its release selects nothing.
  bool text_press_ = false;
  int text_anchor_ = 0;
  /// The last barcode's settings, offered again by the next; the data and margins of the pending one.
  BarcodeSettings barcode_;
  QString barcode_data_;
  PageBounds barcode_margins_;
  QImage barcode_picture_;
  /// The appearance that the pending barcode's picture was drawn in.
  AppearanceSettings barcode_look_;
};

}  // namespace veldomark::app
