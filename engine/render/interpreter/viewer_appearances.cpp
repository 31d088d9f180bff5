#include "engine/render/interpreter/viewer_appearances.h"

#include <map>
#include <optional>

#include "engine/content/annotations/appearance.h"
#include "engine/content/annotations/free_text_appearance.h"
#include "engine/content/forms/check_appearance.h"
#include "engine/content/forms/default_appearance.h"
#include "engine/content/forms/field_appearance.h"
#include "engine/content/forms/form.h"
#include "engine/core/structure.h"
#include "engine/core/visited_set.h"
#include "engine/fonts/font_collection.h"
#include "engine/fonts/pdf_font.h"

namespace veldomark {
namespace {

constexpr int kDeepestField = 32;
/// Objects of the copies are numbered from here, above any number that a file can give its own.
constexpr int kFirstOwnNumber = 1 << 30;

/// Gives the copies, for each number of the document, a copy of its object, made when first asked for: what the writer
/// changes is never the document's. Streams, which the writer only reads, are the document's own, and so the renderer's
/// caches know their programs and pictures as they know the document's. The store's own objects are numbered apart.
class BorrowingObjectTable final : public IndirectObjectTable {
 public:
  BorrowingObjectTable(const TPDFStructure& document, TPDFStructure& store) : document_(document), store_(store) {}

  TPDFObject* Lookup(ObjectId id) override {
    if (const auto found = objects_.find(id); found != objects_.end()) return found->second;
    if (id.number >= kFirstOwnNumber) return nullptr;
    TPDFObject* original = document_.Lookup(id);
    if (!original || original->Kind() == ObjectKind::kStream) return original;
    TPDFObject* copy = store_.Copy(original);
    copy->Own(id);
    return objects_[id] = copy;
  }
  ObjectId Insert(TPDFObject* object) override {
    const ObjectId id{next_++, 0};
    objects_[id] = object;
    return id;
  }
  void Erase(ObjectId id) override { objects_.erase(id); }

  const TPDFStructure& Document() const { return document_; }

  /// The copy that stands for an object of the document.
  TPDFObject* CopyOf(const TPDFObject& original) {
    return original.IsIndirect() ? Lookup(original.Id()) : store_.Copy(&original);
  }

  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const auto& [id, object] : objects_) visit(*object);
  }

 private:
  const TPDFStructure& document_;
  TPDFStructure& store_;
  std::map<ObjectId, TPDFObject*> objects_;
  int next_ = kFirstOwnNumber;
};

/// Standard fonts are made among the copies. Nothing is embedded while a page is drawn, so there is no fallback.
class CopiedFormFonts final : public FormFontSource {
 public:
  explicit CopiedFormFonts(TPDFStructure& store) : store_(store) {}

  TPDFFont& StandardFont(TPDFStdFont standard) override {
    auto& font = fonts_[standard];
    if (!font) {
      font = std::make_unique<TPDFFont>(store_, std::string(GetStandardFontInfo(standard).form_name));
      font->NewStandardFont(standard);
    }
    return *font;
  }
  TPDFFont* FallbackFont(std::u16string_view /*text*/) override { return nullptr; }
  TPDFFont* LikeFont(TPDFFont& /*like*/, std::u16string_view /*text*/) override { return nullptr; }
  TPDFFont* FindFont(const TPDFDictionary& /*dictionary*/) override { return nullptr; }

 private:
  TPDFStructure& store_;
  std::map<TPDFStdFont, std::unique_ptr<TPDFFont>> fonts_;
};

}  // namespace

struct ViewerAppearances::Copies {
  Copies(const TPDFDictionary* document_form, const TPDFStructure& document, TPDFFontCollection& collection)
      : original(document_form), table(document, store), fonts(store), collection(collection) {
    store.SetObjectTable(&table);
    // Without its fields, whose nodes are made as their widgets are met.
    TPDFDictionary& copy = *store.MakeIndirect(store.NewDictionary());
    for (const std::string_view key : {"DA", "Q", "NeedAppearances", "DR"}) {
      if (const TPDFObject* value = document_form ? document_form->Find(key) : nullptr)
        copy.Add(key, store.Copy(value));
    }
    form.emplace(copy, fonts);
  }

