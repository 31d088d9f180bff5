// Form XObjects that one page alone draws: their content is the page's own to edit, written to their own stream.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "engine/api/page_object_listing.h"

namespace veldomark {
class TZaltoPDF;
}  // namespace veldomark

namespace veldomark::app {

struct PageObject;

/// The drawing in `listing` (into its `forms`) of each form XObject that the page draws, by its stream's object
/// number; kNoDrawing for one that it draws more than once, or whose content the listing did not go through.
inline constexpr int kNoDrawing = PageObjectListing::kNoDrawing;
std::unordered_map<int, int> SoleDrawings(const PageObjectListing& listing);

/// Leaves unbound, with the reason, the objects of `objects` bound to the content of a form XObject that is not the
/// page's alone to edit: one that the page `page_number` (from 1) draws more than once, or that anything else in the
/// document refers to, or to the resources that name it (another page, form or annotation, a second name), or whose
/// drawing lies in such a form. The page's resources are its own or, where it has none, its nearest ancestor's in the
/// page tree, which are shared when another page inherits them too. Reads every object of the document once, when
/// some object is bound to a form.
void KeepPrivateForms(TZaltoPDF& engine, int page_number, const PageObjectListing& listing,
                      std::vector<PageObject>& objects);

/// The content of the form XObject `stream_object`, under the form's /Matrix and the matrix in force where the page
/// draws it, so that its nodes are in page space; stored to the form's stream. Nothing when the listing does not hold
/// the form's content once, or held another length of it than the stream has now.
std::optional<ContentTree> LoadFormContent(TZaltoPDF& engine, const PageObjectListing& listing, int stream_object);

/// The fonts of the form XObject `stream_object`'s own resources, by the name that they stand for (`ResourceKey`),
/// to the font's object number; empty when the form has no resources of its own.
std::unordered_map<std::string, int> FormFontObjects(TZaltoPDF& engine, int stream_object);

/// A name as a content or a dictionary writes it, its slash left out and its "#" escapes read: what it stands for.
std::string ResourceKey(std::string_view written);

}  // namespace veldomark::app
