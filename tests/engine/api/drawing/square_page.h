// The page that the drawing tests draw on.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"

namespace veldomark::test {

/// A page 300 points square, measured from its top-left corner.
class SquarePage : public testing::Test {
 protected:
  SquarePage() {
    engine_.SetPageDimensions(300, 300);
    engine_.SetOrigin(1);
  }

  /// The document as saved, which must be sound.
  std::string Saved() {
    const std::string pdf = engine_.SaveToString();
    EXPECT_TRUE(IsSoundPdf(pdf));
    return pdf;
  }

  TZaltoPDF engine_;
};

}  // namespace veldomark::test
