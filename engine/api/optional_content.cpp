// Optional content: layers, their configurations, and what belongs to them.
#include "engine/document/optional_content/optional_content.h"

#include "engine/api/forwarding.h"
#include "engine/api/indirect_ids.h"
#include "engine/content/annotations/annotation_list.h"
#include "engine/content/captured_page.h"
#include "engine/document/pages/content_stream_processor.h"
#include "engine/images/image.h"

namespace veldomark {
namespace {

// Fetched from the selected document on each call, so the methods below follow the selection and
// keep no layers of their own.
OptionalContent& Layers(const FacadeState& state) { return state.Document().Component<OptionalContent>(); }

TPDFDictionary* GroupToChange(const FacadeState& state, int group_id) {
  // Called before the group is looked up, so the document is told of a change even if the ID is
  // bad. Methods that only read call IDToGroup directly.
  state.ChangeDocument();
  return IDToGroup(state, group_id);
}

/// An empty item when there is no such item.
TPDFOCGConfigOrderItem OrderItem(const FacadeState& state, int config_id, int index) {
  const auto& items = Layers(state).OrderItems(config_id);
  // Callers count from 1: with four items, index 4 is items[3], while 0 and 5 give the empty item.
  // The signed std::ssize keeps a negative index from being compared as a huge unsigned number.
  return index >= 1 && index <= std::ssize(items) ? items[index - 1] : TPDFOCGConfigOrderItem{};
}

// Shared by captured pages and annotations, whose dictionaries both name their layer in an OC
// entry. Callers may pass a null owner, which gives 0 and adds nothing.
int SetOwnersGroup(const FacadeState& state, TPDFDictionary* owner, int group_id) {
  TPDFDictionary* group = GroupToChange(state, group_id);
  if (owner && group) owner->Add("OC", group);
  return owner && group;
}

}  // namespace

int TZaltoPDF::NewOptionalContentGroup(std::u16string_view group_name) {
  // Optional content came with PDF 1.5, so a document that declares less is raised to it.
  state_->ChangeDocument().SetMinimumVersion("1.5");
  // Group IDs are made by GroupIds and read back by IDToGroup. They are not made with ObjectToID,
  // so the two kinds must not be mixed.
  return GroupIds::ToID(*state_, &Layers(*state_).NewOCG(group_name));
}

int TZaltoPDF::OptionalContentGroupCount() { return Layers(*state_).OCGCount(); }

int TZaltoPDF::GetOptionalContentGroupID(int index) { return GroupIds::ToID(*state_, Layers(*state_).OCG(index)); }

std::u16string TZaltoPDF::GetOptionalContentGroupName(int group_id) {
  const TPDFDictionary* group = IDToGroup(*state_, group_id);
  return group ? group->TextValue("Name") : u"";
}

int TZaltoPDF::SetOptionalContentGroupName(int group_id, std::u16string_view new_group_name) {
  TPDFDictionary* group = GroupToChange(*state_, group_id);
  return group && Layers(*state_).SetOCGName(*group, new_group_name);
}

int TZaltoPDF::GetOptionalContentGroupVisible(int group_id) {
  const TPDFDictionary* group = IDToGroup(*state_, group_id);
  return group && Layers(*state_).Shows(*group, OCGUsage::kView);
}

int TZaltoPDF::SetOptionalContentGroupVisible(int group_id, int visible) {
  TPDFDictionary* group = GroupToChange(*state_, group_id);
  // Only 1 shows the layer. Every other value hides it, unlike SetOptionalContentConfigLocked,
  // which refuses values other than 0 and 1.
  return group && Layers(*state_).SetOCGVisible(*group, visible == 1);
}

int TZaltoPDF::GetOptionalContentGroupPrintable(int group_id) {
  const TPDFDictionary* group = IDToGroup(*state_, group_id);
  return group && Layers(*state_).Shows(*group, OCGUsage::kPrint);
}

int TZaltoPDF::SetOptionalContentGroupPrintable(int group_id, int printable) {
  TPDFDictionary* group = GroupToChange(*state_, group_id);
  // There are three cases: 1 is printable, 2 passes no value at all, and anything else is not
  // printable. The result says only whether the group was found.
  if (group) Layers(*state_).SetOCGPrintable(*group, printable == 2 ? std::nullopt : std::optional(printable == 1));
  return group != nullptr;
}

int TZaltoPDF::DeleteOptionalContentGroup(int group_id) {
  const TPDFDictionary* group = GroupToChange(*state_, group_id);
  return group && Layers(*state_).DeleteOCG(*group);
}

int TZaltoPDF::GetOptionalContentConfigCount() { return Layers(*state_).ConfigCount(); }

int TZaltoPDF::GetOptionalContentConfigState(int config_id, int group_id) {
  TPDFDictionary* group = IDToGroup(*state_, group_id);
  const auto configuration = Layers(*state_).Config(config_id);
  // 0 stands for a group or configuration that was not found, which is why
  // SetOptionalContentConfigState does not accept 0 as a state.
  return group && configuration ? static_cast<int>(configuration->State(*group)) : 0;
}

int TZaltoPDF::SetOptionalContentConfigState(int config_id, int group_id, int new_state) {
  TPDFDictionary* group = GroupToChange(*state_, group_id);
  auto configuration = Layers(*state_).ChangeConfig(config_id);
  // ToEnum gives an optional, with kUnchanged as the limit it is handed. It is tested below before
  // it is dereferenced.
  const auto state = ToEnum(new_state, OCGConfigState::kUnchanged);
  // The order of the conditions matters: each pointer or optional is tested before SetState uses
  // it, and a state that is refused changes nothing in the configuration.
  return group && configuration && new_state != 0 && state && configuration->SetState(*group, *state);
}

int TZaltoPDF::GetOptionalContentConfigLocked(int config_id, int group_id) {
  TPDFDictionary* group = IDToGroup(*state_, group_id);
  const auto configuration = Layers(*state_).Config(config_id);
  return group && configuration && configuration->Locked(*group);
}

int TZaltoPDF::SetOptionalContentConfigLocked(int config_id, int group_id, int new_locked) {
  TPDFDictionary* group = GroupToChange(*state_, group_id);
  auto configuration = Layers(*state_).ChangeConfig(config_id);
  // Everything is checked before SetLocked, so a wrong value cannot be taken for unlocking.
  if (!group || !configuration || (new_locked != 0 && new_locked != 1)) return 0;
  configuration->SetLocked(*group, new_locked == 1);
  return 1;
}

int TZaltoPDF::GetOptionalContentConfigOrderCount(int config_id) {
  // The four item methods below accept indices from 1 to this count.
  return static_cast<int>(Layers(*state_).OrderItems(config_id).size());
}

int TZaltoPDF::GetOptionalContentConfigOrderItemType(int config_id, int item_index) {
  return static_cast<int>(OrderItem(*state_, config_id, item_index).type);
}

std::u16string TZaltoPDF::GetOptionalContentConfigOrderItemLabel(int config_id, int item_index) {
  return OrderItem(*state_, config_id, item_index).label;
}

int TZaltoPDF::GetOptionalContentConfigOrderItemID(int config_id, int item_index) {
  // An index out of range passes on the group of an empty item, so it is treated just like an item
  // that has no group.
  return GroupIds::ToID(*state_, OrderItem(*state_, config_id, item_index).group);
}

int TZaltoPDF::GetOptionalContentConfigOrderItemLevel(int config_id, int item_index) {
  return OrderItem(*state_, config_id, item_index).level;
}

int TZaltoPDF::SetContentStreamOptional(int group_id) {
  TPDFDictionary* group = GroupToChange(*state_, group_id);
  if (!group) return 0;
  TPDFPageTree& pages = state_->Pages();
  // Marked content names its layer through the page's resources, so the group is entered there
  // first and the name that results is used in the stream.
  const std::string name = pages.Resources().UseOCG(*group->Owner().NewObjRef(group));
  const std::string content = pages.Layers().ExtractContent();
  // With the name L1 and the content "0 0 m", the result starts "q /OC /L1 BDC 0 0 m" and ends
  // "EMC Q ". The separator keeps the last operator from running into EMC, and q and Q keep
  // graphics state changes inside the layer.
  pages.Layers().SetContent("q /OC /" + name + " BDC " + content + SeparatorAfter(content) + "EMC Q ");
  return 1;
}

int TZaltoPDF::SetImageOptional(int group_id) {
  TPDFDictionary* group = GroupToChange(*state_, group_id);
  TPDFImage* image = state_->Selection().image;
  // The reference is only made once both the group and a selected image are known to exist.
  return group && image && image->SetOCG(*group->Owner().NewObjRef(group));
}

int TZaltoPDF::SetCapturedPageOptional(int capture_id, int group_id) {
  const auto* page = state_->IDToDocumentObject<TPDFCapturedPage>(capture_id);
  // The group goes on the captured page's XObject and not on the page being drawn on, so it
  // governs every place where that XObject is drawn.
  return SetOwnersGroup(*state_, page ? DictionaryOf(page->xobject) : nullptr, group_id);
}

int TZaltoPDF::SetAnnotOptional(int index, int group_id) {
  // The index counts the annotations of the selected page. A null from At ends as 0 in
  // SetOwnersGroup.
  return SetOwnersGroup(*state_, TPDFAnnots(state_->Pages().ThisPage()).At(ToOffset(index)), group_id);
}

}  // namespace veldomark
