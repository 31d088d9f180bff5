// The cell editors of the inspector's value column.
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "app/editor/inspector_cells.h"
#include "app/editor/object_inspector.h"

namespace veldomark::app {
namespace {

using R = InspectorRow;

// Entries beyond the end of `checked` start unticked, so an empty vector gives a list with nothing
// ticked.
QListWidget* CheckList(const QStringList& items, const std::vector<bool>& checked, QWidget* parent) {
  auto* list = new QListWidget(parent);
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new QListWidgetItem(items[i], list);
    // Leaving out the selectable flag lets an entry be ticked but not highlighted.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(i < std::ssize(checked) && checked[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
  }
  // Reserves 18 pixels an entry plus 6 for the frame, so three entries ask for at least 60.
  list->setMinimumHeight(18 * static_cast<int>(items.size()) + 6);
  return list;
}

std::vector<bool> CheckedOf(const QListWidget& list) {
  std::vector<bool> checked;
  for (int i = 0; i < list.count(); ++i) checked.push_back(list.item(i)->checkState() == Qt::Checked);
  return checked;
}

}  // namespace

// EditorOf picks the kind of widget and this method only builds and limits it; setEditorData fills
// in the value later. A null result means that no editor opens inside the cell.
QWidget* InspectorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                         const QModelIndex& index) const {
  const auto& shown = inspector_.Shown();
  if (!shown) return nullptr;
  const auto row = InspectorRow(index.row());
  const InspectorRowSpec& spec = RowSpec(row);
  ObjectProperties p = shown->values;
  switch (EditorOf(row, *shown)) {
    case CellEditor::kFloat: {
      auto* spin = new QDoubleSpinBox(parent);
      // The decimals come before the range because QDoubleSpinBox rounds its limits to the
      // decimals in force, 2 by default.
      spin->setDecimals(kInspectorDecimals);
      spin->setSingleStep(0.01);
      spin->setRange(spec.minimum, spec.maximum);
      return spin;
    }
    case CellEditor::kInteger: {
      auto* spin = new QSpinBox(parent);
      spin->setRange(int(spec.minimum), int(spec.maximum));
      return spin;
    }
    case CellEditor::kPage:
    case CellEditor::kList: {
      auto* combo = new QComboBox(parent);
      combo->addItems(RowItems(row, *shown));
      return combo;
    }
    case CellEditor::kText: {
      auto* edit = new QLineEdit(parent);
      edit->setFrame(false);
      if (row == R::kImage) {
        // The file is typed, or chosen through the button, which ends the edit with it.
        QAction* browse = edit->addAction(QIcon::fromTheme("document-open"), QLineEdit::TrailingPosition);
        browse->setObjectName("EditImageFileBrowse");
        // commitData and closeEditor are non-const signals, while createEditor is const.
        auto* self = const_cast<InspectorDelegate*>(this);
        // `edit` is the context object, so the connection ends with the line edit and the lambda
        // can't run on a destroyed one.
        QObject::connect(browse, &QAction::triggered, edit, [self, edit, inspector = &inspector_] {
          const std::optional<QString> file = inspector->ChooseImage(edit->text());
          if (!file) return;
          edit->setText(*file);
          // The commit must precede the close, since closing lets the view dispose of the editor
          // that still holds the chosen file.
          emit self->commitData(edit);
          emit self->closeEditor(edit);
        });
      }
      return edit;
    }
    case CellEditor::kChecks:
      // The ticks are left empty here and set in setEditorData, from the record's flags or its
      // list text.
      return CheckList(RowItems(row, *shown), {}, parent);
    case CellEditor::kContent:
      switch (ContentModeOf(*shown)) {
        case ContentMode::kValueList:
        case ContentMode::kEditableList: {
          auto* combo = new QComboBox(parent);
          combo->addItems(p.choices);
          // Both modes share the combo box; only the editable list also accepts a text that is not
          // among the choices.
          combo->setEditable(ContentModeOf(*shown) == ContentMode::kEditableList);
          return combo;
        }
        case ContentMode::kChecks:
          return CheckList(p.choices, {}, parent);
        case ContentMode::kMemo: {
          auto* memo = new QPlainTextEdit(parent);
          memo->setFrameShape(QFrame::NoFrame);
          return memo;
        }
        case ContentMode::kLine: {
          auto* edit = new QLineEdit(parent);
          edit->setFrame(false);
          // No limit is 0 in the record; the line edit's own "no limit" is its default.
          if (p.max_length > 0) edit->setMaxLength(p.max_length);
          if (p.text_flags.password) edit->setEchoMode(QLineEdit::Password);
          return edit;
        }
      }
      return nullptr;
    case CellEditor::kColor:
    case CellEditor::kPicker:
      // Chosen in a dialog or a drop-down of its own, once the grid has finished starting the edit.
      QMetaObject::invokeMethod(
          &inspector_,
          [inspector = &inspector_, row, color = EditorOf(row, *shown) == CellEditor::kColor] {
            if (color)
              inspector->EditColor(row);
            else
              inspector->EditWithPicker(row);
          },
          Qt::QueuedConnection);
      // The queued call belongs to the inspector, so it is dropped if the inspector is destroyed
      // before the event loop reaches it.
      return nullptr;
    case CellEditor::kNone:
      return nullptr;
  }
  return nullptr;
}

