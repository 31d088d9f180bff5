// What every insert tool does: the user draws a block for the new object (a click or a drag), adjusts it, and the
// object is written from it and recorded as one change when the insertion is confirmed. A form field or an annotation
// is written as soon as it is drawn, so that its own look shows, and recorded when the insertion is confirmed. Each
// kind of object adds what is its own: its codes and how they show (InsertToolDescription), its block, how its object
// is written, and its text, its file, its symbol or its look.
#pragma once

#include <QRectF>
#include <memory>
#include <optional>

#include "app/editing/writers/object_creator.h"
#include "app/editor/new_object.h"
#include "app/editor/tools/editor_tool.h"
#include "app/editor/tools/insert_tools.h"

namespace veldomark::app {

class EditorSurface;
class TDocItem;

class InsertTool : public EditorTool {
 public:
  /// `selecting` takes the clicks that end an insertion already written.
  InsertTool(EditorSurface& surface, EditorTool& selecting) : surface_(surface), selecting_(selecting) {}

  /// Arms the tool for `code`: the next click or drag on the canvas draws its block. False when it cannot be armed.
  bool Start(int code);
  bool Armed() const { return armed_; }
  /// The code armed; its kind.
  int Code() const { return code_.code; }
  InsertKind Kind() const { return tool_ ? tool_->kind : InsertKind::kShape; }
  /// The block drawn for the object, named "PageNewObject", until the object is written from it; null before.
  DiagramItem* Block() const { return block_; }
  /// Whether the pending insertion has nothing left to write.
  bool Written() const { return written_index_ > 0; }
  /// Where the block of the written field or annotation was drawn, in the canvas's scene.
  QRectF WrittenBox() const { return written_box_; }
  /// Abandons the pending insertion, taking back a field or annotation already written for it; records nothing.
  void Cancel() { End(false); }
  /// Writes the pending object unless it is already written and records it as one change; then arms the same code
  /// again or ends the insertion. False when nothing was written, which the user has been told.
  bool Confirm(bool keep_armed);
  /// The ratio of the block's sides is kept, or let go.
  virtual void KeepRatio(bool keep);
  /// Shows the block as the appearance now says.
  virtual void ShowLook();

  /// The keys that confirm or cancel go to the canvas.
  void Press(const DiagramPress& press) override;
  void Inserted(DiagramItem& item) override;
  void AfterInserted(DiagramItem& item, bool by_click) override;
  void AfterResize(DiagramItem* item, int handle) override;
  void Release(const DiagramRelease& release) override;
  bool Key(const QKeyEvent& key, bool in_input) override;
  void Escape() override { Cancel(); }
  Qt::CursorShape CursorAt(DiagramItem* item, QPointF scene, QPoint pixel) const override;

 protected:
  /// Called before the tool is armed; false keeps it from arming.
  virtual bool Arming() { return true; }
  /// The block was drawn: the kind's own step, as asking for a file. The object is written when the insertion is
  /// confirmed, unless WrittenWhenDrawn.
  virtual void Drawn(TDocItem& /*document*/) {}
  virtual bool WrittenWhenDrawn() const { return false; }
  /// A field or annotation was written as soon as it was drawn, at the engine's `index`.
  virtual void WrittenAt(TDocItem& /*document*/, int /*index*/) {}
  /// The block was given a new size.
  virtual void Resized() {}
  /// What the kind adds to the request that writes the object.
  virtual void Fill(InsertRequest& /*request*/) const {}
  /// Called before the object is written: the kind finishes what waits.
  virtual void Settle() {}
  /// Whether there is something to write; an empty text is not.
  virtual bool Ready() const { return true; }
  /// The insertion ends: the kind drops what it held for this one object.
  virtual void Ended() {}

  /// The block of `code`, drawn from `drawn`: a box unless the kind draws another shape.
  virtual std::unique_ptr<DiagramItem> MakeBlock(int code, const QRectF& drawn) const;
  /// The restrictions, turns and click size of `code`'s block.
  virtual InsertLook LookOf(const InsertCode& code) const;
  /// Writes the object into the engine's selected page, in points from its bottom-left corner.
  virtual InsertOutcome Create(TZaltoPDF& engine, const InsertRequest& request,
                               const AppearanceSettings& appearance) const = 0;
  /// Takes back the field or annotation that the insertion wrote when drawn, at the engine's `index`.
  virtual bool Remove(TZaltoPDF& /*engine*/, int /*index*/) const { return false; }

  /// Writes the pending object from its block, without a record.
  InsertOutcome Write(TDocItem& document);
  /// Leaves the insertion: a field or annotation already written is kept as a change of its own when `keep`, else
  /// taken back.
  void End(bool keep);

  EditorSurface& surface_;
  EditorTool& selecting_;
  DiagramItem* block_ = nullptr;
  /// The block was placed by a click, and has the code's click size, rather than drawn by the user.
  bool clicked_ = false;

 private:
  InsertCode code_{};
  const InsertToolDescription* tool_ = nullptr;
  bool armed_ = false;
  /// The engine's index of the field or annotation written for the pending insertion; -1 before.
  int written_index_ = -1;
  QRectF written_box_;
};

}  // namespace veldomark::app
