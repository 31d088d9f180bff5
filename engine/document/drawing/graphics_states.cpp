#include "engine/document/drawing/graphics_states.h"

#include <iterator>

#include "engine/core/structure.h"
#include "engine/document/document.h"
#include "engine/document/pages/page_tree.h"
#include "platform/system/random.h"

namespace veldomark {

void GraphicsStates::AddTransparency(int opacity_percent) {
  Apply("Opacity " + std::to_string(opacity_percent), [&](TPDFDictionary& state) {
    state.AddName("SMask", "None");
    state.AddNumber("ca", opacity_percent / 100.0);
    state.AddNumber("CA", opacity_percent / 100.0);
  });
}

void GraphicsStates::AddBlendMode(TPDFBlendMode mode) {
  const auto index = static_cast<size_t>(mode);
  const std::string name(kBlendModeNames[index < std::size(kBlendModeNames) ? index : 0]);
  Apply("Blend " + name, [&](TPDFDictionary& state) { state.AddName("BM", name); });
}

void GraphicsStates::AddOverprint(const Overprint& overprint) {
  const std::string flags{overprint.stroking ? 'T' : 'F', overprint.other ? 'T' : 'F'};
  Apply("Overprint " + flags + std::to_string(overprint.mode), [&](TPDFDictionary& state) {
    state.AddBool("OP", overprint.stroking);
    state.AddBool("op", overprint.other);
    state.AddNumber("OPM", overprint.mode);
  });
}

void GraphicsStates::Apply(const std::string& key, const std::function<void(TPDFDictionary&)>& fill) {
  NamedResource& resource = states_[key];
  if (!resource.reference) {
    TPDFDictionary* state = document_.Structure().NewDictionary();
    state->AddName("Type", "ExtGState");
    fill(*state);
    resource = {"ZaltoPDFGS" + NewUniqueName(), document_.Structure().NewObjRef(state)};
  }
  TPDFPageTree& pages = PageTree(document_);
  pages.Resources().UseGS(resource.name, resource.reference);
  pages.Painter().SetGS(resource.name);
  pages.Painter().Changed();
}

}  // namespace veldomark