// The widget's class selects the branch, not the row, so this must stay in step with createEditor.
// The results of FloatOf, IntegerOf and TextOf are dereferenced unchecked: a row given a spin box
// or a text editor must have a value of that type.
void InspectorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const auto& shown = inspector_.Shown();
  if (!shown) return;
  const auto row = InspectorRow(index.row());
  ObjectProperties p = shown->values;
  if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
    spin->setValue(*FloatOf(row, p));
  } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
    spin->setValue(*IntegerOf(row, p));
  } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // The entry is found by the text that the cell shows. If no entry matches, a fixed list keeps
    // its current index, while an editable one takes the record's text as it is.
    const int at = combo->findText(inspector_.CellText(row));
    if (combo->isEditable())
      combo->setEditText(*TextOf(row, p));
    else if (at >= 0)
      combo->setCurrentIndex(at);
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    edit->setText(*TextOf(row, p));
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
    QString text = *TextOf(row, p);
    // The record separates lines with CR, which becomes LF for the editor; setModelData turns it
    // back.
    memo->setPlainText(text.replace('\r', '\n'));
  } else if (auto* list = qobject_cast<QListWidget*>(editor)) {
    // Rows backed by separate flags match them to the entries by position; an empty result means
    // that the row keeps its ticks as one list text.
    if (const std::vector<bool*> checks = ChecksOf(row, p); !checks.empty()) {
      for (int i = 0; i < list->count() && i < std::ssize(checks); ++i)
        list->item(i)->setCheckState(*checks[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    } else {
      // An entry is ticked when its whole text is in the stored list, case included, so two
      // entries with the same text are ticked together.
      const QStringList on = SplitListText(*TextOf(row, p));
      for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(on.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }
  }
}

// Reads the widget back into a copy of the shown values, through the pointers that FloatOf,
// IntegerOf, TextOf and ChecksOf give into that copy. The model argument is not used: the
// inspector's Commit receives the result instead.
void InspectorDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/, const QModelIndex& index) const {
  const auto& shown = inspector_.Shown();
  if (!shown) return;
  const auto row = InspectorRow(index.row());
  ObjectProperties p = shown->values;
  if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
    *FloatOf(row, p) = spin->value();
  } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
    *IntegerOf(row, p) = spin->value();
  } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // The page, angle and style rows come before the general cases because their entries need a
    // conversion of their own. For the page, it is the entry's text that holds the number, not its
    // position.
    if (row == R::kPage) {
      p.page = combo->currentText().toInt();
    } else if (row == R::kAngle) {
      // The entries are quarter turns in order, so index 2 gives 180 degrees.
      p.angle = 90.0 * combo->currentIndex();
    } else if (row == R::kStyle) {
      // The entries must keep the order of PaintStyle, as the index is cast to it directly.
      p.paint = PaintStyle(combo->currentIndex());
    } else if (int* number = IntegerOf(row, p)) {
      *number = combo->currentIndex();
    } else if (QString* text = TextOf(row, p)) {
      *text = combo->currentText();
    }
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    *TextOf(row, p) = edit->text();
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
    // Line ends are stored as CR.
    *TextOf(row, p) = memo->toPlainText().replace('\n', '\r');
  } else if (auto* list = qobject_cast<QListWidget*>(editor)) {
    const std::vector<bool> checked = CheckedOf(*list);
    if (const std::vector<bool*> checks = ChecksOf(row, p); !checks.empty()) {
      // Stops at the shorter of the two, so a list and a set of flags of different lengths can't
      // overrun.
      for (std::size_t i = 0; i < checks.size() && i < checked.size(); ++i) *checks[i] = checked[i];
      // Without several lines, the content holds no line ends.
      if (row == R::kTextOptions && !p.text_flags.multiline) {
        // The line ends are removed, not replaced by spaces: "A\rB" becomes "AB". The default
        // content follows the same rule.
        p.content.remove('\r');
        p.default_content.remove('\r');
      }
    } else {
      // Gathered in the order of the list, so the stored text doesn't depend on the order of
      // ticking.
      QStringList on;
      for (int i = 0; i < list->count(); ++i)
        if (checked[static_cast<std::size_t>(i)]) on << list->item(i)->text();
      *TextOf(row, p) = JoinListText(on);
    }
  }
  // The whole record goes along with the row, because an edit can change more than its own cell,
  // as the text options do with the content.
  inspector_.Commit(row, p);
}

}  // namespace veldomark::app
