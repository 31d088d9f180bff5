// Takes the input as a file, and reads and edits its bookmarks, annotations, layers and attachments.
#include <algorithm>
#include <string>

#include "devtools/fuzz/fuzz_target.h"
#include "engine/api/zalto_pdf.h"

namespace {

using veldomark::TZaltoPDF;

// Caps each listing loop below, so that the cost of an input does not grow with the number of
// items it claims to have.
constexpr int kMostItems = 40;
// Both ends are included: 42 tags, each read as string, integer and double, make 126 calls for one
// annotation.
constexpr int kFirstTag = 101, kLastTag = 142;

// Comes before the input, whose objects replace these, so that even a short input is a file with something of each.
constexpr std::string_view kFile = R"(%PDF-1.7
1 0 obj <</Type/Catalog/Pages 2 0 R/Outlines 4 0 R/Names<</EmbeddedFiles<</Names[(f)9 0 R]>>>>
/OCProperties<</OCGs[10 0 R]/D<</OFF[10 0 R]/Order[(L)10 0 R]/AS[<</Event/View/OCGs[10 0 R]>>]>>>>>> endobj
2 0 obj <</Type/Pages/Count 1/Kids[3 0 R]>> endobj
3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 99 99]/Rotate 90/Annots[7 0 R 8 0 R]>> endobj
4 0 obj <</First 5 0 R/Last 6 0 R/Count 2>> endobj
5 0 obj <</Title(a)/Parent 4 0 R/Next 6 0 R/Dest[3 0 R/XYZ 0 0 0]>> endobj
6 0 obj <</Title(b)/Parent 4 0 R/Prev 5 0 R/A<</S/GoToR/F(x.pdf)/D[2/Fit]/Next<</S/URI/URI(u)>>>>>> endobj
7 0 obj <</Type/Annot/Subtype/Link/Rect[0 0 9 9]/A<</S/GoTo/D[3 0 R/Fit]>>>> endobj
8 0 obj <</Type/Annot/Subtype/Square/Rect[9 9 40 40]/AS/On/AP<</N<</On 11 0 R>>>>/QuadPoints[1 2 3 4 5 6 7 8]>> endobj
9 0 obj <</Type/Filespec/F(f.txt)/EF<</F 11 0 R>>>> endobj
10 0 obj <</Type/OCG/Name(L)>> endobj
11 0 obj <</BBox[0 0 9 9]/Matrix[0 1 -1 0 9 0]/Length 10>> stream
0 0 9 9 re f
endstream endobj
trailer <</Root 1 0 R>>
)";

// Takes an ID as GetOutlineID gives it, not a position in the list.
void ReadOutline(TZaltoPDF& engine, int id) {
  engine.OutlineTitle(id);
  engine.GetOutlineWebLink(id);
  engine.GetOutlineOpenFile(id);
  engine.GetOutlineJavaScript(id);
  // Covers an outline that names its destination directly, as the built-in title (a) does with
  // /Dest.
  const int destination = engine.GetOutlineDest(id);
  engine.GetDestValue(destination, 2);
  engine.GetDestName(destination);
  // Covers the longer way, from outline to action to destination to page, which the built-in title
  // (b) needs because it has only /A.
  engine.GetDestPage(engine.GetActionDest(engine.GetOutlineActionID(id)));
  engine.GetOutlinePage(id);
}

// Unlike ReadOutline, this takes the position itself, counted from 1.
void ReadAnnotation(TZaltoPDF& engine, int index) {
  for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
    engine.GetAnnotStrProperty(index, tag);
    engine.GetAnnotIntProperty(index, tag);
    engine.GetAnnotDblProperty(index, tag);
  }
  // The count serves as the number of the last quad, and 8 is the last of its values. Without
  // quads, 0 is passed.
  engine.GetAnnotQuadPoints(index, engine.GetAnnotQuadCount(index), 8);
  engine.GetDestPage(engine.GetAnnotDest(index));
  engine.GetAnnotSoundToString(index, 1);
  engine.GetAnnotEmbeddedFileToString(index, 0);
}

}  // namespace

VELDOMARK_FUZZ_TARGET(input) {
  TZaltoPDF engine;
  // An input that starts with %PDF is loaded alone; anything else is appended to kFile. An input
  // that does not load ends the run here, before any call that needs a document.
  if (!engine.LoadFromString(std::string(input.starts_with("%PDF") ? "" : kFile).append(input), u"")) return;
  // Positions run from the capped count down to 1, so with 50 outlines 40 to 1 are read, and with
  // none the loop is skipped.
  for (int index = std::min(engine.OutlineCount(), kMostItems); index > 0; --index) {
    ReadOutline(engine, engine.GetOutlineID(index));
  }
  for (int index = std::min(engine.AnnotationCount(), kMostItems); index > 0; --index) ReadAnnotation(engine, index);
  for (int index = std::min(engine.OptionalContentGroupCount(), kMostItems); index > 0; --index) {
    engine.GetOptionalContentGroupVisible(engine.GetOptionalContentGroupID(index));
  }
  for (int item = std::min(engine.GetOptionalContentConfigOrderCount(1), kMostItems); item > 0; --item) {
    engine.GetOptionalContentConfigOrderItemLabel(1, item);
    engine.GetOptionalContentConfigOrderItemLevel(1, item);
  }
  for (int index = std::min(engine.EmbeddedFileCount(), kMostItems); index > 0; --index) {
    engine.GetEmbeddedFileStrProperty(index, 1);
    engine.GetEmbeddedFileContentToString(index);
  }
  engine.GetPageLabel(1);
  // Written as loaded, before the edits below change it.
  engine.SaveToString();

  // The edits do not check that their items exist, so an input without outlines sends whatever ID
  // comes back for a missing one through the same calls.
  const int first = engine.GetOutlineID(1);
  // The last position is found from the count. With a single outline, both arguments are that
  // outline.
  engine.MoveOutlineAfter(first, engine.GetOutlineID(engine.OutlineCount()));
  engine.NewOutline(engine.GetOutlineID(2), u"new", 1, 0);
  engine.CloseOutline(first);
  // The ID is looked up again, because the move and the insertion above may have put another
  // outline second.
  engine.RemoveOutline(engine.GetOutlineID(2));
  engine.SetAnnotDblProperty(1, 105, 5);
  engine.NormalizePage(1);
  // Works on the last annotation, while the deletion below takes the first, so a page with several
  // meets both ends of its list.
  engine.FlattenAnnot(engine.AnnotationCount(), 0);
  engine.CheckPageAnnots();
  engine.DeleteAnnotation(1);
  engine.SetEmbeddedFileStrProperty(1, 5, u"g");
  engine.RemoveEmbeddedFile(1);
  engine.DeleteOptionalContentGroup(engine.GetOptionalContentGroupID(1));
  engine.AddPageLabels(1, 2, 0, u"p");
  // Writes the edited document, so that whatever the edits left behind is also walked by the
  // writer.
  engine.SaveToString();
}
