/*
 * Manages the groups and configurations found under "OCProperties" in the document's root
 * dictionary, which is looked up afresh on each access. Answers on visibility and order are
 * cached, and Changed drops both caches whenever a method here edits the document or a document
 * event arrives. Edits to a configuration go through ChangeConfig, which clears the caches before
 * it hands out a writable view.
 */
#include "engine/document/optional_content/optional_content.h"

#include "engine/document/document.h"

namespace veldomark {
namespace {

constexpr int kDefaultConfig = 1;

void SetOCGUsage(TPDFDictionary& group, const std::string& category, bool on) {
  // "View" with on set writes ViewState ON into the group's Usage / View dictionary.
  group.EnsureDictionary("Usage")->EnsureDictionary(category)->AddName(category + "State", on ? "ON" : "OFF");
}

}  // namespace

TPDFDictionary& OptionalContent::NewOCG(std::u16string_view name) {
  TPDFStructure& store = document_.Structure();
  auto* properties = document_.RootDict().Find<TPDFDictionary>("OCProperties");
  if (!properties) document_.RootDict().Add("OCProperties", properties = store.MakeIndirect(store.NewDictionary()));
  TPDFDictionary* group = store.MakeIndirect(store.NewDictionary());
  group->AddName("Type", "OCG");
  group->AddText("Name", name);
  // This also creates "D" if need be, which the loop below relies on when it dereferences the
  // result of ChangeConfig.
  properties->EnsureDictionary("D")->EnsureArray("Order")->Add(group);
  properties->EnsureArray("OCGs")->Add(group);
  for (const std::string_view event : {"View", "Print"})
    ChangeConfig(kDefaultConfig)->SetOCGAutoState(*group, event, true);
  return *group;
}

int OptionalContent::OCGCount() const {
  const TPDFArray* groups = PropertyArray("OCGs");
  return groups ? groups->Count() : 0;
}

TPDFDictionary* OptionalContent::OCG(int index) const {
  if (index < 1 || index > OCGCount()) return nullptr;
  // The entry itself has to be a reference; a direct dictionary is not accepted as a group.
  return Resolve<TPDFDictionary>(As<TPDFIndRef>(PropertyArray("OCGs")->GetItem(index - 1)));
}

bool OptionalContent::SetOCGName(TPDFDictionary& group, std::u16string_view name) {
  if (!group.Find<TPDFString>("Name")) return false;
  group.AddText("Name", name);
  // Cached order items hold copies of group names.
  Changed();
  return true;
}

bool OptionalContent::DeleteOCG(const TPDFDictionary& group) {
  TPDFArray* groups = PropertyArray("OCGs");
  if (!groups) return false;
  // Takes out only the listing; the group's dictionary stays, so content can still refer to it.
  // Once unlisted, it is never among the hidden groups, and Shows returns true.
  groups->DeleteIf([&](TPDFObject* item) { return Resolve(item) == &group; });
  Changed();
  for (int number = 1; number <= ConfigCount(); ++number) {
    if (auto configuration = FindConfig(number)) configuration->Forget(group);
  }
  return true;
}

// Only hidden groups are kept, one set per usage, filled on the first question after a change.
bool OptionalContent::Shows(const TPDFDictionary& group, OCGUsage usage) {
  const auto [hidden, is_new] = hidden_.try_emplace(usage);
  if (is_new) {
    for (const auto& [listed, show] :
         usage == OCGUsage::kView ? GetViewOCGList(document_) : GetPrintOCGList(document_)) {
      if (!show) hidden->second.insert(listed);
    }
  }
  return !hidden->second.contains(&group);
}

bool OptionalContent::SetOCGVisible(TPDFDictionary& group, bool visible) {
  // Written even if there turns out to be no default configuration and the result is false.
  SetOCGUsage(group, "View", visible);
  std::optional<OCGConfiguration> configuration = ChangeConfig(kDefaultConfig);
  if (!configuration) return false;
  configuration->SetVisible(group, visible);
  // A hidden group leaves the automatic list and relies on OFF alone; a visible one is in that
  // list and its own view state says ON, so both sources agree.
  configuration->SetOCGAutoState(group, "View", visible);
  return true;
}

void OptionalContent::SetOCGPrintable(TPDFDictionary& group, std::optional<bool> printable) {
  // Called without a value too, since it also clears the caches.
  std::optional<OCGConfiguration> configuration = ChangeConfig(kDefaultConfig);
  if (printable) {
    SetOCGUsage(group, "Print", *printable);
    if (configuration) configuration->SetOCGAutoState(group, "Print", true);
  } else if (auto* usage = group.Find<TPDFDictionary>("Usage")) {
    usage->PurgeKey("Print");
  }
}

int OptionalContent::ConfigCount() const {
  if (!FindConfig(kDefaultConfig)) return 0;
  const TPDFArray* others = PropertyArray("Configs");
  return 1 + (others ? others->Count() : 0);
}

// The caches are cleared at this call, not when the view is used. Edit at once, and ask for a new
// view after reading OrderItems or Shows.
std::optional<OCGConfiguration> OptionalContent::ChangeConfig(int number) {
  Changed();
  return FindConfig(number);
}

const std::vector<TPDFOCGConfigOrderItem>& OptionalContent::OrderItems(int number) {
  // A missing configuration leaves an empty list in the cache. The map does not move its elements
  // when others are added, so returned references last until Changed.
  const auto [items, is_new] = order_items_.try_emplace(number);
  if (const auto configuration = Config(number); configuration && is_new) items->second = configuration->OrderItems();
  return items->second;
}

TPDFArray* OptionalContent::PropertyArray(std::string_view key) const {
  return document_.RootDict().FindPath<TPDFArray>({"OCProperties", key});
}

std::optional<OCGConfiguration> OptionalContent::FindConfig(int number) const {
  auto* dictionary = document_.RootDict().FindPath<TPDFDictionary>({"OCProperties", "D"});
  if (dictionary && number != kDefaultConfig) {
    const TPDFArray* others = PropertyArray("Configs");
    // Number 2 is index 0 of Configs. Numbers below 1 have no configuration, and without "D" no
    // number has one.
    dictionary = others && number > kDefaultConfig ? others->At<TPDFDictionary>(number - 2) : nullptr;
  }
  return dictionary ? std::optional(OCGConfiguration(*dictionary, number == kDefaultConfig)) : std::nullopt;
}

void OptionalContent::Changed() {
  hidden_.clear();
  order_items_.clear();
}

}  // namespace veldomark
