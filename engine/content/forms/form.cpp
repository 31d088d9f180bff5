#include "engine/content/forms/form.h"

#include <algorithm>
#include <unordered_set>

#include "engine/content/annotations/appearance.h"
#include "engine/content/forms/field_options.h"
#include "engine/core/structure.h"
#include "engine/core/visited_set.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr int kSignaturesExistAndAppendOnly = 3;
constexpr std::string_view kFieldLists[] = {"Fields", "CO"};

/// Some files list a kid, rather than its field, among the top-level fields. A Parent that does not own the node is no
/// ancestor, however.
TPDFDictionary& TopAncestor(TPDFDictionary& field) {
  TPDFDictionary* top = &field;
  VisitedSet visited;
  for (int depth = 0; depth < VisitedSet::kMaxDepth && visited.Add(top); ++depth) {
    auto* parent = top->Find<TPDFDictionary>("Parent");
    const auto* kids = parent && parent->IsIndirect() ? parent->Find<TPDFArray>("Kids") : nullptr;
    if (!kids || parent->DictType() == "Pages" || kids->IndexOf(top) < 0) return *top;
    top = parent;
  }
  return field;
}

/// A widget without a name cannot stand alone, so the field that it claims gets it back.
void ReturnToParent(TPDFDictionary& widget) {
  auto* parent = widget.Find<TPDFDictionary>("Parent");
  if (widget.Has("T") || !parent || !parent->IsIndirect() || !parent->Has("T")) return;
  TPDFArray* kids = parent->EnsureArray("Kids");
  if (kids->IndexOf(&widget) < 0) kids->Add(&widget);
}

void FillNewField(TPDFDictionary& field, std::u16string_view title, TPDFFieldType type) {
  using enum TPDFFieldType;
  if (type != kRadioButton && type != kParent) {
    field.AddName("Type", "Annot");
    field.AddName("Subtype", "Widget");
  }
  const auto add_type = [&](std::string_view name) { field.AddName("FT", name); };
  const auto add_flags = [&](int flags) { field.AddNumber("Ff", flags); };
  const auto add_print = [&] { field.AddNumber("F", AnnotationFlags::kPrint); };
  const auto add_title = [&] { field.AddText("T", title); };
  switch (type) {
    case kText:
      add_type("Tx");
      add_print();
      add_title();
      break;
    case kPushButton:
    case kCheckbox:
      add_type("Btn");
      add_flags(type == kPushButton ? field_flag::kPushButton : 0);
      add_print();
      add_title();
      break;
    case kRadioButton:
      add_type("Btn");
      add_flags(field_flag::kRadio);
      add_title();
      break;
    case kChoice:
      add_type("Ch");
      add_title();
      field.AddArray("Opt");
      add_print();
      add_flags(field_flag::kCombo);
      field.AddText("TU", u"dropdownfield");
      break;
    case kSignature:
      add_type("Sig");
      add_title();
      add_print();
      break;
    case kParent:
      add_title();
      break;
    case kUnknown:
      break;
  }
  if (HasStates(type)) {
    field.AddName("AS", kOffState);
    field.AddName("V", kOffState);
  }
  if (type == kCheckbox) AddEmptyStates(field, kDefaultOnState);
  if (type == kRadioButton) field.AddArray("Kids");
}

}  // namespace

TPDFForm::TPDFForm(TPDFDictionary& dictionary, FormFontSource& fonts)
    : dictionary_(dictionary), resources_(dictionary, fonts), xfa_(dictionary) {
  Load();
}

void TPDFForm::Load() {
  fields_.clear();
  nodes_by_dictionary_.clear();
  nodes_.clear();
  resources_.ForgetFonts();
  sharing_.Forget();
  xfa_.Close();

  const std::vector<TPDFDictionary*> roots = IndirectDictionariesOf(dictionary_, "Fields");
  for (TPDFDictionary* root : roots) ReturnToParent(*root);
  VisitedSet visited;
  for (TPDFDictionary* root : roots) {
    if (!visited.Contains(root)) LoadField(TopAncestor(*root), nullptr, visited);
  }
}

void TPDFForm::LoadField(TPDFDictionary& dictionary, TPDFField* parent, VisitedSet& visited) {
  const auto level = visited.EnterOnce(&dictionary);
  if (!level) return;
  if (!parent) dictionary.PurgeKey("Parent");
  TPDFField& field = NodeOf(dictionary, parent);
  fields_.push_back(&field);

  const bool lists_widgets = !HasStates(field.StoredType()) && &field.AnnotDict() == &dictionary;
  field.has_listed_kids_ = lists_widgets && dictionary.Find<TPDFArray>("Kids");
  for (TPDFDictionary* kid : KidsOf(dictionary)) {
    if (lists_widgets || field.IsChildField(*kid)) {
      LoadField(*kid, &field, visited);
    } else {
      visited.Add(kid);
    }
  }
}

