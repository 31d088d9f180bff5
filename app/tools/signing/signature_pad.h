// The pad on which the user signs by hand, shared by every place that captures a signature.
#pragma once

#include <QWidget>
#include <functional>

#include "app/tools/signing/signature_strokes.h"

class QToolButton;

namespace veldomark::app {

class SignaturePad : public QWidget {
 public:
  explicit SignaturePad(QWidget* parent = nullptr);

  const SignatureStrokes& Strokes() const { return strokes_; }
  void SetStrokes(SignatureStrokes strokes);
  /// The signature alone, without the hint and the clear button.
  QImage ToImage() const { return strokes_.ToImage(size()); }
  void Clear();
  /// Called after every change of the drawing.
  void OnChanged(std::function<void()> handler) { on_changed_ = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Changed();

  SignatureStrokes strokes_;
  bool drawing_ = false;
  QToolButton* clear_;
  std::function<void()> on_changed_;
};

}  // namespace veldomark::app
