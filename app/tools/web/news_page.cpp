#include "app/tools/web/news_page.h"

#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>

#include "app/model/workspace.h"
#include "app/tools/web/news_items.h"
#include "app/tools/web/web_services.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/backstage/menu_file_form.h"

namespace veldomark::app {
namespace {

/// The items of the last "News.xml", those that came after the last visit in bold.
class NewsPage : public BackstagePage {
 public:
  explicit NewsPage(Workspace& workspace)
      : BackstagePage(Msg("Informations"), Msg("Le flux d'informations est téléchargé depuis le site web de "
                                               "PDF Veldomark. Aucune donnée personnelle n'est transmise.")),
        workspace_(workspace),
        grid_(new QTableWidget) {
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setWordWrap(true);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    Body().addWidget(grid_, 1);
    OnRetranslate(this, [this] { Load(); });  // The dates follow the language.
  }

  /// Without a file the grid keeps what it showed.
  void Load() {
    const auto news = ReadNews(workspace_.paths.ParamNews());
    if (!news) return;
    const int seen = workspace_.settings->updates.news_date;
    grid_->setUpdatesEnabled(false);
    grid_->clear();
    grid_->setColumnCount(static_cast<int>(news->headings.size()));
    grid_->setHorizontalHeaderLabels(news->headings);
    grid_->setRowCount(static_cast<int>(news->items.size()));
    for (int row = 0; const NewsItems::Item& item : news->items) {
      QFont font = grid_->font();
      font.setBold(item.date > seen);
      for (int column = 0; column < std::min<qsizetype>(item.fields.size(), grid_->columnCount()); ++column) {
        auto* cell = new QTableWidgetItem(column == 0 ? DateText(item.date) : item.fields[column]);
        cell->setFont(font);
        grid_->setItem(row, column, cell);
      }
      ++row;
    }
    // The last column takes what is left, and its texts wrap.
    for (int column = 0; column + 1 < grid_->columnCount(); ++column) grid_->resizeColumnToContents(column);
    grid_->resizeRowsToContents();
    grid_->setUpdatesEnabled(true);
  }

 private:
  static QString DateText(int packed) {
    const QDateTime date = UnpackDosDateTime(packed);
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
  }

  Workspace& workspace_;
  QTableWidget* grid_;
};

}  // namespace

void RegisterNewsPage(const WindowParts& parts, TWebServices& services) {
  auto* page = new NewsPage(parts.workspace);
  TMenuFileForm& menu = parts.file_menu;
  menu.Add({.section = FileMenuSection::kNews, .widget = page});
  QObject::connect(&services, &TWebServices::NewsSynced, page, [page, &menu](int count) {
    page->Load();
    menu.SetSectionBadge(FileMenuSection::kNews, count >= 1 ? QString::number(count) : QString());
  });
  QObject::connect(&services, &TWebServices::NewsRead, page,
                   [&menu] { menu.SetSectionBadge(FileMenuSection::kNews, {}); });
  // Seeing the page is reading the news.
  QObject::connect(&menu, &TMenuFileForm::SectionChosen, &services, [&services](FileMenuSection section) {
    if (section == FileMenuSection::kNews) services.MarkNewsRead();
  });
}

}  // namespace veldomark::app
