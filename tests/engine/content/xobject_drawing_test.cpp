/*
 * Compares the PDF operators that drawing a form writes with exact text, down to signs, digits and
 * the order of the matrices.
 */
#include "engine/content/xobject_drawing.h"

#include <gtest/gtest.h>

#include "engine/content/painter.h"

namespace veldomark {
namespace {

TEST(XObjectDrawing, ScalesAFormIntoItsBoxWithoutLosingDigits) {
  TPDFPainter painter;
  // 306/612 = 0.5 is written as 5 with a second matrix of 0.1; y is 500 - 396 - 20 * 0.5 = 94.
  DrawXObject(painter, {nullptr, "Fm", 612, 792, 10, 20}, {100, 500, 306, 396});
  DrawXObjectAngle(painter, "Fm", {5, 6, 100, 100, 90}, {300, 200});
  DrawXObjectMatrix(painter, "Fm", {1, 2, 3, 4, 5, 6}, {612, 792});
  EXPECT_EQ(painter.Written(),
            "q\n5 0 0 5 95 94 cm\n0.1 0 0 0.1 0 0 cm\n/Fm Do\nQ\n"
            "q\n0 1 -1 0  5 6 cm\n3.3333 0 0 5 0 0 cm\n0.1 0 0 0.1 0 0 cm\n/Fm Do\nQ\n"
            "q\n1 2 3 4 5 6 cm\n0.00163399 0 0 0.00126263 0 0 cm\n/Fm Do\nQ\n");
}

TEST(XObjectDrawing, DrawsNothingOfAFormWithoutSize) {
  TPDFPainter painter;
  DrawXObject(painter, {nullptr, "Fm", 0, 792}, {0, 0, 1, 1});
  DrawXObjectMatrix(painter, "Fm", {}, {612, 0});
  EXPECT_EQ(painter.Written(), "");
}

}  // namespace
}  // namespace veldomark
