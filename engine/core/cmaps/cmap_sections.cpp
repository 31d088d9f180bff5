/*
 * Stores mappings from codes to byte strings and converts them to and from a binary form. Each
 * section holds one pair of code size and target size, with its codes ascending and its targets
 * packed in the same order, so that an index into one gives the place in the other. Add keeps the
 * two in step, Find relies on it, and saving writes the codes as differences.
 */
#include "engine/core/cmaps/cmap_sections.h"

#include <algorithm>

#include "engine/core/zov_buffer.h"
#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

using Section = THalvikPDFLibraryCMapSection;

constexpr uint32_t kMaxInputSize = 4;
constexpr uint32_t kMaxTargetSize = 64;
constexpr uint32_t kMaxCodes = 65535;

/// Codes are stored as the difference to the one before, in this many bytes.
uint32_t DeltaSize(const Section& section) {
  return section.input_size == 1 || section.input_size == 2 ? section.input_size : 4;
}

std::optional<Section> ReadSection(TZovBuffer& buffer) {
  Section section;
  section.input_size = buffer.ReadCardinal();
  section.target_size = buffer.ReadCardinal();
  const uint32_t count = buffer.ReadCardinal();
  // The limits are checked before any arithmetic, so the products below stay small: at most 65535
  // * 64 bytes of targets.
  if (section.input_size > kMaxInputSize || section.target_size > kMaxTargetSize || count > kMaxCodes) return {};
  const uint32_t delta_size = DeltaSize(section);
  // Refuses a count that the remaining bytes cannot hold, before anything is stored for it.
  if (int64_t{count} * (delta_size + section.target_size) > buffer.BufferLength() - buffer.Position()) return {};

  for (uint32_t i = 0, code = 0; i < count; ++i) {
    // Adds up the differences: 5, 4, 11 gives the codes 5, 9, 20.
    code += delta_size == 1 ? buffer.ReadByte() : delta_size == 2 ? buffer.ReadWord() : buffer.ReadCardinal();
    section.inputs.push_back(code);
  }
  section.targets = buffer.ReadAnsiString(count * section.target_size);
  return section;
}

}  // namespace

std::optional<std::string_view> THalvikPDFLibraryCMapSection::Find(uint32_t code) const {
  const auto input = std::ranges::lower_bound(inputs, code);
  if (input == inputs.end() || *input != code) return std::nullopt;
  // With targets of two bytes, the third code has the bytes at 4 and 5. The view points into
  // `targets`, so it does not survive a change to the section.
  return std::string_view(targets).substr(static_cast<size_t>(input - inputs.begin()) * target_size, target_size);
}

void CMapSections::Add(uint32_t input_size, uint32_t code, std::string_view target) {
  auto section = std::ranges::find_if(sections_, [&](const Section& candidate) {
    return candidate.input_size == input_size && candidate.target_size == target.size();
  });
  if (section == sections_.end()) {
    section = sections_.insert(section, {input_size, static_cast<uint32_t>(target.size()), {}, {}});
  }
  // A repeated code goes after its equals, while the lookup takes the first of them, so the
  // earliest mapping keeps answering.
  const auto place = std::ranges::upper_bound(section->inputs, code);
  // The targets go first because inserting into `inputs` invalidates `place`. Adding 5 to the
  // codes 3 and 9 with two-byte targets puts its bytes at offset 2.
  section->targets.insert(static_cast<size_t>(place - section->inputs.begin()) * target.size(), target);
  section->inputs.insert(place, code);
}

std::optional<std::string_view> CMapSections::Find(uint32_t input_size, uint32_t code,
                                                   std::optional<uint32_t> substitute) const {
  for (const Section& section : sections_) {
    if (input_size != 0 && section.input_size != input_size) continue;
    auto target = section.Find(code);
    // The substitute is tried before the next section is, so it can win over the code itself in a
    // later section.
    if (!target && substitute) target = section.Find(*substitute);
    if (target) return target;
  }
  return std::nullopt;
}

void CMapSections::SaveToStream(Stream& stream) const {
  std::string bytes;
  AppendLittleEndian(bytes, sections_.size(), 4);
  for (const Section& section : sections_) {
    AppendLittleEndian(bytes, section.input_size, 4);
    AppendLittleEndian(bytes, section.target_size, 4);
    AppendLittleEndian(bytes, section.inputs.size(), 4);
    uint32_t previous = 0;
    for (const uint32_t code : section.inputs) {
      // The first code is stored whole, as the difference to 0. The width must be the one
      // ReadSection derives from the same input size.
      AppendLittleEndian(bytes, code - previous, DeltaSize(section));
      previous = code;
    }
    bytes += section.targets;
  }
  stream.Write(bytes);
}

void CMapSections::LoadFromStream(Stream& stream) {
  const int64_t start = stream.Position();
  TZovBuffer buffer;
  buffer.SetStreamSource(stream);
  // Reading starts where the stream stood on entry, which need not be its beginning.
  buffer.SetPosition(start);
  sections_.clear();
  // The stored count may exceed what the stream holds, so the end of the data stops the loop too.
  for (uint32_t remaining = buffer.ReadCardinal(); remaining > 0 && !buffer.AtEnd(); --remaining) {
    auto section = ReadSection(buffer);
    // Sections read before the bad one are kept.
    if (!section) break;
    sections_.push_back(std::move(*section));
  }
}

}  // namespace veldomark
