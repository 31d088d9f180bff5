#include "engine/api/listing_checkpoints.h"

#include <algorithm>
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

std::string PageResourcesDigest(const TPDFDictionary& page) try {
  Hasher hasher(DigestAlgorithm::kSHA256);
  VisitedSet visited;
  // The boxes bound the work that painting costs, which may end a long page.
  for (const std::string_view key : {"Resources", "MediaBox", "CropBox"}) {
    hasher.Update(key);
    TPDFObject* value = FindInheritedValue(&page, key);
    if (value && !AddToDigest(Resolve(value), hasher, visited)) return {};
  }
  return hasher.Final();
} catch (const std::runtime_error&) {
  return {};  // Without the digest, every listing goes through the whole page.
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

std::optional<CheckpointState> MovedState(const CheckpointState& state, const ChangedStretch& stretch) {
  CheckpointState moved = state;
  if (!MoveMarks(moved.marks, stretch) || (moved.last_state && !MoveMarks(moved.last_state->marks, stretch)))
    return std::nullopt;
  return moved;
}

}  // namespace veldomark
