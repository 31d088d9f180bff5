#include "app/ui/backstage/menu_file_form.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QStackedWidget>

#include "app/ui/theme.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

/// In the order of FileMenuSection.
constexpr Msg kSectionCaptions[] = {Msg("Créer"),       Msg("Ouvrir"),       Msg("Propriétés"), Msg("Protéger"),
                                    Msg("Imprimer"),    Msg("Sauver"),       Msg("Exporter"),   Msg("Fermer"),
                                    Msg("Préférences"), Msg("Informations"), Msg("A propos"),   Msg("Quitter")};
static_assert(std::size(kSectionCaptions) == static_cast<size_t>(FileMenuSection::kCount));

constexpr int kMainPagerWidth = 190;
constexpr int kSubPagerWidth = 240;
constexpr int kDividerHeight = 9;
/// Where an item keeps what it stands for: a section, or a page's index within its section.
constexpr int kTargetRole = Qt::UserRole;

QListWidget* MakePager(int width) {
  auto* pager = new QListWidget;
  pager->setFixedWidth(width);
  pager->setFrameShape(QFrame::NoFrame);
  pager->setSpacing(1);
  pager->setFocusPolicy(Qt::StrongFocus);
  return pager;
}

void AddDivider(QListWidget& pager) {
  auto* divider = new QListWidgetItem;
  divider->setFlags(Qt::NoItemFlags);
  divider->setData(kTargetRole, -1);
  divider->setSizeHint({0, kDividerHeight});
  pager.addItem(divider);
}

QListWidgetItem* AddItem(QListWidget& pager, int target) {
  auto* item = new QListWidgetItem;
  item->setData(kTargetRole, target);
  item->setSizeHint({0, 36});
  pager.addItem(item);
  return item;
}

bool IsDivider(const QListWidgetItem& item) { return item.data(kTargetRole).toInt() < 0; }

}  // namespace

struct TMenuFileForm::Section {
  FileMenuSection id;
  std::vector<FileMenuPage> pages;  ///< By order.
  QWidget* container = nullptr;
  QListWidget* pager = nullptr;
  QStackedWidget* stack = nullptr;
  QString badge;
};

TMenuFileForm::TMenuFileForm(QWidget* parent)
    : QWidget(parent), main_pager_(MakePager(kMainPagerWidth)), sections_stack_(new QStackedWidget) {
  FillWith(this, QPalette::Window);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);  // Its pages are not to limit how small the window can be.
  FillWith(main_pager_, kChromeRole);
  main_pager_->setFont(ScaledFont(font(), 1.15));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  layout->addWidget(main_pager_);
  layout->addWidget(sections_stack_, 1);
  for (int id = 0; id < static_cast<int>(FileMenuSection::kCount); ++id)
    sections_.push_back(std::make_unique<Section>(Section{static_cast<FileMenuSection>(id)}));

  connect(main_pager_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const auto id = static_cast<FileMenuSection>(item->data(kTargetRole).toInt());
    Section& section = SectionOf(id);
    if (section.pages.size() == 1 && !section.pages[0].widget) {
      section.pages[0].run();
      return;
    }
    SelectPagerPage(id);
  });
  OnRetranslate(this, [this] { Retranslate(); });
}

TMenuFileForm::~TMenuFileForm() = default;

TMenuFileForm::Section& TMenuFileForm::SectionOf(FileMenuSection id) { return *sections_[static_cast<int>(id)]; }

void TMenuFileForm::Add(FileMenuPage page) {
  Section& section = SectionOf(page.section);
  if (page.widget && !section.container) {
    section.container = new QWidget;
    section.pager = MakePager(kSubPagerWidth);
    section.stack = new QStackedWidget;
    auto* layout = new QHBoxLayout(section.container);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(section.pager);
    layout->addWidget(section.stack, 1);
    sections_stack_->addWidget(section.container);
    connect(section.pager, &QListWidget::itemClicked, this, [this, &section](QListWidgetItem* item) {
      const FileMenuPage& chosen = section.pages[item->data(kTargetRole).toInt()];
      if (!chosen.widget && chosen.run) return chosen.run();
      SelectPagerPage(section.id, chosen.order);
    });
  }
  const auto place = std::ranges::upper_bound(section.pages, page.order, {}, &FileMenuPage::order);
  if (page.widget) section.stack->addWidget(page.widget);
  section.pages.insert(place, std::move(page));
  if (section.pager) RebuildSubPager(section);
  RebuildMainPager();
}

void TMenuFileForm::RebuildMainPager() {
  main_pager_->clear();
  for (const auto& section : sections_) {
    if (section->pages.empty()) continue;
    if (section->id == FileMenuSection::kSettings || section->id == FileMenuSection::kQuit) AddDivider(*main_pager_);
    AddItem(*main_pager_, static_cast<int>(section->id));
  }
  Retranslate();
}

