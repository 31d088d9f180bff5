// The side panel that summarises the active document, together with the views that it stands beside or lies over.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "app/model/settings/settings.h"
#include "app/model/summaries/initial_view.h"
#include "app/ui/action_table.h"
#include "app/ui/window_parts.h"

class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace veldomark::app {

class DocumentViews;
class TDocItem;

/// A page's place on the rail, lowest first, and its number in the settings file. Each page declares its own, beside
/// the code that makes it.
struct DashboardPageId {
  auto operator<=>(const DashboardPageId&) const = default;

  int number = 0;
};

struct DashboardPage {
  DashboardPageId id;
  Msg title;
  Icon icon;
  QWidget* content;
  /// Called only while the page is in sight, once the document, the language or the settings have changed.
  std::function<void(const TDocItem&)> update;
  /// Without content the page is left out, if the settings say so. Keep this cheap.
  std::function<bool(const TDocItem&)> has_content;
  bool follows_current_page = false;
  /// The page is opened for a document that asks to open with this page mode.
  std::optional<PageMode> page_mode;
  ActionIds tools;                            ///< A row of buttons above the content...
  bool DashboardSettings::*rolled = nullptr;  ///< ...and where it is kept whether that row is rolled up.
};

class Dashboard : public QWidget {
  Q_OBJECT

 public:
  Dashboard(const WindowParts& parts, DocumentViews& views);

  void AddPage(DashboardPage page);
  /// Also opens the panel.
  void ShowPage(DashboardPageId id);
  /// Has the pages and their visibility brought up to date soon.
  void Invalidate();
  /// Whether the panel is open on that page.
  bool Shows(DashboardPageId id) const;

 signals:
  /// The panel opened, closed or turned to another page.
  void ShownPageChanged();

 protected:
  void resizeEvent(QResizeEvent*) override { Arrange(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    DashboardPage page;
    QToolButton* button;
    QWidget* holder;
    QWidget* tools;
    bool available = true;
    bool stale = true;
  };

  void BuildRail();
  void BuildPanel();
  void FollowModel();
  void Arrange();
  void SetOpen(bool open);
  void UpdateDashboardState();
  void UpdateShownPage();
  /// The page of the settings, or the nearest available one below it.
  Entry* ShownEntry();
  const Entry* ShownEntry() const;
  const DashboardSettings& Options() const;
  void ChangeOptions(const std::function<void(DashboardSettings&)>& edit);

  WindowParts parts_;
  DocumentViews& views_;
  QWidget* rail_;
  QVBoxLayout* rail_layout_ = nullptr;
  QWidget* panel_;
  QWidget* splitter_;
  QLabel* title_ = nullptr;
  QToolButton* roll_button_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  std::map<DashboardPageId, Entry> entries_;
  QTimer update_timer_;
  bool open_ = true;
};

}  // namespace veldomark::app
