/*
 * Reads and writes the XFA entry of a form and edits the fields in its XML. FindPacket and
 * WritePacket deal with the entry itself. The field calls work on xfa_, which CreateXFA parses
 * from the entry on first need, and their edits stay there until UpdateXFA or Close writes the
 * changed parts back. Whatever replaces the entry must also drop xfa_ and field_names_, or they
 * would go on describing the old XML.
 */
#include "engine/content/forms/form_xfa.h"

#include <algorithm>
#include <array>

#include "engine/content/forms/xfa.h"
#include "engine/core/structure.h"

namespace veldomark {
namespace {

constexpr std::string_view kTemplatePacket = "template";
constexpr std::string_view kDatasetsPacket = "datasets";
constexpr std::string_view kWidgetKinds[] = {"checkButton", "choiceList",   "dateTimeEdit",
                                             "numericEdit", "passwordEdit", "textEdit"};
constexpr int kWidthDecimals = 3;

// Clamped before scaling, so 0.2 gives "51" and 1.5 gives "255".
std::string ColorByte(double component) { return std::to_string(RoundNearest(std::clamp(component, 0.0, 1.0) * 255)); }

}  // namespace

FormXFA::FormXFA(TPDFDictionary& form) : form_(form) {}
FormXFA::~FormXFA() = default;

TPDFStream* FormXFA::FindPacket(std::string_view key) const {
  // An array is not found under an empty key, nor a single stream under a name.
  if (key.empty()) return form_.Find<TPDFStream>("XFA");
  const auto* packets = form_.Find<TPDFArray>("XFA");
  // Names sit at even positions, each followed by its stream. A last name with nothing after it is
  // ignored, and the first of two equal names wins.
  for (int i = 0; packets && i + 1 < packets->Count(); i += 2) {
    const auto* name = packets->At<TPDFString>(i);
    if (auto* packet = packets->At<TPDFStream>(i + 1); packet && name && name->AsString() == key) return packet;
  }
  return nullptr;
}

std::string FormXFA::GetXFA(std::string_view key) const {
  const TPDFStream* packet = FindPacket(key);
  return packet ? packet->GetDecodedStream() : "";
}

void FormXFA::WritePacket(std::string_view key, std::string xml) {
  // An existing stream is refilled in place, so a packet keeps its position in the array.
  if (TPDFStream* packet = FindPacket(key)) return packet->SetTo(std::move(xml), /*compress=*/true);
  TPDFStructure& store = form_.Owner();
  TPDFStream* packet = store.MakeIndirect(store.NewStream(std::move(xml), /*compress=*/true));
  if (key.empty()) return form_.Add("XFA", packet);
  TPDFArray* packets = form_.EnsureArray("XFA");
  packets->Add(store.NewString(key));
  packets->Add(packet);
}

void FormXFA::SetXFA(std::string_view key, std::string xml) {
  // Writes pending field edits first, so that those to other packets survive, and drops the parsed
  // copy that the new XML makes stale.
  Close();
  WritePacket(key, std::move(xml));
}

std::string FormXFA::GetCompleteXFA() const {
  std::string xml = GetXFA("");
  const auto* packets = form_.Find<TPDFArray>("XFA");
  for (int i = 0; packets && i + 1 < packets->Count(); i += 2) {
    const auto* packet = packets->At<TPDFStream>(i + 1);
    if (packet && packets->At<TPDFString>(i)) xml += packet->GetDecodedStream();
  }
  return xml;
}

void FormXFA::SetCompleteXFA(std::string xml) {
  // Unlike SetXFA, this discards field edits that have not been written yet.
  RemoveXFAEntries();
  WritePacket("", std::move(xml));
}

void FormXFA::RemoveXFAEntries() {
  xfa_.reset();
  field_names_.reset();
  form_.PurgeKey("XFA");
}

void FormXFA::UpdateXFA() {
  if (!xfa_) return;
  if (auto xml = xfa_->TakeChangedDatasets()) WritePacket(xfa_->IsSingleStream() ? "" : kDatasetsPacket, *xml);
  if (auto xml = xfa_->TakeChangedTemplate()) WritePacket(kTemplatePacket, *xml);
}

void FormXFA::Close() {
  UpdateXFA();
  xfa_.reset();
  field_names_.reset();
}

TPDFXFA* FormXFA::CreateXFA() {
  // A failure is not remembered, so each call tries again until there is a parsed copy.
  if (!xfa_ && form_.Has("XFA")) {
    xfa_ = SingleXFAStream() ? TPDFXFA::FromSingleStream(GetXFA(""))
                             : TPDFXFA::FromPackets(GetXFA(kTemplatePacket), GetXFA(kDatasetsPacket));
  }
  return xfa_.get();
}

std::string FormXFA::GetXFAFormFieldValue(std::string_view name) {
  return CreateXFA() ? xfa_->GetFieldValue(name) : "";
}

const std::vector<std::string>& FormXFA::GetXFAFormFieldNames() {
  // An empty list is cached too. The reference that callers get is invalid once a value is set or
  // the entry is closed, replaced or removed.
  if (!field_names_) field_names_ = CreateXFA() ? xfa_->GetFieldNames() : std::vector<std::string>();
  return *field_names_;
}

bool FormXFA::SetXFAFormFieldValue(std::string_view name, std::string_view value) {
  field_names_.reset();
  return CreateXFA() && xfa_->SetFieldValue(name, value);
}

bool FormXFA::SetXFAFormFieldAttribute(std::string_view name, const std::string& attribute, std::string_view value) {
  return CreateXFA() && xfa_->SetFieldChildAttribute(name, {}, attribute, value);
}

bool FormXFA::SetBorderAttribute(std::string_view name, std::initializer_list<std::string_view> below,
                                 const std::string& attribute, std::string_view value) {
  if (!CreateXFA()) return false;
  // The border lies below an element named after the kind of widget, so the kinds are tried in
  // turn. For the width of a text field the path becomes ui, textEdit, border, edge.
  const auto kind = std::ranges::find_if(kWidgetKinds, [&](std::string_view candidate) {
    return xfa_->FieldHasChild(name, std::array<std::string_view, 2>{"ui", candidate});
  });
  if (kind == std::end(kWidgetKinds)) return true;
  std::vector<std::string_view> path{"ui", *kind, "border"};
  path.insert(path.end(), below);
  return xfa_->SetFieldChildAttribute(name, path, attribute, value);
}

bool FormXFA::SetXFAFormFieldBorderPresence(std::string_view name, std::string_view presence) {
  return SetBorderAttribute(name, {}, "presence", presence);
}

bool FormXFA::SetXFAFormFieldBorderWidth(std::string_view name, double width) {
  // Written as a negation so that a NaN width hides the border too.
  if (!(width > 0)) return SetXFAFormFieldBorderPresence(name, "hidden");
  // A border hidden earlier would stay hidden with its new width, so it is shown first.
  return SetXFAFormFieldBorderPresence(name, "visible") &&
         SetBorderAttribute(name, {"edge"}, "thickness", FormatDecimalPlaces(width, kWidthDecimals) + " pt");
}

bool FormXFA::SetXFAFormFieldBorderColor(std::string_view name, double red, double green, double blue) {
  const std::string color = ColorByte(red) + ',' + ColorByte(green) + ',' + ColorByte(blue);
  return SetXFAFormFieldBorderPresence(name, "visible") && SetBorderAttribute(name, {"edge", "color"}, "value", color);
}

}  // namespace veldomark
