// Inserting a text: the user draws its box and types into it at once. The text is laid out by the engine on a page
// of its own, exactly as the page will get it, and shown in the block with its caret and selection, which the
// pointer and the keys place. The box grows to hold all that is typed.
#pragma once

#include <QImage>
#include <QTimer>

#include "app/editor/new_text_caret.h"
#include "app/editor/tools/insert_tool.h"

namespace veldomark::app {

class TextInsertTool : public InsertTool {
 public:
  TextInsertTool(EditorSurface& surface, EditorTool& selecting);
  static const InsertToolDescription& Description();

  /// The text typed into the new block.
  QString Text() const;
  /// The caret and selection drawn over the new text, as its input holds them; shown every other blink.
  const QImage& CaretPicture() const { return caret_picture_; }

  void Press(const DiagramPress& press) override;
  void Release(const DiagramRelease& release) override;
  void TextDragged(QPointF scene) override;
  bool Key(const QKeyEvent& key, bool in_input) override;
  void Typed() override { layout_timer_.start(); }
  void CaretMoved() override;
  void ShowLook() override;
  Qt::CursorShape CursorAt(DiagramItem* item, QPointF scene, QPoint pixel) const override;

 protected:
  bool Arming() override;
  InsertOutcome Create(TZaltoPDF& engine, const InsertRequest& request,
                       const AppearanceSettings& appearance) const override;
  void Drawn(TDocItem& document) override;
  void Resized() override { ShowText(); }
  void Fill(InsertRequest& request) const override;
  bool Ready() const override { return !Text().trimmed().isEmpty(); }
  /// What the keys typed is laid out, and its box grown, before the text is written.
  void Settle() override { CatchUp(); }
  void Ended() override;

 private:
  /// Lays the new text out again in its block, on a page of its own, then shows its caret.
  void ShowText();
  /// Draws the caret, or the selection, of the input over the laid-out text, and blinks the caret.
  void ShowCaret();
  void Blink();
  /// Lays out what was typed so far, when the keys have not rested yet.
  void CatchUp();
  std::optional<int> PositionAt(QPointF scene) const;

  bool typing_ = false;
  /// The new text as laid out, its picture without and with the caret, and the blink between them.
  NewTextLayout layout_;
  QImage text_picture_;
  QImage caret_picture_;
  QTimer caret_timer_;
  /// A run of keys lays the new text out once, when they pause.
  QTimer layout_timer_;
  EmptyCaret empty_caret_;
  double scale_ = 1;
  bool caret_shown_ = false;
  /// The press placed the caret: its release selects nothing.
  bool text_press_ = false;
  int anchor_ = 0;
};

}  // namespace veldomark::app
