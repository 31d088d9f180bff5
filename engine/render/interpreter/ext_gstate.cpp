// Graphics-state dictionaries. Overprint, flatness, halftones, transfer and the like are not read.
#include "engine/core/objects.h"
#include "engine/render/interpreter/operators.h"

namespace veldomark {
namespace {

// The place of a name in kBlendModeNames is taken as the value of the enumeration, so the two must
// keep the same order.
std::optional<TPDFBlendMode> BlendModeNamed(std::string_view name) {
  if (name == "Compatible") return TPDFBlendMode::kNormal;
  const auto* found = std::ranges::find(kBlendModeNames, name);
  if (found == std::end(kBlendModeNames)) return std::nullopt;
  return static_cast<TPDFBlendMode>(found - kBlendModeNames);
}

/// A name, or an array of names of which the first that is known applies (the older form of the entry).
std::optional<TPDFBlendMode> BlendModeOf(TPDFObject* value) {
  if (const auto* modes = As<TPDFArray>(value)) {
    for (int i = 0; i < modes->Count(); ++i) {
      if (const std::optional<TPDFBlendMode> mode = BlendModeNamed(modes->NameAt(i))) return mode;
    }
    // With no known name in the array there is no mode, and the caller keeps the present one.
    return std::nullopt;
  }
  return BlendModeNamed(NameOf(value));
}

// The present value serves as the default of each lookup, so an entry that the dictionary lacks
// changes nothing.
void ReadLineStyle(const TPDFDictionary& parameters, LineStyle& line) {
  line.width = parameters.NumberValue("LW", line.width);
  line.cap = parameters.IntValue("LC", line.cap);
  line.join = parameters.IntValue("LJ", line.join);
  line.miter_limit = parameters.NumberValue("ML", line.miter_limit);
  const auto* dash = parameters.Find<TPDFArray>("D");
  // The entry holds the lengths and then the phase: [[3 2] 1] gives dashes of 3 and 2 with phase
  // 1. Without an inner array both the dashes and the phase stay as they were.
  if (const auto* lengths = dash ? dash->At<TPDFArray>(0) : nullptr) {
    line.dashes = lengths->Numbers();
    line.dash_phase = dash->NumberAt(1);
  }
}

void ReadSoftMask(ContentRun& run, TPDFObject* value) {
  // Any name clears the mask, not only None. A missing entry is neither a name nor a dictionary
  // and leaves the mask in force.
  if (As<TPDFName>(value)) {
    run.state.soft_mask = false;
    run.canvas.Model().ClearSoftMask();
  } else if (const auto* soft_mask = As<TPDFDictionary>(value)) {
    run.state.soft_mask = true;
    RenderSoftMaskGroup(run, *soft_mask);
  }
}

}  // namespace

void ApplyExtGState(ContentRun& run) {
  const auto* parameters = As<TPDFDictionary>(run.FindResource("ExtGState", run.operands.PopName()));
  if (!parameters || (!parameters->DictType().empty() && parameters->DictType() != "ExtGState")) return;
  TPDFGraphicsState& state = run.state;
  ReadLineStyle(*parameters, state.line);
  // The entry holds the font and then its size, and counts only if the size is a number; otherwise
  // font and size both stay.
  if (const auto* font = parameters->Find<TPDFArray>("Font"); font && NumberOf(font->At(1))) {
    state.text.size = font->NumberAt(1);
    SelectFont(run, font->At(0));
  }
  ReadSoftMask(run, parameters->Find("SMask"));
  state.stroke.alpha = parameters->NumberValue("CA", state.stroke.alpha);
  state.fill.alpha = parameters->NumberValue("ca", state.fill.alpha);
  state.blend_mode = BlendModeOf(parameters->Find("BM")).value_or(state.blend_mode);
}

}  // namespace veldomark
