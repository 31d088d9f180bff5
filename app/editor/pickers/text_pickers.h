// The pickers of a text's size and font, of an object's style (a stamp, a note's icon, a list's kind, a check mark
// or the spacing of a text) and the editor of a list field's choices.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "app/ui/widgets/drop_down_picker.h"

class QDial;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QToolButton;

namespace veldomark::app {

class TextSizePicker : public DropDownPicker {
  Q_OBJECT

 public:
  explicit TextSizePicker(QWidget* parent = nullptr);
  double Size() const;
  void SetSize(double size);

 protected:
  void Retranslate() override;
  void AboutToDropDown() override;

 private:
  QLabel* label_;
  QDoubleSpinBox* size_;
  QDial* dial_;
};

class FontPicker : public DropDownPicker {
  Q_OBJECT

 public:
  static constexpr int kMostItemsShown = 10;

  explicit FontPicker(QWidget* parent = nullptr);
  /// The document's fonts, by name, each with its identifier.
  void SetFonts(const QStringList& names, const QStringList& identifiers);
  QString FontName() const;
  QString FontIdentifier() const;

 protected:
  void AboutToDropDown() override;

 private:
  QListWidget* names_;
};

class StylePicker : public DropDownPicker {
  Q_OBJECT

 public:
  /// The pages, in their order.
  enum class Page { kStamp, kNote, kChoice, kCheck, kText };
  /// The text page's values: character, word and line spacing, horizontal scale.
  using TextValues = std::array<double, 4>;

  explicit StylePicker(QWidget* parent = nullptr);

  /// The items of a page's list, translated; none for the text page.
  static QStringList Captions(Page page);

  void SetPage(Page page);
  Page CurrentPage() const;
  /// The chosen item of the page's list; -1 when none.
  int Item() const;
  void SetItem(int item);
  TextValues Values() const;
  void SetValues(const TextValues& values);
  /// The text page's values when the picker dropped down, so that only the changed ones are applied.
  const TextValues& ValuesBefore() const { return before_; }

 protected:
  void Retranslate() override;
  void AboutToDropDown() override;

 private:
  QListWidget* List(Page page) const;

  QStackedWidget* pages_;
  std::array<QListWidget*, 4> lists_{};
  std::array<QDoubleSpinBox*, 4> spins_{};
  std::array<QLabel*, 4> labels_{};
  QToolButton* defaults_;
  TextValues before_{0, 0, 0, 100};
};

class ChoiceListEditor : public DropDownPicker {
  Q_OBJECT

 public:
  explicit ChoiceListEditor(QWidget* parent = nullptr);

  void SetChoices(const QStringList& choices);
  QStringList Choices() const;
  /// The choices joined by ", ", an empty first one left out.
  QString GetListCommaText() const;
  /// Whether a document is open and, outside an insertion, whether the editor is on.
  void SetContext(bool document, bool insert_mode, bool editor_mode);

 protected:
  void Retranslate() override;

 private:
  void UpdateCommands();

  QLineEdit* edit_;
  QListWidget* list_;
  QToolButton* change_;
  QToolButton* add_;
  QToolButton* delete_;
  bool document_ = true;
  bool insert_mode_ = false;
  bool editor_mode_ = true;
};

}  // namespace veldomark::app
