// Small building blocks of panels and dialogs.
#pragma once

#include <QWidget>
#include <initializer_list>

#include "app/model/icon.h"
#include "app/model/translation.h"

class QLabel;
class QMenu;

namespace veldomark::app {

/// A label that never reads its text as HTML.
QLabel* MakeLabel(const QString& text = {});
/// A label that follows the language.
QLabel* MakeLabel(Msg text);
/// Follows the theme and the screen's scale.
QWidget* MakeIconView(Icon icon, int size);
/// Controls side by side, without margins. A null entry takes up the spare room.
QWidget* MakeRow(std::initializer_list<QWidget*> widgets, int spacing = 2);
/// A thin upright line between the controls of a row.
QWidget* MakeDivider();

/// Appends one of several choices that exclude each other.
void AddRadioItem(QMenu& menu, const QString& caption, bool chosen, std::function<void()> choose);

/// Gives a control a hint, which is also its name for screen readers, that follows the language.
void SetHint(QWidget* widget, Msg hint);
void FillWith(QWidget* widget, QPalette::ColorRole role);
QFont ScaledFont(QFont font, double factor, bool bold = false);

}  // namespace veldomark::app
