// The characters of one line as a reader sees it, which the engine lists (`ListedLine`): the editor's texts that stand
// on it, each a run or runs of one font and place, in order along it. Typing, the caret and a selection work in the
// whole line, and an edit of its characters becomes new texts of the parts that it touches.
#pragma once

#include <QString>
#include <span>
#include <vector>

namespace veldomark {
struct PageObjectListing;
}

namespace veldomark::app {

struct PageObject;

class LineText {
 public:
  /// One text of the line, and where its characters stand in the line's.
  struct Part {
    int object = -1;  ///< Its place in the page's objects.
    qsizetype start = 0;
    qsizetype size = 0;

    qsizetype End() const { return start + size; }
  };

  /// What one part shows after an edit of the line.
  struct Retyped {
    int object = -1;
    QString text;

    bool operator==(const Retyped&) const = default;
  };

  /// What a selection takes of one part: places in the part's own characters, from the first to past the last.
  struct Selected {
    int object = -1;
    qsizetype from = 0;
    qsizetype to = 0;

    bool operator==(const Selected&) const = default;
  };

  LineText() = default;
  /// The texts at `objects`, in order along the line, and what they show; a part that `apart` says stands a gap
  /// after the one before it has a blank of the line's before it, which belongs to neither.
  LineText(std::span<const int> objects, std::span<const QString> texts, std::span<const bool> apart);

  /// The line that the text at `object` of `objects` stands on, as `listing` (which the objects were read with) lists
  /// it: its editable texts that the listing places on it, in order along it, `object` among them. A text that the
  /// listing does not have on a line, or that a field or an annotation shows, is a line of its own.
  static LineText Of(std::span<const PageObject> objects, const PageObjectListing& listing, int object);

  const QString& Text() const { return text_; }
  const std::vector<Part>& Parts() const { return parts_; }
  bool Empty() const { return parts_.empty(); }
  /// The part of the object at `object`; null when it is none of the line's.
  const Part* PartOf(int object) const;
  /// The part that a character typed at `at` would go into: the one that ends there or holds it, else the first
  /// after it, else the last; null for an empty line.
  const Part* PartAt(qsizetype at) const;

  /// The parts that making the line's text `edited` changes, in order along the line, each with its new text. The
  /// edit is the one stretch that differs, which ends where `caret` (the input's caret after it, in `edited`) stands
  /// or after it, as typing, pasting and deleting leave it. What it puts in goes on with the part that ends where the
  /// stretch starts or holds that place, as a typed character takes on the text before the caret, unless the part of
  /// the object at `prefer` (the one the caret was put in) starts there; at the line's start, into its first part.
  /// The parts whose characters it takes out wholly show nothing. A blank between two parts that the edit takes out
  /// alone changes nothing: only their places keep them apart.
  std::vector<Retyped> Edit(const QString& edited, qsizetype caret, int prefer = -1) const;

  /// The characters of each part that the line's characters [from, to) hold, in order along the line: the parts
  /// with some of them, none for a selection of only the blanks between parts, which belong to none.
  std::vector<Selected> Selection(qsizetype from, qsizetype to) const;

 private:
  void Append(int object, const QString& text, bool apart);

  QString text_;
  std::vector<Part> parts_;
};

}  // namespace veldomark::app
