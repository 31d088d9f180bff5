// Destinations and actions by their IDs.
#include <unordered_set>

#include "engine/api/destination_arguments.h"
#include "engine/document/navigation/actions.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// The destinations that were handed out from actions that lead into other files, which they do not show themselves.
struct RemoteDestinations : DocumentComponent {
  explicit RemoteDestinations(TPDFDocument&) {}
  std::unordered_set<const TPDFObject*> objects;
};

DestScope ScopeOf(const FacadeState& state, int dest_id) {
  const auto* object = state.IDToDocumentObject<TPDFObject>(dest_id);
  const auto* action = As<TPDFDictionary>(object);
  const bool remote =
      (action && IsRemoteGoTo(*action)) || state.Document().Component<RemoteDestinations>().objects.contains(object);
  return remote ? DestScope::kRemote : DestScope::kLocal;
}

bool IsHorizontal(DestValue value) { return value == DestValue::kLeft || value == DestValue::kRight; }

}  // namespace

TPDFArray* IDToDestination(const FacadeState& state, int dest_id) {
  return ResolveDest(state.Document(), state.IDToDocumentObject<TPDFObject>(dest_id), ScopeOf(state, dest_id));
}

int TZaltoPDF::NewDestination(int dest_page, int zoom, int dest_type, double left, double top, double right,
                              double bottom) {
  const DestView view = ToPoints(*state_, {ToDestType(dest_type), zoom, left, top, right, bottom});
  TPDFArray* destination =
      view.type == DestType::kNone ? nullptr : CreateDestination(state_->Document(), dest_page, view);
  return destination ? state_->ObjectToID(state_->ChangeDocument().Structure().MakeIndirect(destination)) : 0;
}

int TZaltoPDF::NewNamedDestination(std::u16string_view dest_name, int dest_id) {
  TPDFArray* destination = IDToDestination(*state_, dest_id);
  return destination &&
         veldomark::NewNamedDestination(state_->ChangeDocument(), EncodeDestName(dest_name), *destination);
}

int TZaltoPDF::GetNamedDestination(std::u16string_view dest_name) {
  return state_->ObjectToID(veldomark::GetNamedDestination(state_->Document(), EncodeDestName(dest_name)));
}

std::u16string TZaltoPDF::GetDestName(int dest_id) {
  if (const auto* name = state_->IDToDocumentObject<TPDFName>(dest_id)) return DecodeDestName(name->Name());
  const auto* text = state_->IDToDocumentObject<TPDFString>(dest_id);
  return text ? DecodeDestName(text->AsString()) : u"";
}

int TZaltoPDF::GetDestPage(int dest_id) {
  TPDFArray* destination = IDToDestination(*state_, dest_id);
  return destination ? veldomark::GetDestPage(state_->Document(), *destination, ScopeOf(*state_, dest_id)) : 0;
}

int TZaltoPDF::GetDestType(int dest_id) {
  const TPDFArray* destination = IDToDestination(*state_, dest_id);
  return destination ? static_cast<int>(veldomark::GetDestType(*destination)) : 0;
}

double TZaltoPDF::GetDestValue(int dest_id, int value_key) {
  const TPDFArray* destination = IDToDestination(*state_, dest_id);
  const std::optional<DestValue> value = ToEnum(value_key, DestValue::kZoom);
  if (!destination || !value || value_key == 0) return 0;
  const int index = DestValueIndex(*destination, *value);
  const double number = index ? destination->NumberAt(index) : 0;
  if (value == DestValue::kZoom) return number * 100;
  return IsHorizontal(*value) ? state_->FromPointsX(number) : state_->FromPointsY(number);
}

int TZaltoPDF::SetDestValue(int dest_id, int value_key, double new_value) {
  TPDFArray* destination = IDToDestination(*state_, dest_id);
  const auto value = static_cast<DestValue>(value_key);
  const int index = destination ? DestValueIndex(*destination, value) : 0;
  if (!index || !destination->At<TPDFNumeric>(index)) return 0;
  const double position = IsHorizontal(value) ? state_->ToPointsX(new_value) : state_->ToPointsY(new_value);
  destination->Replace(
      index, state_->ChangeDocument().Structure().NewNumeric(value == DestValue::kZoom ? new_value / 100 : position));
  return 1;
}

int TZaltoPDF::SetDestProperties(int dest_id, int zoom, int dest_type, double left, double top, double right,
                                 double bottom) {
  TPDFArray* destination = IDToDestination(*state_, dest_id);
  const DestView view{ToDestType(dest_type), zoom, left, top, right, bottom};
  if (!destination || destination->IsEmpty() || !IsZoom(zoom) || view.type == DestType::kNone) return 0;
  state_->ChangeDocument();
  SetDestView(*destination, view);
  return 1;
}

std::u16string TZaltoPDF::GetActionType(int action_id) {
  const auto* action = state_->IDToDocumentObject<TPDFDictionary>(action_id);
  return action ? AnsiToWide(action->NameValue("S")) : u"";
}

int TZaltoPDF::GetActionDest(int action_id) {
  const auto* action = state_->IDToDocumentObject<TPDFDictionary>(action_id);
  TPDFObject* destination = action ? action->Find("D") : nullptr;
  if (destination && IsRemoteGoTo(*action))
    state_->Document().Component<RemoteDestinations>().objects.insert(destination);
  return state_->ObjectToID(destination);
}

std::u16string TZaltoPDF::GetActionURL(int action_id) {
  const auto* action = state_->IDToDocumentObject<TPDFDictionary>(action_id);
  return action ? veldomark::GetActionURL(*action) : u"";
}

int TZaltoPDF::SetActionURL(int action_id, std::u16string_view new_url) {
  auto* action = state_->IDToDocumentObject<TPDFDictionary>(action_id);
  if (!action) return 0;
  state_->ChangeDocument();
  veldomark::SetActionURL(*action, new_url);
  return 1;
}

}  // namespace veldomark
