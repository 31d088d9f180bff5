// Which pages show which widgets.
#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/objects.h"
#include "engine/document/document_component.h"

namespace veldomark {

class TPDFDocument;
class TPDFField;

/// Goes by the pages' own lists of annotations, which it reads once: a widget's "P" is optional, and often wrong. No
/// page is selected. Widgets are indirect dictionaries, and pages are numbered from 1.
class WidgetPages : public DocumentComponent {
 public:
  explicit WidgetPages(TPDFDocument& document) : document_(document) {}

  /// The first page that lists the widget, else the one that it names; 0 when there is neither.
  int PageOf(const TPDFDictionary& widget);
  /// Every page that lists one of the widgets, in ascending order.
  std::vector<int> PagesListing(std::span<TPDFDictionary* const> widgets);

  /// Makes the widget the last annotation of an existing page, and of no other.
  void Place(TPDFDictionary& widget, int page_number);
  void Remove(std::span<TPDFDictionary* const> widgets);

  void OnEvent(DocumentEvent) override { listings_.reset(); }

 private:
  /// Page numbers, by the annotations' object numbers.
  using Listings = std::unordered_map<int, std::vector<int>>;
  Listings& Read();

  TPDFDocument& document_;
  std::optional<Listings> listings_;
};

/// The annotations of a page; null when there is no such page or list.
TPDFArray* FindAnnots(TPDFDocument& document, int page_number);

/// Removes a field, or one widget of a field, with all that is below it from the form and from the pages.
void DeleteFieldAndWidgets(TPDFDocument& document, TPDFField& field);

}  // namespace veldomark
