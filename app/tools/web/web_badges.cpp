#include "app/tools/web/web_badges.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/model/translation.h"
#include "app/tools/web/web_services.h"
#include "app/ui/icon_table.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

constexpr int kIconSize = 16;
constexpr IconRow kIcons[] = {
    {"news", "news-subscribe", IconTint::kBlue},
    {"update-state", "update-none", IconTint::kBlue},
};

/// An icon and a short text, which hide together; the hint follows the language.
QLabel* AddBadge(QHBoxLayout& row, Icon icon, Msg hint) {
  auto* holder = new QWidget;
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->setSpacing(2);
  auto* picture = new QLabel;
  picture->setPixmap(LoadIcon(icon).pixmap(kIconSize));
  auto* text = new QLabel;
  QFont bold = text->font();
  bold.setBold(true);
  text->setFont(bold);
  layout->addWidget(picture);
  layout->addWidget(text);
  holder->setToolTip(hint.Text());
  QObject::connect(&Translator::Instance(), &Translator::LanguageChanged, holder,
                   [holder, hint] { holder->setToolTip(hint.Text()); });
  row.addWidget(holder);
  return text;
}

}  // namespace

WebBadges::WebBadges(TWebServices& services, bool connected, QWidget* parent) : QWidget(parent) {
  AddIcons(kIcons);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins({});
  row->setSpacing(0);
  news_ = AddBadge(*row, Icon("news"), Msg("Nouvelles actualités"));
  update_state_ = AddBadge(*row, Icon("update-state"), Msg("État des mises à jour"));
  ShowNewsCount(0);
  UpdateUpdateInfos(services.UpdState());
  update_state_->parentWidget()->setVisible(connected);
  connect(&services, &TWebServices::NewsSynced, this, &WebBadges::ShowNewsCount);
  connect(&services, &TWebServices::NewsRead, this, [this] { ShowNewsCount(0); });
  connect(&services, &TWebServices::UpdateStateChanged, this, &WebBadges::UpdateUpdateInfos);
}

void WebBadges::ShowNewsCount(int count) {
  news_->setText(QString::number(count));
  news_->parentWidget()->setVisible(count >= 1);
}

void WebBadges::UpdateUpdateInfos(int state) { update_state_->setText(TWebServices::UpdateStateText(state)); }

}  // namespace veldomark::app
