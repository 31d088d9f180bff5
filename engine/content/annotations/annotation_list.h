// The annotations of a page, by their position in its Annots array.
#pragma once

namespace veldomark {

class TPDFArray;
class TPDFDictionary;

/// A view that remembers nothing, so it is never out of date. Positions count from 0; a null page has no annotations.
class TPDFAnnots {
 public:
  explicit TPDFAnnots(TPDFDictionary* page) : page_(page) {}

  /// Of all entries, whatever they are.
  int Count() const;
  /// Null when there is no such entry, or it is no dictionary.
  TPDFDictionary* At(int index) const;
  /// -1 when the annotation is not on the page. The search begins at `near`.
  int IndexOf(const TPDFDictionary& annotation, int near = 0) const;

  /// Makes the annotation indirect and appends it. There must be a page.
  void Add(TPDFDictionary& annotation);
  /// Removes exactly that entry; a pop-up window that belongs to it stays.
  bool Delete(int index);
  /// Removes the references to dictionaries of another type or without a rectangle; true when there were any.
  bool CheckPageAnnots();

 private:
  TPDFArray* Array() const;

  TPDFDictionary* page_;
};

/// Whether the dictionary's Type, if any, is Annot.
bool IsAnnotation(const TPDFDictionary& dictionary);

}  // namespace veldomark
