// Pages as our own engine draws them. For tests that link the facade.
#pragma once

#include <gtest/gtest.h>

#include "engine/api/zalto_pdf.h"
#include "tests/support/picture.h"

namespace veldomark::test {

/// Selects the renderer that the application uses.
inline void UseExternalRenderer(TZaltoPDF& engine) {
  ASSERT_EQ(engine.SetKemRFileName(u"HalvikPDFRenderer.dll"), 1);
  engine.SelectRenderer(3);
}

/// A page of the selected document, by the selected renderer.
inline Picture EnginePicture(TZaltoPDF& engine, int page = 1, double dpi = 72) {
  return Picture::FromImageFile(engine.RenderPageToString(dpi, page, 0));
}

}  // namespace veldomark::test
