/*
 * Builds two pages of the file menu, one on the product and one on the computer, and the action
 * that opens the first. Each page fills its list in Update, which the menu's refresh and a change
 * of language run again, so that addresses and system values are read anew. The product page keeps
 * rows_ in step with what it shows, and Reach turns an activated row into an address to open.
 */
#include "app/shell/file_menu/about_pages.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "app/model/commands/open_address.h"
#include "app/model/product.h"
#include "app/model/util/computer_info.h"
#include "app/model/workspace.h"
#include "app/ui/action_table.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/icons.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/widgets/detail_list.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

// AppAbout selects the product page by this same number, so the page and the action must go on
// sharing it.
constexpr int kProductOrder = 10;
constexpr int kSystemOrder = 20;
constexpr RibbonGroupId kHelpGroup{RibbonTab::kHelp, 90, Msg("Informations")};

/// The libraries that the program is built on, each with its web page.
struct Credit {
  const char* name;
  const char* address;
};
// Update drops entries without an address, so a library needs one to be listed.
constexpr Credit kCredits[] = {
    {"Qt", "https://www.qt.io"},
    {"Anti-Grain Geometry", "https://agg.sourceforge.net/antigrain.com/"},
    {"cairo", "https://www.cairographics.org"},
    {"FreeType", "https://freetype.org"},
    {"Fontconfig", "https://www.freedesktop.org/wiki/Software/fontconfig/"},
    {"HarfBuzz", "https://harfbuzz.github.io"},
    {"libjpeg-turbo", "https://libjpeg-turbo.org"},
    {"OpenJPEG", "https://www.openjpeg.org"},
    {"libpng", "http://www.libpng.org/pub/png/libpng.html"},
    {"LibTIFF", "https://libtiff.gitlab.io/libtiff/"},
    {"GIFLIB", "https://giflib.sourceforge.net"},
    {"Little CMS", "https://www.littlecms.com"},
    {"zlib", "https://zlib.net"},
    {"OpenSSL", "https://www.openssl.org"},
    {"libxml2", "https://gitlab.gnome.org/GNOME/libxml2"},
    {"CUPS", "https://openprinting.github.io/cups/"},
    {"Breeze", "https://invent.kde.org/frameworks/breeze-icons"},
};

/// The name, the version and whom to reach, when that has been set up.
class ProductPage : public BackstagePage {
 public:
  explicit ProductPage(const WindowParts& parts)
      : BackstagePage(Msg("A propos"), Msg("Double-cliquez un élément de la liste")),
        parts_(parts),
        list_(new DetailList) {
    auto* mark = new QLabel;
    mark->setPixmap(ProgramIcon().pixmap(96));
    QLabel* name = MakeLabel(QString(kProductName) + ' ' + kFileVersion);
    name->setFont(ScaledFont(name->font(), 1.8, true));
    Body().addWidget(MakeRow({mark, name, nullptr}, 16));
    list_->setFrameShape(QFrame::StyledPanel);
    Body().addWidget(list_, 1);
    connect(list_, &DetailList::RowActivated, this, [this](int row) { Reach(row); });
    OnRetranslate(this, [this] { Update(); });
  }

  // Builds the list's rows and rows_ in one pass. A row pushed to one needs its counterpart in the
  // other, since Reach looks up by row number alone. With just a support mail and a web site set,
  // row 0 is a heading, 1 the mail, 2 a heading, 3 the site, 4 a heading, and the credits start at
  // 5.
  void Update() {
    const AboutSettings& about = parts_.workspace.settings.Of<AboutSettings>();
    const std::array<QString, 1 + AboutSettings::kSocialPageCount> follow = about.FollowAddresses();
    rows_.clear();
    std::vector<DetailRow> shown;
    // Takes the entries by value, so that it can drop those without an address; a group left with
    // none adds no heading either. address_first puts the address in the caption and its
    // description in the detail. The credits turn that round to lead with the library's name.
    const auto add_group = [&](const QString& heading, std::vector<Entry> entries, bool address_first = true) {
      std::erase_if(entries, [](const Entry& entry) { return entry.address.isEmpty(); });
      if (entries.empty()) return;
      shown.push_back(DetailRow::Header(heading));
      // An empty place for the heading keeps both numberings equal.
      rows_.emplace_back();
      for (const Entry& entry : entries) {
        shown.push_back(address_first ? DetailRow{.caption = entry.address, .detail = entry.caption}
                                      : DetailRow{.caption = entry.caption, .detail = entry.address});
        rows_.push_back(entry);
      }
    };
    add_group(Tr("Contactez-nous"), {{Tr("Support technique :"), about.support_mail, true},
                                     {Tr("Détails de vente :"), about.sales_mail, true},
                                     {Tr("Informations générales :"), about.information_mail, true}});
    std::vector<Entry> pages{{Tr("Site web :"), follow[0]}};
    // Index 0 is the web site, so the social pages start at 1.
    for (int page = 1; page < std::ssize(follow); ++page) pages.push_back({Tr("Réseau social :"), follow[page]});
    add_group(Tr("Suivez-nous"), std::move(pages));
    std::vector<Entry> credits;
    for (const Credit& credit : kCredits) credits.push_back({credit.name, credit.address});
    add_group(Tr("Crédits"), std::move(credits), false);
    list_->SetRows(std::move(shown));
  }

