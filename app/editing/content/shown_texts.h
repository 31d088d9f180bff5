// Texts that a form field's or an annotation's appearance draws. Editing the appearance alone would make the file
// contradict itself, so typing into such a text sets what it shows (a text field's or a combo box's value, a push
// button's caption, a free text's contents) and the engine draws the appearance again; moving it moves the widget or
// the annotation, its appearance kept.
#pragma once

#include <QString>
#include <vector>

#include "app/editing/content/content_store.h"
#include "platform/system/geometry.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

struct PageObject;

/// Gives each text that no content operator places, and that lies within a field's widget or an annotation, the
/// owner that draws it (`PageObject::shown`); an owner's texts on one baseline become one line, those joined being
/// removed from `objects`. A text becomes editable when it is the whole shown value of a one-line text field, a combo
/// box or a push button's caption, which a new text can replace, or a line of a free text's contents (all that an
/// appearance without contents draws), which a new text replaces in place; otherwise its refusal says why not.
void BindShownTexts(TZaltoPDF& engine, std::vector<PageObject>& objects);

/// Sets the value or caption that `object` shows to `text`, and draws its owner's appearance again.
ContentEditOutcome RetypeShownText(TZaltoPDF& engine, const PageObject& object, const QString& text);

/// Moves the owner of `object` by the translation of `shift` (page points), its appearance kept, and the object's
/// corners with it.
ContentEditOutcome MoveShownText(TZaltoPDF& engine, PageObject& object, const Matrix& shift);

}  // namespace veldomark::app
