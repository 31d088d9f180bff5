// The application's hints: their common rules, and the two special hint windows.
#pragma once

#include <QLabel>
#include <QTimer>

namespace veldomark::app {

class ActionTable;

/// Shows every hint as wrapped plain text for ten seconds: below a button, or at the pointer for other controls.
class HintRules : public QObject {
 public:
  /// Applies to the whole application for the life of the object.
  explicit HintRules(const ActionTable& actions);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const ActionTable& actions_;
};

/// Makes a text from a document or a file name safe as a tool tip, which would otherwise read it as HTML.
QString PlainHint(const QString& text);

/// The half-transparent hint of the page object under the pointer.
class TAlphaHintWindow : public QLabel {
 public:
  explicit TAlphaHintWindow(QWidget* parent);

  /// `rect` is in screen coordinates; the window is kept inside the nearest screen.
  void ActivateHint(QRect rect, const QString& hint);
};

/// The hint of a document tab: its caption under a picture of its view.
class TTabHintForm : public QWidget {
 public:
  explicit TTabHintForm(QWidget* parent);

  /// After the usual pause, asks for the picture (which may be null) and appears at `position`.
  void ShowHint(QPoint position, const QString& caption, std::function<QPixmap()> capture);
  void HideHint();

 private:
  void Appear();

  QLabel* picture_;
  QLabel* caption_;
  std::function<QPixmap()> capture_;
  QTimer show_timer_;
  QTimer hide_timer_;
};

}  // namespace veldomark::app
