// Appearances made at drawing time for annotations and form fields whose own are missing or left to the viewer.
#pragma once

#include <memory>
#include <unordered_map>

namespace veldomark {

class TPDFDictionary;
class TPDFFontCollection;
class TPDFStream;
class TPDFStructure;

/// Draws widgets with the form appearance writer, as saving a change to the field would, and free text with the fonts
/// of the form; but on copies in a store of its own, so that the document stays as it is. What it makes lives as long
/// as this object, which must therefore outlive every cache that knows objects by their address.
class ViewerAppearances {
 public:
  /// `form` is the document's interactive form dictionary, if it has one; `document` is the document's store.
  ViewerAppearances(const TPDFDictionary* form, const TPDFStructure& document, TPDFFontCollection& fonts);
  ~ViewerAppearances();
  ViewerAppearances(const ViewerAppearances&) = delete;
  ViewerAppearances& operator=(const ViewerAppearances&) = delete;

  const TPDFDictionary* Form() const;
  const TPDFStructure& Document() const;

  /// The appearance to draw in place of the widget's own; null when that stands, or when none can be made.
  const TPDFStream* ForWidget(const TPDFDictionary& widget);
  /// For a free-text annotation that has none; placed on its rectangle like an appearance of its own.
  const TPDFStream* ForFreeText(const TPDFDictionary& annotation);

 private:
  struct Copies;
  using Maker = const TPDFStream* (ViewerAppearances::*)(const TPDFDictionary&);

  /// What `make` gave for the annotation the first time; null when that failed.
  const TPDFStream* Remembered(const TPDFDictionary& annotation, Maker make);
  const TPDFStream* MakeForWidget(const TPDFDictionary& widget);
  const TPDFStream* MakeForFreeText(const TPDFDictionary& annotation);

  std::unique_ptr<Copies> copies_;
  std::unordered_map<const TPDFDictionary*, const TPDFStream*> made_;
};

}  // namespace veldomark