 private:
  // What a row opens, whichever way round it is shown. mail stays false for web addresses; when
  // true, it makes Reach put "mailto:" in front.
  struct Entry {
    QString caption;
    QString address;
    bool mail = false;
  };

  void Reach(int row) {
    // The range is tested before the lookup, and a heading has no entry to open.
    if (row < 0 || row >= std::ssize(rows_) || !rows_[row]) return;
    const Entry& entry = *rows_[row];
    OpenAddress(parts_.workspace, entry.mail ? "mailto:" + entry.address : entry.address);
  }

  WindowParts parts_;
  DetailList* list_;
  std::vector<std::optional<Entry>> rows_;  ///< Beside the list's rows; none for a heading.
};

/// The computer that the program runs on, read each time the page is shown.
class SystemPage : public BackstagePage {
 public:
  SystemPage() : BackstagePage(Msg("Système"), Msg("Informations sur l'ordinateur")), list_(new DetailList) {
    list_->setFrameShape(QFrame::StyledPanel);
    Body().addWidget(list_, 1);
    OnRetranslate(this, [this] { Update(); });
  }

  // Reads everything afresh, because values such as the uptime, the network address or the screen
  // size can change while the program runs.
  void Update() {
    const ComputerInfo info = ComputerInfo::Read();
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    // A double, so that the division keeps its fraction and llround can round to the nearest:
    // 1600000 bytes come to about 1.53 and show as 2, and 8589934592 show as 8192.
    constexpr double kMegabyte = 1024.0 * 1024.0;
    // Marks an empty text as not available. The numbers below do not pass through it.
    const auto known = [](const QString& value) { return value.isEmpty() ? Tr("N/A") : value; };
    const std::pair<QString, QString> rows[] = {
        {Tr("Nom de l'ordinateur"), known(info.computer_name)},
        {Tr("Groupe de travail"), known(info.workgroup)},
        {Tr("Adresse réseau"), known(info.address)},
        {Tr("Utilisateur local"), known(info.user)},
        {Tr("Système d'exploitation"), known(info.system)},
        {Tr("Version build"), known(info.build)},
        {Tr("ID produit"), known(info.product_id)},
        {Tr("Processeur"), known(info.processor)},
        {Tr("Fréquence processeur"), Format("%d Mhz", info.processor_mhz)},
        {Tr("Mémoire physique totale"), Format("%d Mo", std::llround(info.physical_memory / kMegabyte))},
        {Tr("Mémoire virtuelle totale"), Format("%d Mo", std::llround(info.virtual_memory / kMegabyte))},
        {Tr("Résolution affichage"), Format("%d x %d", screen.width(), screen.height())},
        {Tr("Temps d'activité"), UptimeText(info.uptime_seconds)},
    };
    std::vector<DetailRow> shown;
    // The value goes into the caption and its title into the detail, as the product page does with
    // addresses.
    for (const auto& [title, value] : rows) shown.push_back({.caption = value, .detail = title});
    list_->SetRows(std::move(shown));
  }

 private:
  DetailList* list_;
};

}  // namespace

// The refresh functions hold plain pointers to the pages, so the pages must live as long as the
// menu can call them.
void RegisterAboutPages(const WindowParts& parts) {
  auto* product = new ProductPage(parts);
  parts.file_menu.Add({.section = FileMenuSection::kAbout,
                       .order = kProductOrder,
                       .caption = Msg("Torvanu"),
                       .widget = product,
                       .refresh = [product] { product->Update(); }});
  auto* system = new SystemPage;
  parts.file_menu.Add({.section = FileMenuSection::kAbout,
                       .order = kSystemOrder,
                       .caption = Msg("Système"),
                       .widget = system,
                       .refresh = [system] { system->Update(); }});
  parts.actions.Add({.id = "AppAbout",
                     .caption = Msg("A propos"),
                     .icon = Icon("information"),
                     .places = {{kHelpGroup}},
                     .run = [parts] {
                       // parts is copied into this function because it runs after the registration
                       // has returned.
                       parts.ribbon.SetCurrentTab(RibbonTab::kFile);
                       parts.file_menu.SelectPagerPage(FileMenuSection::kAbout, kProductOrder);
                     }});
}

}  // namespace veldomark::app
