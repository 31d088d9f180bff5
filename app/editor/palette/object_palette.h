// The object palette: a small floating frame beside the object being inserted or the selection on the editor's
// page. Its settings address the new object's preview, or, once objects exist, every selected object at once; its
// commands insert, insert and stay in insert mode, and cancel the insertion or delete the selection.
#pragma once

#include <QFrame>
#include <QPointer>

#include "app/editor/palette/appearance_controls.h"

class QSlider;
class QToolButton;

namespace veldomark::app {

class ActionTable;
class EditorSurface;

class TPopEditObjectForm : public QFrame {
  Q_OBJECT

 public:
  enum class Command { kApplyKeep = 0, kApply = 1, kCancel = 2 };
  /// Above the object when there is no room below it, this many pixels apart.
  static constexpr int kGapAbove = 20;
  /// "Alpha blending 180" of 255.
  static constexpr double kOpacity = 180 / 255.0;

  TPopEditObjectForm(AppearanceEditor& editor, ActionTable& actions, EditorSurface& surface, QWidget* parent);

  /// False: the settings address the object being inserted; true: the selected objects, or a field or annotation
  /// already written for the insertion.
  bool ObjectCreated() const { return object_created_; }
  /// Prepares the palette for what the surface shows and shows it.
  void Execute();
  /// Places the palette beside the new block, the first selected block or its group; at the top-left corner for a
  /// free-hand stroke. Shown only with `start`, prepared first.
  void Place(bool start);
  void EditorCommandExecute(Command command);
  AppearanceControls& Controls() { return controls_; }
  QToolButton* CommandButton(Command command) const;
  QSlider* Transparency() const { return transparency_; }
  QSlider* Smoothing() const { return smoothing_; }
  QToolButton* KeepRatio() const { return keep_ratio_; }
  QToolButton* Barcode() const { return barcode_; }
  /// Enables the controls as the insertion or the selection allows.
  void UpdateState();
  bool Addresses(const EditorSurface& surface) const { return surface_ == &surface; }

 private:
  void Retranslate();
  /// The reference rectangle in the parent's pixels; empty when nothing is to be placed beside.
  QRect ReferenceRect() const;
  void ToggleKeepRatio();
  /// With the ratio kept, the block of a picture being placed takes the picture's ratio; false when it had it.
  bool FitPictureRatio();

  AppearanceEditor& editor_;
  ActionTable& actions_;
  QPointer<EditorSurface> surface_;
  AppearanceControls controls_;
  QToolButton* apply_keep_;
  QToolButton* apply_;
  QToolButton* cancel_;
  QToolButton* keep_ratio_;
  QToolButton* barcode_;
  QSlider* transparency_;
  QSlider* smoothing_;
  bool object_created_ = true;
};

/// Gives every editor surface its palette, which follows the surface's insertions and selection.
void AttachObjectPalette(EditorSurface& surface, AppearanceEditor& editor, ActionTable& actions);
/// Closes the surface's palette; it shows again with the next insertion or change of the selection.
void CloseObjectPalette(const EditorSurface& surface);

}  // namespace veldomark::app
