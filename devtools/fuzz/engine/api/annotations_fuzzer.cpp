// Takes the input as a file, and reads, changes, flattens and deletes the annotations of its first page.
#include <algorithm>
#include <string>

#include "devtools/fuzz/fuzz_target.h"
#include "engine/api/zalto_pdf.h"

namespace {

using veldomark::TZaltoPDF;

// An input can list a great many annotations, so this bounds the time that one run takes.
constexpr int kMostAnnotations = 40;
constexpr int kFirstTag = 101, kLastTag = 142;

// Comes before the input, whose objects replace these, so that even a short input is a page with one of each kind.
constexpr std::string_view kFile = R"(%PDF-1.7
1 0 obj <</Type/Catalog/Pages 2 0 R/Names<</Dests<</Names[(d)[3 0 R/Fit]]>>>>>> endobj
2 0 obj <</Type/Pages/Count 1/Kids[3 0 R]>> endobj
3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 99 99]/Annots[4 0 R 5 0 R 6 0 R 7 0 R 8 0 R 9 0 R 10 0 R 11 0 R]>>
endobj
4 0 obj <</Subtype/Text/Rect[0 0 9 9]/Contents(a)/T(b)/Popup 5 0 R/C[1 0 0]/M(D:20240101)/IRT 7 0 R>> endobj
5 0 obj <</Subtype/Popup/Parent 4 0 R/Rect[9 9 50 50]/Open true>> endobj
6 0 obj <</Subtype/Link/Rect[0 20 9 29]/A<</S/GoToR/F(x.pdf)/D[2/Fit]/NewWindow true>>/Border[0 0 2]>> endobj
7 0 obj <</Subtype/Highlight/Rect[0 30 40 40]/QuadPoints[0 40 40 40 0 30 40 30]/C[0 1 0 0]/CA .5/RC(<p/>)>> endobj
8 0 obj <</Subtype/FileAttachment/Rect[0 50 9 59]/FS<</Type/Filespec/F(../a.txt)/UF(a.txt)/EF<</F 12 0 R>>>>>> endobj
9 0 obj <</Subtype/Sound/Rect[0 60 9 69]/Sound 13 0 R>> endobj
10 0 obj <</Subtype/Stamp/Rect[20 0 60 20]/Name/Approved/AP<</N 14 0 R>>/BS<</S/D/W 3/D[2 1]>>>> endobj
11 0 obj <</Subtype/Link/Rect[20 30 30 40]/Dest(d)/A<</S/URI/URI(http://a/)/Next<</S/JavaScript/JS(1)>>>>>> endobj
12 0 obj <</Type/EmbeddedFile/Length 3>> stream
abc
endstream endobj
13 0 obj <</Type/Sound/R 8000/C 2/B 16/E/Signed/Length 8>> stream
abcdefgh
endstream endobj
14 0 obj <</Subtype/Form/BBox[0 0 40 20]/Length 12>> stream
0 0 9 9 re f
endstream endobj
trailer <</Root 1 0 R>>
)";

// Asks for each tag as a string, an integer and a number, whatever its real type, so getters also
// meet values of the wrong kind.
void Read(TZaltoPDF& engine, int index) {
  for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
    engine.GetAnnotStrProperty(index, tag);
    engine.GetAnnotIntProperty(index, tag);
    engine.GetAnnotDblProperty(index, tag);
  }
  // At most four quads are read, from the highest number down. With four, the last argument goes
  // 5, 4, 3, 2.
  for (int quad = std::min(engine.GetAnnotQuadCount(index), 4); quad > 0; --quad) {
    engine.GetAnnotQuadPoints(index, quad, 1 + quad % 8);
  }
  engine.GetAnnotActionID(index);
  engine.GetAnnotDest(index);
  engine.GetAnnotSoundToString(index, index % 2);
  engine.GetAnnotEmbeddedFileName(index, 0);
  engine.GetAnnotEmbeddedFileToString(index, 0);
  engine.IsAnnotFormField(index);
}

// Spreads the changes over the annotations by their index, so neighbours get different tags,
// styles and quads while one input still gives the same run each time.
void Change(TZaltoPDF& engine, int index) {
  // With indexes from 1 to 40 the tag runs from 102 to 141, one for each annotation.
  engine.SetAnnotStrProperty(index, kFirstTag + index % (kLastTag - kFirstTag), u"é");
  engine.SetAnnotIntProperty(index, 109, 4);
  // The tag cycles through 105 to 108: index 1 takes 106 and index 4 takes 105.
  engine.SetAnnotDblProperty(index, 105 + index % 4, 7.5);
  engine.SetAnnotBorderStyle(index, 2, index % 5, 3, 1);
  engine.SetMarkupAnnotStyle(index, 0, 0, 1, 50);
  engine.SetAnnotQuadPoints(index, 1 + index % 2, 0, 0, 9, 0, 9, 9, 0, 9);
  engine.SetAnnotContents(index, u"x");
}

}  // namespace

VELDOMARK_FUZZ_TARGET(input) {
  TZaltoPDF engine;
  // An input that starts with the PDF header stands alone; other input, even if empty, is appended
  // to kFile. A load that fails ends the run.
  if (!engine.LoadFromString(std::string(input.starts_with("%PDF") ? "" : kFile).append(input), u"")) return;
  const int count = std::min(engine.AnnotationCount(), kMostAnnotations);
  for (int index = 1; index <= count; ++index) {
    Read(engine, index);
    Change(engine, index);
  }
  // These two come after the loop, so they are saved and flattened without having gone through
  // Read and Change.
  engine.AddNoteAnnotation(10, 90, 1, 20, 80, 40, 30, u"t", u"c", 1, 1, 0, 1);
  engine.AddTextMarkupAnnotation(2, 0, 50, 40, 10);
  // Saves once with the changed annotations still in place; the save at the end covers the page
  // after deleting and flattening.
  engine.SaveToString();

  engine.CheckPageAnnots();
  engine.DeleteAnnotation(2);
  // The count is taken afresh, as annotations were added and deleted since. Going from the highest
  // index down keeps the lower ones valid if flattening takes an annotation off the page.
  for (int index = std::min(engine.AnnotationCount(), kMostAnnotations); index > 0; --index)
    engine.FlattenAnnot(index, 0);
  engine.SaveToString();
}