void TMenuFileForm::RebuildSubPager(Section& section) {
  section.pager->clear();
  section.pager->setVisible(section.pages.size() > 1 || section.pages.front().caption);
  for (int index = 0; index < std::ssize(section.pages); ++index) {
    if (section.pages[index].divider_before) AddDivider(*section.pager);
    AddItem(*section.pager, index);
  }
  Retranslate();
}

void TMenuFileForm::Retranslate() {
  for (int row = 0; row < main_pager_->count(); ++row) {
    QListWidgetItem* item = main_pager_->item(row);
    if (IsDivider(*item)) continue;
    const int id = item->data(kTargetRole).toInt();
    const QString& badge = sections_[id]->badge;
    item->setText(kSectionCaptions[id].Text() + (badge.isEmpty() ? QString() : "  (" + badge + ')'));
    QFont font = main_pager_->font();
    font.setBold(!badge.isEmpty());
    item->setFont(font);
  }
  for (const auto& section : sections_) {
    if (!section->pager) continue;
    for (int row = 0; row < section->pager->count(); ++row) {
      QListWidgetItem* item = section->pager->item(row);
      if (!IsDivider(*item)) item->setText(section->pages[item->data(kTargetRole).toInt()].caption.Text());
    }
  }
}

void TMenuFileForm::UpdateMenuData() {
  for (const auto& section : sections_) {
    for (const FileMenuPage& page : section->pages) {
      if (page.refresh) page.refresh();
    }
  }
  UpdatePagerItems();
  // The lists start with a current row that is not marked: the first opening chooses its page properly.
  if (!CurrentPage() || main_pager_->selectedItems().isEmpty()) SelectPagerPage(FileMenuSection::kCreate);
}

void TMenuFileForm::UpdatePagerItems() {
  for (const auto& section : sections_) {
    if (!section->pager) continue;
    for (int row = 0; row < section->pager->count(); ++row) {
      QListWidgetItem* item = section->pager->item(row);
      if (IsDivider(*item)) continue;
      const FileMenuPage& page = section->pages[item->data(kTargetRole).toInt()];
      const bool enabled = !page.enabled || page.enabled();
      item->setFlags(enabled ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
    }
  }
}

bool TMenuFileForm::SelectPagerPage(FileMenuSection id, std::optional<int> order) {
  Section& section = SectionOf(id);
  if (!section.pager) return false;
  for (int row = 0; row < section.pager->count(); ++row) {
    QListWidgetItem* item = section.pager->item(row);
    if (!(item->flags() & Qt::ItemIsEnabled)) continue;
    const FileMenuPage& page = section.pages[item->data(kTargetRole).toInt()];
    if (!page.widget || (order && page.order != *order)) continue;
    section.pager->setCurrentItem(item);
    section.stack->setCurrentWidget(page.widget);
    ShowSection(id);
    return true;
  }
  // Nothing can be chosen in the section: it is shown with its pages disabled.
  if (order) return false;
  section.pager->setCurrentItem(nullptr);
  ShowSection(id);
  section.stack->setCurrentIndex(-1);
  return false;
}

void TMenuFileForm::ShowSection(FileMenuSection id) {
  Section& section = SectionOf(id);
  sections_stack_->setCurrentWidget(section.container);
  for (int row = 0; row < main_pager_->count(); ++row) {
    QListWidgetItem* item = main_pager_->item(row);
    if (!IsDivider(*item) && item->data(kTargetRole).toInt() == static_cast<int>(id)) main_pager_->setCurrentItem(item);
  }
  emit SectionChosen(id);
}

FileMenuSection TMenuFileForm::CurrentSection() const {
  const QListWidgetItem* item = main_pager_->currentItem();
  return item ? static_cast<FileMenuSection>(item->data(kTargetRole).toInt()) : FileMenuSection::kCreate;
}

bool TMenuFileForm::HasSection(FileMenuSection id) const { return !sections_[static_cast<int>(id)]->pages.empty(); }

QWidget* TMenuFileForm::CurrentPage() const {
  const auto* container = sections_stack_->currentWidget();
  for (const auto& section : sections_) {
    if (section->container == container && section->container) return section->stack->currentWidget();
  }
  return nullptr;
}

void TMenuFileForm::SetSectionBadge(FileMenuSection id, const QString& badge) {
  SectionOf(id).badge = badge;
  Retranslate();
}

QString TMenuFileForm::SectionBadge(FileMenuSection id) const { return sections_[static_cast<int>(id)]->badge; }

void TMenuFileForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return emit LeaveRequested();
  QWidget::keyPressEvent(event);
}

}  // namespace veldomark::app
