// Pages that the tests of several back-ends draw.
#pragma once

#include <string>

#include "tests/support/pdf_builder.h"

namespace veldomark::test {

/// What every back-end but HTML5 and plain GDI can show: a filled and stroked path, dashes, an even-odd clip, a form
/// with a matrix, text, a plain, a masked and a stencil image, and a spot colour with a bracket in its name.
inline std::string OpaqueSamplePdf() {
  PdfBuilder pdf;
  const std::string form = pdf.AddStream("/Subtype /Form /BBox [0 0 10 10] /Matrix [3 1 -1 3 120 10]",
                                         "0 0.6 0 rg -5 -5 30 30 re f 1 G 0 0 m 10 10 l S");
  const std::string image = "/Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 /Filter /ASCIIHexDecode ";
  const std::string mask = pdf.AddStream(image + "/ColorSpace /DeviceGray", "FF0000FF>");
  const std::string pixels = "FF0000 00FF00 0000FF FF00FF>";
  const std::string plain = pdf.AddStream(image + "/ColorSpace /DeviceRGB", pixels);
  const std::string masked = pdf.AddStream(image + "/ColorSpace /DeviceRGB /SMask " + mask, pixels);
  pdf.AddPage(
      "1 0 0 rg 0 0 1 RG 6 w 15 15 40 30 re B [8 6] 0 d 4 w 65 30 m 105 30 l S [] 0 d /Form Do "
      "q 10 60 40 40 re 20 70 20 20 re W* n 0 1 1 rg 0 50 70 70 re f Q "
      "/Spot cs 1 scn 60 60 30 30 re f "
      "q 40 0 0 40 10 110 cm /Plain Do Q q 40 0 0 40 60 110 cm /Masked Do Q "
      "q 1 0.5 0 rg 40 0 0 40 110 110 cm BI /W 2 /H 2 /IM true /F /AHx ID 4080> EI Q "
      "0 g BT /F1 30 Tf 10 165 Td (Back ends) Tj ET",
      "/Resources << /XObject << /Form " + form + " /Plain " + plain + " /Masked " + masked +
          " >> /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /ColorSpace << /Spot "
          "[/Separation /Ink#29 /DeviceCMYK << /FunctionType 2 /Domain [0 1] /N 1 /C0 [0 0 0 0] /C1 [0 0 1 0] >>] >> "
          ">>");
  return pdf.Build();
}

/// Constant alpha, an axial shading, a tiling pattern and a text clip.
inline std::string PatternedSamplePdf() {
  PdfBuilder pdf;
  const std::string tile =
      pdf.AddStream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 20 /YStep 20 /Resources << >>",
                    "0 0.5 0 rg 0 0 10 10 re f");
  pdf.AddPage(
      "0 0 1 rg 10 10 40 40 re f q /Half gs 1 0 0 rg 30 30 40 40 re f Q "
      "q 100 10 80 40 re W n /Ramp sh Q /Pattern cs /Tile scn 0 80 200 60 re f "
      "q BT /F1 50 Tf 7 Tr 10 150 Td (A) Tj (B) Tj ET 1 0 1 rg 0 140 200 60 re f Q",
      "/Resources << /ExtGState << /Half << /ca 0.5 >> >> /Pattern << /Tile " + tile +
          " >> /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /Shading << /Ramp << "
          "/ShadingType 2 /ColorSpace /DeviceRGB /Coords [100 0 180 0] "
          "/Function << /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 0 0] /C1 [0 0 1] >> >> >> >>");
  return pdf.Build();
}

}  // namespace veldomark::test