int TPDFForm::FindByTitle(std::u16string_view title) const {
  const auto found = std::ranges::find_if(fields_, [title](const TPDFField* field) { return field->HasTitle(title); });
  return found == fields_.end() ? -1 : static_cast<int>(found - fields_.begin());
}

TPDFField* TPDFForm::FindFormField(const TPDFDictionary* dictionary) const {
  const auto found = nodes_by_dictionary_.find(dictionary);
  return found == nodes_by_dictionary_.end() ? nullptr : found->second;
}

TPDFField& TPDFForm::NodeOf(TPDFDictionary& dictionary, TPDFField* parent) {
  TPDFField*& node = nodes_by_dictionary_[&dictionary];
  if (!node) node = &nodes_.emplace_back(*this, dictionary, parent);
  return *node;
}

TPDFField& TPDFForm::NewField(std::u16string_view title, TPDFFieldType type) {
  TPDFDictionary& dictionary = *Structure().MakeIndirect(Structure().NewDictionary());
  FillNewField(dictionary, ReplaceAll(title, u".", u""), type);
  if (type == TPDFFieldType::kSignature) dictionary_.AddNumber("SigFlags", kSignaturesExistAndAppendOnly);
  AttachField(dictionary);
  return *fields_.back();
}

bool TPDFForm::AttachField(TPDFDictionary& dictionary) {
  if (!dictionary.IsIndirect() || FindFormField(&dictionary)) return false;
  fields_.push_back(&NodeOf(dictionary, nullptr));
  dictionary_.EnsureArray("Fields")->Add(&dictionary);
  return true;
}

void TPDFForm::DetachField(const TPDFField& field) {
  for (const std::string_view key : kFieldLists) {
    if (auto* list = dictionary_.Find<TPDFArray>(key)) list->Delete(list->IndexOf(&field.SourceDict()));
  }
}

std::vector<TPDFField*> TPDFForm::Subtree(TPDFField& field) {
  std::vector<TPDFField*> nodes{&field};
  VisitedSet visited;
  visited.Add(&field);
  for (size_t i = 0; i < nodes.size(); ++i) {
    for (TPDFDictionary* dictionary : KidsOf(nodes[i]->SourceDict())) {
      // In a damaged tree a kid may be another field's, or an ancestor.
      TPDFField& kid = NodeOf(*dictionary, nodes[i]);
      if (kid.parent_ == nodes[i] && visited.Add(&kid)) nodes.push_back(&kid);
    }
  }
  return nodes;
}

void TPDFForm::DeleteField(TPDFField& field) {
  const std::vector<TPDFField*> doomed = Subtree(field);
  field.DeleteFromParent();
  Delete(doomed);
}

void TPDFForm::DeleteAllFields() {
  std::vector<TPDFField*> doomed;
  for (TPDFField* field : fields_) {
    if (!field->parent_) std::ranges::copy(Subtree(*field), std::back_inserter(doomed));
  }
  Delete(doomed);
}

void TPDFForm::Delete(const std::vector<TPDFField*>& nodes) {
  std::unordered_set<int> numbers;
  for (TPDFField* node : nodes) {
    numbers.insert(node->SourceDict().Id().number);
    node->deleted_ = true;
    // A damaged tree may lead to anything, such as a page; only fields and widgets are emptied.
    if (const std::string_view type = node->SourceDict().DictType(); type.empty() || type == "Annot") {
      node->SourceDict().Clear();
    }
  }
  for (const std::string_view key : kFieldLists) {
    auto* list = dictionary_.Find<TPDFArray>(key);
    if (!list) continue;
    list->DeleteIf([&](TPDFObject* item) {
      const auto* reference = As<TPDFIndRef>(item);
      return reference && numbers.contains(reference->ObjNum());
    });
  }
  // Parents come first, so this also reaches the descendants that had left their parents' Kids.
  std::erase_if(fields_, [](TPDFField* node) { return node->deleted_ |= node->parent_ && node->parent_->deleted_; });
}

void TPDFForm::SetCalcOrder(const TPDFField& field, int order) {
  if (dictionary_.Find("CO") && !dictionary_.Find<TPDFArray>("CO")) return;
  TPDFArray& list = *dictionary_.EnsureArray("CO");
  list.Delete(list.IndexOf(&field.SourceDict()));
  list.Insert(order < 0 ? list.Count() : std::min(order, list.Count()), &field.SourceDict());
}

std::optional<bool> TPDFForm::NeedAppearances() const {
  return dictionary_.Has("NeedAppearances") ? std::optional(dictionary_.BoolValue("NeedAppearances")) : std::nullopt;
}

void TPDFForm::SetNeedAppearances(std::optional<bool> needed) {
  dictionary_.PurgeKey("NeedAppearances");
  if (needed) dictionary_.AddBool("NeedAppearances", *needed);
}

}  // namespace veldomark
