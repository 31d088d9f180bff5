// The objects of a page as the interpreter finds them.
#include <cmath>

#include "engine/api/facade_state.h"
#include "engine/api/listing_checkpoints.h"
#include "engine/api/page_lister.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/text_line_listing.h"
#include "engine/core/inheritance.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/pages/form_ownership.h"
#include "engine/document/rendering/page_rendering.h"
#include "engine/render/renderer.h"

namespace veldomark {

namespace {

/// Lists the page; through only what changed since `previous` where that gives the same listing. Null when what
/// `previous` listed could not be taken over after all.
std::optional<PageObjectListing> ListPage(TPDFDocument& document, const TPDFDictionary* page,
                                          const PageObjectListing* previous) {
  PageObjectListing listing;
  try {
    // The lister fills `listing` by reference while the renderer walks the content. Both objects
    // live only inside the try block, so they are gone before a handler below resets or edits the
    // listing.
    PageLister lister(listing, previous, page ? PageResourcesDigest(*page) : std::nullopt);
    TPDFRenderer renderer(Fonts(document).Collection(), WithDocumentForm(document, {}));
    renderer.List(page, lister);
    // A takeover that fails makes the partly filled listing useless, so it is dropped here, before
    // any lines are built from its runs. The caller then lists again without `previous`.
    if (!lister.Finish()) return std::nullopt;
    ListTextLines(listing);
    // The renderer can stop early without throwing. What was listed up to then is kept, but a walk
    // that stopped short cannot vouch for what lies outside a changed area.
    if (!renderer.ErrorDesc().empty()) {
      listing.complete = false;
      listing.error = renderer.ErrorDesc();
      listing.changed_area.reset();
    }
  } catch (const std::bad_alloc&) {
    // This handler must come before the one for std::exception, from which std::bad_alloc derives.
    // Emptying the listing first gives its memory back before the message needs some.
    listing = {};
    listing.complete = false;
    listing.error = "Not enough memory to list the page's objects";
  } catch (const std::exception& failure) {
    // Objects found before the failure stay in the listing, without lines if the walk itself
    // threw. Dropping the checkpoints keeps a later listing from taking over the results of a
    // broken walk.
    listing.checkpoints.reset();
    listing.changed_area.reset();
    listing.complete = false;
    listing.error = failure.what();
  }
  return listing;
}

}  // namespace

PageObjectListing TZaltoPDF::GetPageObjectListing() {
  state_->ClearError();
  // The result is dereferenced unchecked, which relies on the lister finishing whenever there is
  // no earlier listing to take over from.
  return *ListPage(state_->Document(), state_->Pages().ThisPage(), nullptr);
}

PageObjectListing TZaltoPDF::GetPageObjectListing(const PageObjectListing& previous) {
  state_->ClearError();
  std::optional<PageObjectListing> listing = ListPage(state_->Document(), state_->Pages().ThisPage(), &previous);
  // A failed takeover costs a second walk, from the top, so the caller gets a listing either way.
  return listing ? *std::move(listing) : *ListPage(state_->Document(), state_->Pages().ThisPage(), nullptr);
}

bool TZaltoPDF::IsPageListingCurrent(const PageObjectListing& listing) {
  state_->ClearError();
  const ListingCheckpoints* listed = listing.checkpoints.get();
  const TPDFDictionary* page = state_->Pages().ThisPage();
  // These tests need no decoding of content, so they come first. A first stream that is not whole
  // rules out a match, because the bytes past its end were not listed and could not be compared.
  if (!listing.complete || listing.streams.empty() || !listing.streams.front().whole || !listed || !listed->content ||
      !listed->resources || !page)
    return false;
  std::vector<size_t> stream_starts;
  // The whole content is compared byte for byte. `stream_starts` is only there because the call
  // fills it.
  if (GetPageContentToString(stream_starts) != *listed->content) return false;
  const std::optional<ResourcesDigest> resources = PageResourcesDigest(*page);
  // Resources that give no digest count as changed, so the caller lists again rather than trusting
  // stale objects.
  return resources && *resources == *listed->resources;
}

std::vector<bool> TZaltoPDF::GetPageOwnedFormDrawings(int page_number, const PageObjectListing& listing) {
  state_->ClearError();
  const std::unordered_map<int, int> sole = listing.SoleDrawings();
  std::vector<FormDrawing> drawings;
  drawings.reserve(listing.forms.size());
  for (size_t i = 0; i < listing.forms.size(); ++i) {
    const ListedForm& form = listing.forms[i];
    // A parent is passed on only if it stands earlier in the list, so following parents always
    // moves towards the front and ends. SoleDrawings has an entry for each form's number, so `at`
    // finds one. It holds -2 for a form drawn twice or not gone through, which equals no index and
    // makes `sole` false.
    drawings.push_back({.object_number = form.object_number,
                        .parent = form.form < static_cast<int>(i) ? form.form : -1,
                        .sole = sole.at(form.object_number) == static_cast<int>(i)});
  }
  return Guarded([&] { return PageOwnedForms(state_->Document(), page_number, drawings); });
}

std::vector<std::pair<std::string, int>> TZaltoPDF::GetResourceFontObjects(int object_number) {
  state_->ClearError();
  return Guarded([&] {
    // The structure is handed over as a callback, so ChangeDocument is reached only if
    // ResourceFontObjects asks for it.
    return ResourceFontObjects(state_->Document(), object_number,
                               [&]() -> TPDFStructure& { return state_->ChangeDocument().Structure(); });
  });
}

namespace {

/// The resources that the content of form XObject `form_object` reads, or the current page's content for 0.
TPDFDictionary* ContentResources(const FacadeState& state, int form_object) {
  const auto* page = state.Pages().ThisPage();
  if (form_object != 0) {
    const auto* form = As<TPDFStream>(state.Document().Objects().FindObj(form_object));
    if (!form || form->Dictionary()->NameValue("Subtype") != "Form") return nullptr;
    // A form's own Resources replace the page's entirely. A form without them falls through to the
    // current page's, so the answer then depends on which page is selected.
    if (auto* own = form->Dictionary()->Find<TPDFDictionary>("Resources")) return own;
  }
  return page ? FindInheritedValue<TPDFDictionary>(page, "Resources") : nullptr;
}

}  // namespace

std::vector<std::string> TZaltoPDF::GetContentFontNames(int form_object) {
  state_->ClearError();
  return Guarded([&] {
    std::vector<std::string> names;
    const TPDFDictionary* resources = ContentResources(*state_, form_object);
    if (const auto* fonts = resources ? resources->Find<TPDFDictionary>("Font") : nullptr) {
      // The keys are copied into strings, so the list stays valid when the dictionary changes
      // later. Without resources or a Font dictionary it is empty.
      for (const TPDFEntry& entry : fonts->Entries()) names.emplace_back(entry.key);
    }
    return names;
  });
}

int TZaltoPDF::RemoveContentFontName(int form_object, std::string_view name) {
  state_->ClearError();
  return Guarded([&] {
    TPDFDictionary* resources = ContentResources(*state_, form_object);
    auto* fonts = resources ? resources->Find<TPDFDictionary>("Font") : nullptr;
    // Leaving here, ahead of ChangeDocument, keeps a call that has nothing to remove from counting
    // as a change.
    if (!fonts || !fonts->Has(name)) return 0;
    state_->ChangeDocument();
    // The dictionary may be one that other content reads too, such as Resources inherited by
    // several pages; the name is then gone for all of them.
    fonts->PurgeKey(name);
    // An emptied Font dictionary is dropped only when it is held directly. One that is an object
    // of its own may be referred to from elsewhere and stays, though empty. `fonts` must not be
    // used after this.
    if (fonts->Count() == 0 && !fonts->IsIndirect() && !resources->FindRef("Font")) resources->PurgeKey("Font");
    return 1;
  });
}

namespace {

/// Where a form's content would read an entry that another content's resources hold, by which name, and what must
/// go into the form's resources for it; none of that when the form reads it already or cannot be given it.
struct FormShare {
  // Empty when the form cannot be given the entry.
  std::string name;
  /// The form's own resources that the entry must enter, under `name`; null when they hold it already.
  TPDFDictionary* resources = nullptr;
  // Still held by the source's resources, so it has to be copied before it enters the form's.
  TPDFObject* value = nullptr;
};

// Only plans and changes nothing, so that asking for the name and sharing the entry come to the
// same answer. The result is an empty name for failure, a name alone when the form can read the
// entry already, or a name with the dictionary and value still to be joined.
FormShare PlanFormShare(TPDFDocument& document, const TPDFDictionary* page, int form_object, int source_object,
                        std::string_view category, std::string_view name) {
  auto& objects = document.Objects();
  const auto form_of = [&](int object) -> TPDFStream* {
    auto* form = As<TPDFStream>(objects.FindObj(object));
    return form && form->Dictionary()->NameValue("Subtype") == "Form" ? form : nullptr;
  };
  TPDFStream* form = form_of(form_object);
  if (!form) return {};
  const auto* page_resources = page ? FindInheritedValue<TPDFDictionary>(page, "Resources") : nullptr;
  const TPDFDictionary* source_resources = page_resources;
  if (source_object != 0) {
    const TPDFStream* source = form_of(source_object);
    if (!source) return {};
    if (const auto* own = source->Dictionary()->Find<TPDFDictionary>("Resources")) source_resources = own;
  }
  const auto* entries = source_resources ? source_resources->Find<TPDFDictionary>(category) : nullptr;
  TPDFObject* value = entries ? entries->FindRaw(name) : nullptr;
  if (!value) return {};
  auto* resources = form->Dictionary()->Find<TPDFDictionary>("Resources");
  // Such a form reads the page's resources, so it sees the entry only if that is where the entry
  // was found. Giving it a dictionary of its own would hide the page's from it, so any other
  // source fails.
  if (!resources) return {source_resources == page_resources ? std::string(name) : std::string()};
  if (resources == source_resources) return {std::string(name)};
  const auto* held = resources->Find<TPDFDictionary>(category);
  const auto same = [&](std::string_view key) {
    const TPDFObject* existing = held ? held->FindRaw(key) : nullptr;
    // Values are compared as they are written out, so two separate but equal entries count as the
    // same and no duplicate is added.
    return existing && existing->Output() == value->Output();
  };
  // A name that the form's resources already give to something else keeps meaning that.
  std::string chosen(name);
  // The search stops at a free name or at one that already holds an equal value. If F1 and F1_1
  // mean other things, F1_2 is tried next. With no dictionary for the category the first name is
  // taken at once.
  for (int suffix = 1; held && held->Has(chosen) && !same(chosen); ++suffix) {
    chosen = std::string(name) + "_" + std::to_string(suffix);
  }
  if (same(chosen)) return {std::move(chosen)};
  return {std::move(chosen), resources, value};
}

}  // namespace

std::string TZaltoPDF::ShareResourceWithForm(int form_object, int source_object, std::string_view category,
                                             std::string_view name) {
  state_->ClearError();
  return Guarded([&]() -> std::string {
    FormShare share =
        PlanFormShare(state_->Document(), state_->Pages().ThisPage(), form_object, source_object, category, name);
    if (share.resources) {
      // The plan's pointers are used after this call, so it must leave the document's objects
      // where they are.
      state_->ChangeDocument();
      // The copy is made by the owner of the form's resources, and the source keeps its own value.
      // The category's dictionary is created if the form has none.
      share.resources->EnsureDictionary(category)->Add(share.name, share.resources->Owner().Copy(share.value));
    }
    return std::move(share.name);
  });
}

std::string TZaltoPDF::FormResourceName(int form_object, int source_object, std::string_view category,
                                        std::string_view name) {
  state_->ClearError();
  return Guarded([&] {
    // Gives the name that ShareResourceWithForm would return for the document as it is now; a
    // change to the form's resources in between can alter it.
    return PlanFormShare(state_->Document(), state_->Pages().ThisPage(), form_object, source_object, category, name)
        .name;
  });
}

int TZaltoPDF::SetFormBoundingBox(int object_number, double left, double bottom, double right, double top) {
  state_->ClearError();
  const Rect box = Rect{left, bottom, right, top}.Normalized();
  // One sum tests all four numbers, since an infinity or NaN in any of them leaves it non-finite.
  // Corners may come in either order: left 100 and right 20 become 20 to 100. A box without area
  // is refused.
  if (!std::isfinite(left + bottom + right + top) || box.IsEmpty()) return 0;
  return Guarded([&] {
    auto* form = As<TPDFStream>(state_->Document().Objects().FindObj(object_number));
    if (!form || form->Dictionary()->NameValue("Subtype") != "Form") return 0;
    // Comes after the last check, so a refused call leaves the document alone.
    state_->ChangeDocument();
    form->Dictionary()->AddRect("BBox", box);
    return 1;
  });
}

}  // namespace veldomark
