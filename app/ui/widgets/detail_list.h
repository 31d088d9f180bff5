// A list whose rows have an icon, a caption over a quieter detail, and perhaps a check box or a button.
#pragma once

#include <QIcon>
#include <QListView>
#include <optional>
#include <vector>

namespace veldomark::app {

struct DetailRow {
  static DetailRow Header(QString caption) { return {.caption = std::move(caption), .header = true}; }

  QString caption;
  QString detail;
  QIcon icon;
  QIcon button;  ///< Shown at the right end, when not null.
  std::optional<bool> checked;
  bool header = false;
  bool enabled = true;  ///< A disabled row is shown dimmed and can be neither chosen, checked nor activated.
};

class DetailModel;

class DetailList : public QListView {
  Q_OBJECT

 public:
  explicit DetailList(QWidget* parent = nullptr);

  /// Keeps the current row's number and the scroll position as far as the new rows allow.
  void SetRows(std::vector<DetailRow> rows);
  const std::vector<DetailRow>& Rows() const;
  void SetCurrentRow(int row);
  /// With it, a double click or Enter on a row with a check box activates the row; a click on the box or Space
  /// still toggles it.
  void SetActivatesCheckedRows(bool activates) { activates_checked_ = activates; }

 signals:
  /// By a click, or by moving there with the keys.
  void RowChosen(int row);
  /// By a double click or Enter.
  void RowActivated(int row);
  /// By a click on the row's button, or Delete.
  void RowButtonClicked(int row);
  /// The user asks for the opposite state; the receiver answers with SetRows.
  void RowCheckToggled(int row, bool checked);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Zone { kNone, kBody, kCheck, kButton };

  Zone ZoneAt(QPoint position) const;
  void Activate(int row);
  void Toggle(int row);

  DetailModel* model_;
  bool after_double_click_ = false;
  bool activates_checked_ = false;
};

}  // namespace veldomark::app
