#include "app/ui/backstage/backstage_page.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "app/ui/theme.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {

BackstagePage::BackstagePage(Msg title, Msg description, QWidget* parent)
    : QWidget(parent), body_(new QVBoxLayout), buttons_(new QHBoxLayout) {
  QLabel* heading = MakeLabel(title);
  heading->setFont(ScaledFont(heading->font(), 1.6, true));
  QLabel* explanation = MakeLabel(description);
  explanation->setWordWrap(true);
  explanation->setForegroundRole(kDimTextRole);
  body_->setContentsMargins({});
  buttons_->setContentsMargins({});
  buttons_->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(28, 20, 28, 20);
  layout->setSpacing(10);
  layout->addWidget(heading);
  layout->addWidget(explanation);
  layout->addLayout(body_, 1);
  layout->addLayout(buttons_);
}

QPushButton* BackstagePage::AddButton(Msg caption, std::function<void()> run, std::function<bool()> enabled) {
  QPushButton* button = NewButton(caption, std::move(run), std::move(enabled));
  button->setMinimumWidth(120);
  buttons_->addWidget(button);
  return button;
}

QPushButton* BackstagePage::NewButton(Msg caption, std::function<void()> run, std::function<bool()> enabled) {
  auto* button = new QPushButton(this);
  OnRetranslate(button, [button, caption] { button->setText(caption.Text()); });
  connect(button, &QPushButton::clicked, this, [this, run = std::move(run)] {
    run();
    UpdateButtons();
  });
  rules_.emplace_back(button, std::move(enabled));
  return button;
}

void BackstagePage::UpdateButtons() {
  for (const auto& [button, enabled] : rules_) button->setEnabled(!enabled || enabled());
}

void BackstagePage::AddFormRow(QFormLayout& form, Msg label, QWidget* field) {
  QLabel* caption = MakeLabel(label);
  caption->setBuddy(field);
  form.addRow(caption, field);
}

void BackstagePage::showEvent(QShowEvent* event) {
  UpdateButtons();
  QWidget::showEvent(event);
}

}  // namespace veldomark::app
