// What the lister lists of the graphics state that objects are drawn with, and of their colours.
#include <utility>

#include "engine/api/listed_operands.h"
#include "engine/api/page_lister.h"

namespace veldomark {
namespace {

// Keeps the low 24 bits of a colour: 0x02FF8000 is listed as 0xFF8000.
constexpr TColor kRgbBits = 0xFFFFFF;

// The number of operands that a device colour operator takes; 0 for any other operator, which
// keeps ColorOf from padding its operands.
size_t DeviceComponentsOf(std::string_view op) {
  if (op == "g" || op == "G") return 1;
  if (op == "rg" || op == "RG") return 3;
  if (op == "k" || op == "K") return 4;
  return 0;
}

// The colour space that a device colour operator selects by itself; empty for any other operator,
// whose space ColorOf then takes from the space operator.
std::string_view DeviceSpaceOf(std::string_view op) {
  if (op == "g" || op == "G") return "DeviceGray";
  if (op == "rg" || op == "RG") return "DeviceRGB";
  if (op == "k" || op == "K") return "DeviceCMYK";
  return {};
}

}  // namespace

// The painted colour and alpha come from the state, while the space, components and pattern are
// read again from the bytes of the operators that set them.
ListedColor PageLister::ColorOf(const PaintState& side, const OperatorBytes& color, const OperatorBytes& space) const {
  ListedColor listed{.color = side.color & kRgbBits,
                     .alpha = side.alpha,
                     .color_operator = RangeOf(color),
                     .space_operator = RangeOf(space)};
  ReadOperands set = ReadOperator(BytesOf(color));
  if (const std::string_view device = DeviceSpaceOf(set.op); !device.empty()) {
    listed.space = device;
  } else if (!space.Empty()) {
    listed.space = ReadOperator(BytesOf(space)).name;
  } else {
    // With neither operator there, the space is the one that PDF content starts with.
    listed.space = "DeviceGray";
  }
  listed.components = std::move(set.numbers);
  // After a malformed number the interpreter takes the missing last operands of a device colour as zeros.
  if (const size_t needed = DeviceComponentsOf(set.op);
      set.after_malformed_number && listed.components.size() < needed) {
    // For "rg" with only 0.5 read, the components become 0.5, 0, 0.
    listed.components.resize(needed);
  }
  listed.pattern = std::move(set.name);
  return listed;
}

// Returns the index of the state in the listing, adding it only if it differs from the last one
// listed. Earlier entries are not searched, so states A, B, A make three entries.
int PageLister::StateOf(const TPDFGraphicsState& state) {
  ListedStateKey key = ListedStateKey::Of(state);
  if (last_state_ == key) return static_cast<int>(listing_.states.size()) - 1;
  listing_.states.push_back({.ctm = state.ctm,
                             .ctm_operator = RangeOf(state.marks.ctm),
                             .fill = ColorOf(state.fill, state.marks.fill_color, state.marks.fill_space),
                             .stroke = ColorOf(state.stroke, state.marks.stroke_color, state.marks.stroke_space),
                             .line_width = state.line.width,
                             .line_cap = state.line.cap,
                             .line_join = state.line.join,
                             .miter_limit = state.line.miter_limit,
                             .dashes = state.line.dashes,
                             .dash_phase = state.line.dash_phase,
                             .blend_mode = state.blend_mode,
                             .soft_mask = state.soft_mask,
                             .clip = ClipOf(state.marks.clip)});
  // Must change together with the list: a match above is answered with the index of the last
  // entry.
  last_state_ = std::move(key);
  return static_cast<int>(listing_.states.size()) - 1;
}

}  // namespace veldomark
