// What the rows of a batch say about their document after a run.
#pragma once

#include <QString>

namespace veldomark::app {

/// The status of a row that no run has touched.
QString UnprocessedText();
/// The text of a result of SignFile or of a sign process; `batch` for the batch, whose field may already exist.
QString SignResultText(int result, bool batch);
/// The text of a result of LinearizeFile; every result but 1 is a failure.
QString LinearizeResultText(int result);

}  // namespace veldomark::app
