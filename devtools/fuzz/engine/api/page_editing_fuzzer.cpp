/*
 * Loads the input twice into one engine, brings pages of the first document into the second, then
 * rearranges, draws on and saves the result. An input that does not load the first time ends the
 * run.
 */
#include "devtools/fuzz/fuzz_target.h"
#include "engine/api/zalto_pdf.h"

VELDOMARK_FUZZ_TARGET(input) {
  veldomark::TZaltoPDF engine;
  if (!engine.LoadFromString(std::string(input), u"")) return;
  // Kept before the second load, which selects the document it opens.
  const int other = engine.SelectedDocument();
  engine.LoadFromString(std::string(input), u"");
  engine.GetPageColorSpaces(0);
  engine.CopyPageRanges(other, u"1-2");
  engine.MergeDocument(other);
  engine.ClonePages(1, 2, 1);
  engine.MovePage(2);
  engine.InsertPages(2, 1);
  engine.DeletePages(3, 2);
  engine.DrawText(9, 9, u"a");
  engine.SplitPageText(0);
  engine.BalancePageTree(0);
  engine.HidePage();
  engine.SaveToString();
}
