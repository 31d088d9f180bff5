// Entering things in a resource dictionary, so that content can refer to them by name.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/objects.h"

namespace veldomark {

class TPDFFont;

/// The resources of a page, of a form XObject or of anything else with a Resources entry. A page without its own uses,
/// and adds to, those of its nearest ancestor. With a null owner nothing is entered.
class PageResources {
 public:
  explicit PageResources(TPDFDictionary* owner) : owner_(owner) {}

  /// Made when missing or malformed, so not for those who only read.
  TPDFDictionary* GetResources() const;

  /// Enters `reference` under `name` in a category. An entry that refers to another object is replaced.
  void Use(std::string_view category, std::string_view name, TPDFIndRef* reference) const;
  /// `name`, unless the resources give it in `category` to an object other than `reference`'s (a file saved before
  /// may hold any name): then a fresh one, `prefix` and random digits, that they do not hold.
  std::string NameFor(std::string_view category, std::string name, const TPDFIndRef& reference,
                      std::string_view prefix) const;
  /// Enters the font under its name; where the resources give that name to another font, the font takes a fresh
  /// name first, which text shown in it is then written with.
  void UseFont(TPDFFont& font) const;
  void UseXObject(std::string_view name, TPDFIndRef* xobject) const { Use("XObject", name, xobject); }
  void UseGS(std::string_view name, TPDFIndRef* state) const { Use("ExtGState", name, state); }
  void UseColorSpace(std::string_view name, TPDFIndRef* space) const { Use("ColorSpace", name, space); }
  void UsePattern(std::string_view name, TPDFIndRef* pattern) const { Use("Pattern", name, pattern); }
  void UseShading(std::string_view name, TPDFIndRef* shading) const { Use("Shading", name, shading); }
  /// Enters an optional-content group, under a name that is the same wherever the group is used, and returns that name.
  std::string UseOCG(TPDFIndRef& group) const;

  /// Makes the first entry that refers to `original`, here or in a form XObject at any depth, refer to `replacement`.
  /// Returns the entry's name; empty when there is none.
  std::string ReplaceXObject(const TPDFIndRef& original, TPDFIndRef* replacement) const;

 private:
  TPDFDictionary* owner_;
};

/// `UseGS` and its like for a resource dictionary itself.
void UseResource(TPDFDictionary& resources, std::string_view category, std::string_view name, TPDFIndRef* reference);

/// Lists a form field's widget among the page's annotations, unless it is there.
void UseField(TPDFDictionary* page, TPDFIndRef& field);
/// Takes a form field and its kids out of the page's annotations.
void ReleaseField(TPDFDictionary* page, TPDFIndRef& field);

/// A resource dictionary that holds nothing but the usual procedure sets.
TPDFDictionary* NewDefaultResources(TPDFStructure& store);

}  // namespace veldomark
