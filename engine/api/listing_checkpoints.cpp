#include "engine/api/listing_checkpoints.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/inheritance.h"
#include "engine/core/objects.h"
#include "engine/core/visited_set.h"
#include "platform/crypto/digest.h"

namespace veldomark {
namespace {

/// Adds an object to the digest, and then what its references lead to that the digest does not have yet. False when
/// the references go deeper than a walk may follow.
bool AddToDigest(TPDFObject* object, Hasher& hasher, VisitedSet& visited) {
  const auto add = [&](std::string_view bytes) {
    hasher.Update(std::to_string(bytes.size())).Update(":").Update(bytes);
  };
  TPDFObject* container = object;
  if (const auto* stream = As<TPDFStream>(object)) {
    container = stream->Dictionary();
    add(container->Output());
    add(stream->Stream());
  } else {
    add(object->Output());
  }
  bool whole = true;
  ForEachReference(container, [&](TPDFIndRef& reference) {
    TPDFObject* target = Resolve(&reference);
    if (!whole || !target || visited.Contains(target)) return;
    const auto level = visited.EnterOnce(target);
    whole = level && AddToDigest(target, hasher, visited);
  });
  return whole;
}

}  // namespace

namespace {

/// The digest of one object and all that it leads to, on its own: what it shares with others counts in each.
std::optional<std::string> DigestOf(TPDFObject* object) {
  Hasher hasher(DigestAlgorithm::kSHA256);
  VisitedSet visited;
  if (object && !AddToDigest(object, hasher, visited)) return std::nullopt;
  return hasher.Final();
}

/// Digests each entry of a dictionary of resources; false when one goes too deep.
bool DigestEntries(const TPDFDictionary* entries, std::map<std::string, ResourcesDigest::Entry>& digests) {
  if (!entries) return true;
  for (const TPDFEntry& entry : entries->Entries()) {
    TPDFObject* value = Resolve(entry.value);
    std::optional<std::string> digest = DigestOf(value);
    if (!digest) return false;
    // The listing says which object a font, image or form is: another of the same bytes is another one.
    if (value && value->IsIndirect()) digest->append(std::to_string(value->Id().number));
    const auto* stream = As<TPDFStream>(value);
    const std::string_view subtype = stream ? stream->Dictionary()->NameValue("Subtype") : std::string_view();
    digests[std::string(entry.key)] = {*std::move(digest), subtype == "Image" || subtype == "Form"};
  }
  return true;
}

}  // namespace

std::optional<ResourcesDigest> PageResourcesDigest(const TPDFDictionary& page) try {
  ResourcesDigest digest;
  Hasher rest(DigestAlgorithm::kSHA256);
  const auto add_rest = [&](std::string_view key, TPDFObject* value) {
    std::optional<std::string> part = DigestOf(Resolve(value));
    rest.Update(std::to_string(key.size())).Update(":").Update(key).Update(part.value_or(""));
    return part.has_value();
  };
  // The boxes bound the work that painting costs, which may end a long page.
  for (const std::string_view key : {"MediaBox", "CropBox"}) {
    if (!add_rest(key, FindInheritedValue(&page, key))) return std::nullopt;
  }
  if (const auto* resources = FindInheritedValue<TPDFDictionary>(&page, "Resources")) {
    for (const TPDFEntry& entry : resources->Entries()) {
      const bool whole = entry.key == "Font"      ? DigestEntries(Resolve<TPDFDictionary>(entry.value), digest.fonts)
                         : entry.key == "XObject" ? DigestEntries(Resolve<TPDFDictionary>(entry.value), digest.xobjects)
                                                  : add_rest(entry.key, entry.value);
      if (!whole) return std::nullopt;
    }
  }
  digest.rest = rest.Final();
  return digest;
} catch (const std::runtime_error&) {
  return std::nullopt;  // Without the digests, every listing goes through the whole page.
}

namespace {

using Entries = std::map<std::string, ResourcesDigest::Entry>;

/// The names that two sets of entries do not give the same.
std::set<std::string, std::less<>> Differing(const Entries& before, const Entries& now) {
  std::set<std::string, std::less<>> names;
  for (const auto& [name, entry] : before) {
    const auto other = now.find(name);
    if (other == now.end() || other->second != entry) names.insert(name);
  }
  for (const auto& [name, entry] : now) {
    if (!before.contains(name)) names.insert(name);
  }
  return names;
}

/// One past the last item that `uses`; 0 for none.
template <typename Items, typename Uses>
size_t PastLast(const Items& items, Uses uses) {
  for (size_t i = items.size(); i > 0; --i) {
    if (uses(items[i - 1])) return i;
  }
  return 0;
}

/// The first item that `uses`; the count of items for none.
template <typename Items, typename Uses>
size_t First(const Items& items, Uses uses) {
  return static_cast<size_t>(std::ranges::find_if(items, uses) - items.begin());
}

/// The names of the fonts and XObjects that two digests do not give the same.
struct ChangedNames {
  std::set<std::string, std::less<>> fonts;
  std::set<std::string, std::less<>> xobjects;
};

/// Nullopt when the rest is not the same, or an XObject is one that a listing does not list.
std::optional<ChangedNames> ChangedBetween(const ResourcesDigest& before, const ResourcesDigest& now) {
  if (before.rest != now.rest) return std::nullopt;
  ChangedNames changed{Differing(before.fonts, now.fonts), Differing(before.xobjects, now.xobjects)};
  for (const std::string& name : changed.xobjects) {
    // A Do of what the listing did not list leaves no trace in it to go by.
    const auto old_entry = before.xobjects.find(name), new_entry = now.xobjects.find(name);
    if (old_entry == before.xobjects.end() || !old_entry->second.listed ||
        (new_entry != now.xobjects.end() && !new_entry->second.listed))
      return std::nullopt;
  }
  return changed;
}

/// The counts at the first or one past the last (as `find` gives) text, image and form that use a changed name.
template <typename Find>
ListingCounts CountsOfUse(const PageObjectListing& previous, const ChangedNames& changed, Find find) {
  ListingCounts counts;
  counts.texts = find(previous.texts, [&](const ListedText& text) {
    return text.font >= 0 && changed.fonts.contains(previous.fonts.at(static_cast<size_t>(text.font)).resource_name);
  });
  counts.images =
      find(previous.images, [&](const ListedImage& image) { return changed.xobjects.contains(image.name); });
  counts.forms = find(previous.forms, [&](const ListedForm& form) { return changed.xobjects.contains(form.name); });
  return counts;
}

}  // namespace

std::optional<ListingCounts> FirstUsable(const PageObjectListing& previous, const ResourcesDigest& before,
                                         const ResourcesDigest& now) {
  const std::optional<ChangedNames> changed = ChangedBetween(before, now);
  if (!changed) return std::nullopt;
  return CountsOfUse(previous, *changed, [](const auto& items, auto uses) { return PastLast(items, uses); });
}

std::optional<ListingCounts> FirstUsing(const PageObjectListing& previous, const ResourcesDigest& before,
                                        const ResourcesDigest& now) {
  const std::optional<ChangedNames> changed = ChangedBetween(before, now);
  if (!changed) return std::nullopt;
  return CountsOfUse(previous, *changed, [](const auto& items, auto uses) { return First(items, uses); });
}

ChangedStretch ChangedStretch::Between(std::string_view old_content, std::string_view new_content) {
  const size_t shorter = std::min(old_content.size(), new_content.size());
  const size_t start = static_cast<size_t>(std::ranges::mismatch(old_content, new_content).in1 - old_content.begin());
  const auto old_tail = old_content.substr(start), new_tail = new_content.substr(start);
  const size_t same_end =
      std::min(static_cast<size_t>(
                   std::ranges::mismatch(old_tail.rbegin(), old_tail.rend(), new_tail.rbegin(), new_tail.rend()).in1 -
                   old_tail.rbegin()),
               shorter - start);
  return {.start = start, .old_end = old_content.size() - same_end, .new_end = new_content.size() - same_end};
}

std::optional<OperatorBytes> ChangedStretch::Moved(const OperatorBytes& old_bytes) const {
  // The byte after an operator ends its last token: it must be the same too.
  if (old_bytes.Empty() || (old_bytes.content == 0 && old_bytes.end < start)) return old_bytes;
  if (old_bytes.content != 0 || old_bytes.start < old_end) return std::nullopt;
  OperatorBytes moved = old_bytes;
  moved.start = static_cast<size_t>(static_cast<std::ptrdiff_t>(moved.start) + Shift());
  moved.end = static_cast<size_t>(static_cast<std::ptrdiff_t>(moved.end) + Shift());
  return moved;
}

bool ChangedStretch::Outside(const OperatorBytes& new_bytes) const {
  return new_bytes.Empty() || (new_bytes.content == 0 && (new_bytes.end < start || new_bytes.start >= new_end));
}

namespace {

bool MoveMarks(StateMarks& marks, const ChangedStretch& stretch) {
  for (OperatorBytes* mark : {&marks.fill_color, &marks.fill_space, &marks.stroke_color, &marks.stroke_space,
                              &marks.font, &marks.ctm, &marks.clip}) {
    const std::optional<OperatorBytes> moved = stretch.Moved(*mark);
    if (!moved) return false;
    *mark = *moved;
  }
  return true;
}

}  // namespace

ListedStateKey ListedStateKey::Of(const TPDFGraphicsState& state) {
  return {.ctm = state.ctm,
          .marks = state.marks,
          .fill = state.fill.color,
          .stroke = state.stroke.color,
          .fill_alpha = state.fill.alpha,
          .stroke_alpha = state.stroke.alpha,
          .line = state.line,
          .blend_mode = state.blend_mode,
          .soft_mask = state.soft_mask};
}

std::optional<CheckpointState> MovedState(const CheckpointState& state, const ChangedStretch& stretch) {
  CheckpointState moved = state;
  if (!MoveMarks(moved.drawn.marks, stretch) || (moved.last_state && !MoveMarks(moved.last_state->marks, stretch)))
    return std::nullopt;
  return moved;
}

}  // namespace veldomark
