// Binds the texts and images that the engine reads from a page to the operators of its content, or of the forms it
// draws, that place them, by the show or the image drawing that the engine says made each: which makes them editable.
#pragma once

#include <vector>

namespace veldomark {
struct PageObjectListing;
}

namespace veldomark::app {

struct PageObject;

/// Binds the page's own texts and images, already read and not yet bound, by the engine's listing of the page. A
/// text binds to the run whose show drew its first glyph, or to the run before it in its text object that a show
/// going on from it continues: to that run's last positioning operator, or to its show when none placed it. An image
/// binds to the "cm" in force at its drawing, or at the "Do" of a form that draws it alone. Each operator binds one
/// object, the one drawn first. Each keeps the bytes of its operator (`content_bytes`).
void BindToListing(std::vector<PageObject>& objects, const PageObjectListing& listing);

/// Binds, as BindToListing does, what the page's own content does not place to the operators of the form XObjects
/// that the page draws, in the form's stream (`stream_object`). Whether a form is the page's alone to edit is judged
/// apart (`KeepPrivateForms`).
void BindToFormListing(std::vector<PageObject>& objects, const PageObjectListing& listing);

}  // namespace veldomark::app
