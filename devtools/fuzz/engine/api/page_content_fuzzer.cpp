// Draws the input as the content of a page, whose resources offer one of everything and call each other, reads its
// text both ways, and lists its objects.
#include <string>

#include "devtools/fuzz/fuzz_target.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"

namespace {

// Without cross-references: the engine finds the objects itself.
constexpr std::string_view kFile = R"(%PDF-1.7
1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj
2 0 obj <</Type/Pages/Count 1/Kids[3 0 R]>> endobj
3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 64 64]/Contents 4 0 R/Resources<<
  /Font<</F<</Subtype/Type1/BaseFont/Helvetica>>
    /T<</Subtype/Type3/FontMatrix[.1 0 0 .1 0 0]/Encoding<</Differences[97/a]>>/CharProcs<</a 5 0 R>>>>>>
  /XObject<</X 5 0 R>> /Pattern<</P 6 0 R/S<</PatternType 2/Shading 7 0 R>>>> /Shading<</S 7 0 R>>
  /ExtGState<</A<</ca .5/CA .5/BM/Hue>>/M<</SMask<</S/Luminosity/G 5 0 R>>>>>>>>>> endobj
4 0 obj <</Length 1>> stream
n
endstream endobj
5 0 obj <</Subtype/Form/BBox[0 0 50 50]/Group<</S/Transparency/K true>>/Length 18>> stream
0 0 9 9 re B /X Do
endstream endobj
6 0 obj <</PatternType 1/TilingType 1/PaintType 1/BBox[0 0 7 7]/XStep 5/YStep 9/Length 12>> stream
0 0 4 4 re f
endstream endobj
7 0 obj <</ShadingType 3/ColorSpace/DeviceGray/Coords[9 9 1 30 30 20]/Function<</FunctionType 2/Domain[0 1]/N 1>>>> endobj
trailer <</Root 1 0 R>>
)";
constexpr int kContentObject = 4;

}  // namespace

VELDOMARK_FUZZ_TARGET(input) {
  veldomark::TZaltoPDF engine;
  engine.SetKemRFileName(u"HalvikPDFRenderer.dll");
  engine.SelectRenderer(3);
  engine.LoadFromString(std::string(kFile), u"");
  engine.SetObjectAsStreamFromString(kContentObject, input, 0);
  engine.RenderPageToString(72, 1, 0);
  for (const int layout : {0, 2, 5, 7}) engine.GetPageText(layout);
  engine.GetPageObjectListing();
}
