// The frame of a file-menu page: a title, a line that says what to do, the page's controls and its buttons.
#pragma once

#include <QWidget>
#include <functional>

#include "app/model/translation.h"

class QBoxLayout;
class QFormLayout;
class QPushButton;

namespace veldomark::app {

class BackstagePage : public QWidget {
 public:
  BackstagePage(Msg title, Msg description, QWidget* parent = nullptr);

  /// Where the page's controls go, between the description and the buttons.
  QBoxLayout& Body() const { return *body_; }
  /// A button at the foot of the page, in the order they are added. `enabled` is asked again by UpdateButtons.
  QPushButton* AddButton(Msg caption, std::function<void()> run, std::function<bool()> enabled = {});
  /// The same button, for the caller to place.
  QPushButton* NewButton(Msg caption, std::function<void()> run, std::function<bool()> enabled = {});
  /// Asks each button's rule.
  void UpdateButtons();

  /// A row of a form whose label follows the language and whose access key leads to the field.
  static void AddFormRow(QFormLayout& form, Msg label, QWidget* field);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QBoxLayout* body_;
  QBoxLayout* buttons_;
  std::vector<std::pair<QPushButton*, std::function<bool()>>> rules_;
};

}  // namespace veldomark::app
