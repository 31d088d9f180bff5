// What a content writer gives back: the edits to apply, or why it refused to make any.
#pragma once

#include <QString>
#include <QTransform>

#include "app/editing/content/content_edits.h"

namespace veldomark::app {

enum class WriteRefusal {
  kNone,
  kDamagedContent,       ///< The tree failed to load: nothing may be written.
  kObjectNotFound,       ///< No node carries the object's identifier.
  kSingularMatrix,       ///< The transformation in force cannot be undone.
  kCannotIsolate,        ///< The object shares what would have to change with others.
  kUnsupportedOperator,  ///< The object is drawn by an operator this writer does not rewrite.
  kBadValue,             ///< The value cannot be written.
  kOutOfMemory,          ///< The tree could not be read in the memory left: nothing may be written.
};

/// The message for the user.
QString RefusalText(WriteRefusal refusal);

class ContentTree;
/// Why nothing may be written to a tree that failed to load.
WriteRefusal LoadRefusal(const ContentTree& tree);

struct ContentWrite {
  static ContentWrite Refused(WriteRefusal why) {
    ContentWrite result;
    result.refusal = why;
    return result;
  }

  bool Ok() const { return refusal == WriteRefusal::kNone; }

  ContentEdits edits;
  WriteRefusal refusal = WriteRefusal::kNone;
  /// For the geometry writers: where the object now stands, from the numbers as written (rounded), so that its
  /// corners agree with what a fresh reading of the content will find.
  QTransform written;
};

}  // namespace veldomark::app
