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
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Zone { kNone, kBody, kCheck, kButton };

  Zone ZoneAt(QPoint position) const;
  void Activate(int row);

  DetailModel* model_;
  bool after_double_click_ = false;
};

}  // namespace veldomark::app
