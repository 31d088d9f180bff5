// Appearances made at drawing time for form fields whose own are missing or left to the viewer.
#pragma once

#include <memory>
#include <unordered_map>

namespace veldomark {

class TPDFDictionary;
class TPDFFontCollection;
class TPDFStream;

/// Draws widgets with the form appearance writer, as saving a change to the field would, but on copies in a store of
/// its own: the document stays as it is. What it makes lives as long as this object, which must therefore outlive
/// every cache that knows objects by their address.
class WidgetAppearances {
 public:
  /// `form` is the document's interactive form dictionary.
  WidgetAppearances(const TPDFDictionary& form, TPDFFontCollection& fonts);
  ~WidgetAppearances();
  WidgetAppearances(const WidgetAppearances&) = delete;
  WidgetAppearances& operator=(const WidgetAppearances&) = delete;

  const TPDFDictionary& Form() const;

  /// The appearance to draw in place of the widget's own; null when that stands, or when none can be made.
  const TPDFStream* Find(const TPDFDictionary& widget);

 private:
  struct Copies;
  std::unique_ptr<Copies> copies_;
  std::unordered_map<const TPDFDictionary*, const TPDFStream*> made_;
};

}  // namespace veldomark
