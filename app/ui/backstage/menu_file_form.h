// The file menu: a full-window pager that stands in for the pages while the ribbon's File tab is chosen. It holds only
// the pages that features give it, in sections.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/model/translation.h"

class QListWidget;
class QStackedWidget;

namespace veldomark::app {

/// The main pager's items, in their order.
enum class FileMenuSection {
  kCreate,
  kOpen,
  kProperties,
  kProtect,
  kPrint,
  kSave,
  kExport,
  kClose,
  kSettings,
  kNews,
  kAbout,
  kQuit,
  kCount
};

/// A page of a section, or a command in a page's place.
struct FileMenuPage {
  FileMenuSection section = FileMenuSection::kCreate;
  int order = 0;  ///< Among the section's pages; leave gaps for others.
  Msg caption;    ///< Without one, the section's only page is shown without a pager of its own.
  bool divider_before = false;
  QWidget* widget = nullptr;      ///< The menu takes it. Null for a command.
  std::function<void()> refresh;  ///< Brings the page up to date each time the menu opens.
  std::function<bool()> enabled;  ///< Always when absent.
  std::function<void()> run;      ///< What choosing a command does.
};

class TMenuFileForm : public QWidget {
  Q_OBJECT

 public:
  explicit TMenuFileForm(QWidget* parent = nullptr);
  ~TMenuFileForm() override;

  void Add(FileMenuPage page);
  /// Brings every page up to date and enables the items, as the menu opens.
  void UpdateMenuData();
  /// Enables the items by their rules.
  void UpdatePagerItems();
  /// Shows a section's page; its first enabled one when `order` is absent. False when there is none.
  bool SelectPagerPage(FileMenuSection section, std::optional<int> order = std::nullopt);
  FileMenuSection CurrentSection() const;
  /// Whether an item of the main pager is shown; a section appears with its first page.
  bool HasSection(FileMenuSection section) const;
  /// The sub-page shown now, or null.
  QWidget* CurrentPage() const;
  /// A short text beside the section's caption in the main pager, such as a count of new items; empty hides it.
  void SetSectionBadge(FileMenuSection section, const QString& badge);
  QString SectionBadge(FileMenuSection section) const;

 signals:
  /// Escape was pressed: the ribbon goes back to the tab it came from.
  void LeaveRequested();
  void SectionChosen(FileMenuSection section);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Section;

  Section& SectionOf(FileMenuSection id);
  void RebuildMainPager();
  void RebuildSubPager(Section& section);
  void ShowSection(FileMenuSection id);
  void Retranslate();

  QListWidget* main_pager_;
  QStackedWidget* sections_stack_;
  std::vector<std::unique_ptr<Section>> sections_;
};

}  // namespace veldomark::app