  ~Copies() {
    // The renderer's fonts are known by their dictionaries, which go with the store.
    const auto forget = [&](const TPDFObject& object) {
      if (const auto* font = As<TPDFDictionary>(&object)) collection.Forget(font);
    };
    table.ForEach(forget);
    const auto* fonts_used = form->FormDict().FindPath<TPDFDictionary>({"DR", "Font"});
    for (const auto& [name, value] : fonts_used ? fonts_used->Entries() : std::span<const TPDFEntry>()) forget(*value);
  }

  const TPDFDictionary* original;
  TPDFStructure store;
  BorrowingObjectTable table;
  CopiedFormFonts fonts;
  TPDFFontCollection& collection;
  std::optional<TPDFForm> form;
};

ViewerAppearances::ViewerAppearances(const TPDFDictionary* form, const TPDFStructure& document,
                                     TPDFFontCollection& fonts)
    : copies_(std::make_unique<Copies>(form, document, fonts)) {}

ViewerAppearances::~ViewerAppearances() = default;

const TPDFDictionary* ViewerAppearances::Form() const { return copies_->original; }
const TPDFStructure& ViewerAppearances::Document() const { return copies_->table.Document(); }

const TPDFStream* ViewerAppearances::ForWidget(const TPDFDictionary& widget) {
  return Remembered(widget, &ViewerAppearances::MakeForWidget);
}

const TPDFStream* ViewerAppearances::ForFreeText(const TPDFDictionary& annotation) {
  return Remembered(annotation, &ViewerAppearances::MakeForFreeText);
}

const TPDFStream* ViewerAppearances::Remembered(const TPDFDictionary& annotation, Maker make) {
  const auto [entry, is_new] = made_.try_emplace(&annotation, nullptr);
  if (!is_new || &annotation.Owner() != &Document()) return entry->second;
  try {
    entry->second = (this->*make)(annotation);
  } catch (const std::exception&) {
    // What the writer cannot make sense of keeps the look that the file gives it.
  }
  return entry->second;
}

const TPDFStream* ViewerAppearances::MakeForFreeText(const TPDFDictionary& annotation) {
  DefaultResources& resources = copies_->form->Resources();
  const std::string key = DefaultAppearance(annotation.StringValue("DA")).FontKey();
  TPDFFont* font = key.empty() ? nullptr : resources.GetFont(key);
  if (!font) font = resources.GetFont(StandardFontKey(TPDFStdFont::kHelvetica));
  TPDFDictionary* shared = resources.ShareWithAppearances();
  if (!font || !shared) return nullptr;
  return NewFreeTextAppearance(annotation, *font, *shared, copies_->store);
}

const TPDFStream* ViewerAppearances::MakeForWidget(const TPDFDictionary& widget) {
  if (!copies_->original) return nullptr;

  // The widget and the fields above it, from which it inherits.
  std::vector<TPDFDictionary*> chain;
  VisitedSet visited;
  for (auto* node = As<TPDFDictionary>(copies_->table.CopyOf(widget));
       node && chain.size() < kDeepestField && visited.Add(node); node = node->Find<TPDFDictionary>("Parent")) {
    chain.push_back(node);
  }
  if (chain.empty()) return nullptr;
  TPDFDictionary& copy = *chain.front();
  chain.back()->PurgeKey("Parent");  // The top, or where a cycle or the depth ended the walk.

  // The nearest node with a name holds the value; a widget on its own is its own field.
  TPDFForm& form = *copies_->form;
  std::vector<TPDFField*> nodes(chain.size());
  for (size_t i = chain.size(); i-- > 0;)
    nodes[i] = &form.NodeOf(*chain[i], i + 1 < chain.size() ? nodes[i + 1] : nullptr);
  TPDFField* field = nodes.front();
  for (size_t i = 0; i < chain.size(); ++i) {
    if (chain[i]->Has("T")) {
      field = nodes[i];
      break;
    }
  }

  const TPDFFieldType type = field->StoredType();
  if (type == TPDFFieldType::kUnknown || type == TPDFFieldType::kSignature) return nullptr;
  if (HasStates(type)) {
    if (NormalAppearance(copy)) return nullptr;
    SupplyMissingMark(*field, copy);
  } else {
    if (!NeedsNewAppearance(*field, copy)) return nullptr;
    copy.PurgeKey("AP");  // What the writer would replace is the document's.
    UpdateAppearanceStream(*field, copy);
  }
  return NormalAppearance(copy);
}

}  // namespace veldomark
