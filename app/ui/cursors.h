// The pointers of the viewer's and the editor's tools.
#pragma once

#include <QCursor>

namespace veldomark::app {

/// Tools select their pointer by these numbers.
enum class ToolCursor {
  kPickColor = 51,
  kZoomArea,
  kRotate = 100,
  kAddFieldText,
  kAddFieldScrollBox,
  kAddFieldComboBox,
  kAddFieldCheckBox,
  kAddFieldRadioBtn,
  kAddFieldButton,
  kAddFieldSign,
  kAddAnnotFreeText,
  kAddAnnotNote,
  kAddAnnotComment,
  kAddAnnotHelp,
  kAddAnnotInsert,
  kAddAnnotKey,
  kAddAnnotNewParagraph,
  kAddAnnotParagraph,
  kAddAnnotStamp,
  kAddImage,
  kAddRectangle,
  kAddRectangleRounded,
  kAddLine,
  kAddPolyline,
  kAddPolygon,
  kAddCircle,
  kAddEllipse,
  kAddArc,
  kAddPie,
  kAddCurve,
  kAddArrowSingle,
  kAddArrowDouble,
  kAddArrowTriple,
  kAddArrowQuad,
  kAddArrowBlockSingle,
  kAddArrowBlockDouble,
  kAddArrowCornerSingle,
  kAddArrowCornerDouble,
  kAddArrowChevron,
  kAddPencil,
  kAddBarcode,
  kAddText,
};

/// A cross-hair with the tool's icon beside it.
QCursor LoadCursor(ToolCursor tool);

}  // namespace veldomark::app
