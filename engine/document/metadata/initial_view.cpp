/*
 * Translates between the numbers of the view enumerations and the names that the catalog stores
 * for page mode, page layout and viewer preferences. In each table of names the position is the
 * number: writing indexes the table, and reading searches it with IndexOf and falls back to a
 * default for an unknown name. For viewer preferences, FindEntry first picks the row that gives
 * the key and the kind of value.
 */
#include "engine/document/metadata/initial_view.h"

#include <algorithm>
#include <optional>
#include <span>

#include "engine/document/document.h"

namespace veldomark {
namespace {

using Names = std::span<const std::string_view>;

// The order is that of TPDFPageMode, whose values are cast to and from these positions; moving a
// name would change what existing numbers mean.
constexpr std::string_view kPageModes[] = {"UseNone",    "UseOutlines", "UseThumbs",
                                           "FullScreen", "UseOC",       "UseAttachments"};
constexpr std::string_view kPageLayouts[] = {"SinglePage",     "OneColumn",   "TwoColumnLeft",
                                             "TwoColumnRight", "TwoPageLeft", "TwoPageRight"};
// Numbered apart from kPageModes, as full screen is left out: "UseOC" is 3 here and 4 there.
constexpr std::string_view kWindowedModes[] = {"UseNone", "UseOutlines", "UseThumbs", "UseOC"};
constexpr std::string_view kDirections[] = {"L2R", "R2L"};
constexpr std::string_view kBoxes[] = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};
constexpr std::string_view kScalings[] = {"None", "AppDefault"};
constexpr std::string_view kDuplexModes[] = {"Simplex", "DuplexFlipShortEdge", "DuplexFlipLongEdge"};

// Since an empty list fits both a Boolean and the number of copies, callers must test for
// kNumCopies before they look at the names.
struct PreferenceEntry {
  std::string_view key;
  Names names = {};  // Empty for a Boolean, and for the number of copies.
};

// In the order of ViewerPreference.
constexpr PreferenceEntry kPreferences[] = {
    {"HideToolbar"},
    {"HideMenubar"},
    {"HideWindowUI"},
    {"FitWindow"},
    {"CenterWindow"},
    {"DisplayDocTitle"},
    {"NonFullScreenPageMode", kWindowedModes},
    {"Direction", kDirections},
    {"ViewArea", kBoxes},
    {"ViewClip", kBoxes},
    {"PrintArea", kBoxes},
    {"PrintClip", kBoxes},
    {"PrintScaling", kScalings},
    {"Duplex", kDuplexModes},
    {"PickTrayByPDFSize"},
    {"NumCopies"},
};

const PreferenceEntry* FindEntry(ViewerPreference preference) {
  const int number = static_cast<int>(preference);
  // Preferences count from 1 and the table from 0: 1 is "HideToolbar" at index 0, 16 is
  // "NumCopies" at index 15, and 0 or 17 gives null.
  return number >= 1 && number <= std::ssize(kPreferences) ? &kPreferences[number - 1] : nullptr;
}

std::optional<int> IndexOf(Names names, std::string_view name) {
  const auto found = std::ranges::find(names, name);
  return found == names.end() ? std::nullopt : std::optional(static_cast<int>(found - names.begin()));
}

}  // namespace

TPDFPageMode GetPageMode(TPDFDocument& document) {
  // A missing or unknown mode reads as 0, "UseNone", which is also the default in PDF.
  return static_cast<TPDFPageMode>(IndexOf(kPageModes, document.RootDict().NameValue("PageMode")).value_or(0));
}

void SetPageMode(TPDFDocument& document, TPDFPageMode mode) {
  document.RootDict().AddName("PageMode", kPageModes[static_cast<int>(mode)]);
}

TPDFPageLayout GetPageLayout(TPDFDocument& document) {
  const std::optional<int> layout = IndexOf(kPageLayouts, document.RootDict().NameValue("PageLayout"));
  return layout ? static_cast<TPDFPageLayout>(*layout) : TPDFPageLayout::kNone;
}

void SetPageLayout(TPDFDocument& document, TPDFPageLayout layout) {
  // kNone has no name in the table, so it is handled before the table is indexed; it removes the
  // entry.
  if (layout == TPDFPageLayout::kNone) {
    document.RootDict().PurgeKey("PageLayout");
    return;
  }
  document.RootDict().AddName("PageLayout", kPageLayouts[static_cast<int>(layout)]);
  // The two layouts that came with PDF 1.5 stand last, which lets one comparison cover both.
  if (layout >= TPDFPageLayout::kTwoPageLeft) document.SetMinimumVersion("1.5");
}

int GetViewerPreference(TPDFDocument& document, ViewerPreference preference) {
  const PreferenceEntry* entry = FindEntry(preference);
  const auto* preferences = document.RootDict().Find<TPDFDictionary>("ViewerPreferences");
  // Zero is also what a false Boolean and the first name of a list give, so callers cannot tell an
  // absent entry from those.
  if (!entry || !preferences) return 0;
  if (preference == ViewerPreference::kNumCopies) return preferences->IntValue(entry->key);
  if (entry->names.empty()) return preferences->BoolValue(entry->key);
  return IndexOf(entry->names, preferences->NameValue(entry->key)).value_or(0);
}

bool SetViewerPreference(TPDFDocument& document, ViewerPreference preference, int value) {
  const PreferenceEntry* entry = FindEntry(preference);
  if (!entry) return false;
  const bool is_count = preference == ViewerPreference::kNumCopies;
  const int choices = entry->names.empty() ? 2 : static_cast<int>(entry->names.size());
  // Copies start at 1 and have no upper limit here. A Boolean takes 0 or 1, and a list its
  // positions: "ViewArea" has five boxes, so 4 is accepted and 5 refused.
  if (is_count ? value < 1 : value < 0 || value >= choices) return false;

  // Made only once the value has passed, so that a refused call leaves the catalog as it was.
  TPDFDictionary& preferences = *document.RootDict().EnsureDictionary("ViewerPreferences");
  if (is_count) {
    preferences.AddNumber(entry->key, value);
  } else if (entry->names.empty()) {
    preferences.AddBool(entry->key, value == 1);
  } else {
    preferences.AddName(entry->key, entry->names[value]);
  }
  return true;
}

}  // namespace veldomark
