#include "engine/content/forms/field.h"

#include "engine/content/forms/form.h"
#include "engine/core/inheritance.h"

namespace veldomark {
namespace {

TPDFFieldType ButtonType(int flags) {
  if (flags & field_flag::kPushButton) return TPDFFieldType::kPushButton;
  return flags & field_flag::kRadio ? TPDFFieldType::kRadioButton : TPDFFieldType::kCheckbox;
}

TPDFDictionary* KidAt(const TPDFDictionary& field, int index) {
  const auto* kids = field.Find<TPDFArray>("Kids");
  auto* kid = kids ? kids->At<TPDFDictionary>(index) : nullptr;
  return kid && kid->IsIndirect() ? kid : nullptr;
}

TPDFFieldType ReadType(const TPDFDictionary& field) {
  const std::string_view name = NameOf(FindInheritedValue(&field, "FT"));
  if (name == "Tx") return TPDFFieldType::kText;
  if (name == "Ch") return TPDFFieldType::kChoice;
  if (name == "Sig") return TPDFFieldType::kSignature;
  if (name != "Btn") return TPDFFieldType::kUnknown;

  const int flags = InheritedInt(field, "Ff");
  // Some producers put a group's flags on its kids only.
  const TPDFDictionary* first_kid = ButtonType(flags) == TPDFFieldType::kCheckbox ? KidAt(field, 0) : nullptr;
  return ButtonType(first_kid ? first_kid->IntValue("Ff", flags) : flags);
}

}  // namespace

std::vector<TPDFDictionary*> IndirectDictionariesOf(const TPDFDictionary& owner, std::string_view key) {
  std::vector<TPDFDictionary*> dictionaries;
  const auto* array = owner.Find<TPDFArray>(key);
  for (int i = 0; array && i < array->Count(); ++i) {
    if (auto* item = array->At<TPDFDictionary>(i); item && item->IsIndirect()) dictionaries.push_back(item);
  }
  return dictionaries;
}

int InheritedInt(const TPDFDictionary& field, std::string_view key) {
  const auto* number = FindInheritedValue<TPDFNumeric>(&field, key);
  return number ? number->AsInteger() : 0;
}

TPDFField::TPDFField(TPDFForm& form, TPDFDictionary& dictionary, TPDFField* parent)
    : form_(form), dictionary_(dictionary), parent_(parent), title_(dictionary.TextValue("T")) {
  type_ = ReadType(dictionary);
}

TPDFDictionary& TPDFField::AnnotDict() const {
  TPDFDictionary* kid = KidCount() == 1 ? KidAt(dictionary_, 0) : nullptr;
  const bool is_widget = kid && kid->NameValue("Subtype") == "Widget" && !kid->Has("FT") && !kid->Has("T");
  return is_widget ? *kid : dictionary_;
}

std::vector<TPDFDictionary*> TPDFField::Widgets() const {
  std::vector<TPDFDictionary*> widgets = KidsOf(dictionary_);
  const bool is_annotation = dictionary_.NameValue("Subtype") == "Widget" || dictionary_.Has("Rect");
  std::erase_if(widgets, [this](const TPDFDictionary* kid) { return kid == &dictionary_ || IsChildField(*kid); });
  if (is_annotation) widgets.insert(widgets.begin(), &dictionary_);
  return widgets;
}

bool TPDFField::IsChildField(const TPDFDictionary& kid) const {
  // Radio buttons that bear names still share their group's value.
  return kid.Has("Kids") || (kid.Has("T") && StoredType() != TPDFFieldType::kRadioButton);
}

TPDFFieldType TPDFField::StoredType() const {
  if (type_ == TPDFFieldType::kUnknown) type_ = ReadType(dictionary_);
  return type_;
}

TPDFFieldType TPDFField::FieldType() const {
  const TPDFFieldType type = StoredType();
  const bool may_be_parent = type == TPDFFieldType::kUnknown || type == TPDFFieldType::kText;
  return may_be_parent && has_listed_kids_ ? TPDFFieldType::kParent : type;
}

std::u16string TPDFField::Title() const {
  std::u16string title = title_;
  for (const TPDFField* node = parent_; node; node = node->parent_) title.insert(0, node->title_ + u'.');
  return title;
}

bool TPDFField::HasTitle(std::u16string_view title) const { return title.ends_with(title_) && Title() == title; }

void TPDFField::SetTitle(std::u16string_view title) {
  if (dictionary_.Find("T") && !dictionary_.Find<TPDFString>("T")) return;
  dictionary_.AddText("T", title);
  title_ = title;
}

int TPDFField::Flags() const { return InheritedInt(dictionary_, "Ff"); }

void TPDFField::ChangeFlags(int mask, int flags) {
  const auto change = [&](TPDFDictionary& node) {
    node.AddNumber("Ff", (InheritedInt(node, "Ff") & ~mask) | (flags & mask));
  };
  change(Holder().dictionary_);
  for (TPDFDictionary* widget : Holder().Widgets()) {
    if (widget->Has("Ff")) change(*widget);
  }
}

TPDFField& TPDFField::Holder() {
  const bool is_widget = parent_ && !parent_->IsChildField(dictionary_) && parent_->StoredType() == StoredType();
  return is_widget ? *parent_ : *this;
}

int TPDFField::KidCount() const {
  const auto* kids = dictionary_.Find<TPDFArray>("Kids");
  return kids ? kids->Count() : 0;
}

TPDFField* TPDFField::Kid(int index) {
  TPDFDictionary* kid = KidAt(dictionary_, index);
  return kid ? &form_.NodeOf(*kid, this) : nullptr;
}

void TPDFField::AddChild(TPDFField& child) {
  has_listed_kids_ = true;
  dictionary_.EnsureArray("Kids")->Add(&child.dictionary_);
  child.dictionary_.Add("Parent", &dictionary_);
  child.parent_ = this;
}

void TPDFField::DeleteFromParent() {
  for (TPDFField* node = this; node->parent_; node = node->parent_) {
    auto* kids = node->parent_->dictionary_.Find<TPDFArray>("Kids");
    if (!kids) return;
    kids->DeleteIf([node](TPDFObject* kid) { return Resolve(kid) == &node->dictionary_; });
    if (!kids->IsEmpty()) return;
  }
}

}  // namespace veldomark
