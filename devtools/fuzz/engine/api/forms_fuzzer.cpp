// Takes the input as a file, and reads, fills, restyles, deletes and flattens whatever form it has.
#include <algorithm>
#include <string>

#include "devtools/fuzz/fuzz_target.h"
#include "engine/api/zalto_pdf.h"

namespace {

using veldomark::TZaltoPDF;

// Each field is exercised along with one kid, so this allows at most 80 rounds.
constexpr int kMostFields = 40;

// Comes before the input, whose objects replace these, so that even a short input is a file with a form.
constexpr std::string_view kFile = R"(%PDF-1.7
1 0 obj <</Type/Catalog/Pages 2 0 R/AcroForm 4 0 R>> endobj
2 0 obj <</Type/Pages/Count 1/Kids[3 0 R]>> endobj
3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 99 99]/Annots[5 0 R 7 0 R 8 0 R]>> endobj
4 0 obj <</Fields[5 0 R 6 0 R 8 0 R]/DA(/Helv 0 Tf 0 g)/XFA 9 0 R>> endobj
5 0 obj <</Subtype/Widget/FT/Tx/T(a)/Ff 16777216/MaxLen 5/Rect[0 0 50 20]/MK<</BC[0]/R 90>>/BS<</S/B/W 2>>>> endobj
6 0 obj <</FT/Btn/T(b)/Ff 32768/Kids[7 0 R]>> endobj
7 0 obj <</Subtype/Widget/Parent 6 0 R/Rect[0 30 9 39]/AS/x/MK<</CA(4)>>/AP<</N<</x 9 0 R>>>>>> endobj
8 0 obj <</Subtype/Widget/FT/Ch/T(c)/Opt[(x)[(y)(z)]]/V[(y)]/Rect[0 50 50 90]>> endobj
9 0 obj <<>> stream
<xdp:xdp xmlns:xdp="http://ns.adobe.com/xdp/"><template xmlns="http://www.xfa.org/schema/xfa-template/3.3/"><subform
name="a"><field name="b"><ui><textEdit/></ui></field></subform></template><xfa:datasets
xmlns:xfa="http://www.xfa.org/schema/xfa-data/1.0/"><xfa:data><a><b>1</b></a></xfa:data></xfa:datasets></xdp:xdp>
endstream endobj
trailer <</Root 1 0 R>>
)";

// Runs the same reads and changes on a field or on a kid, since both are addressed by an index of
// the same kind.
void Exercise(TZaltoPDF& engine, int field) {
  engine.GetFormFieldTitle(field);
  engine.GetFormFieldTabOrderEx(field, 0);
  engine.GetFormFieldJavaScript(field, u"U");
  engine.UpdateAppearanceStream(field);
  // The new value is the old one with a sub-name added, so it is made from what the input holds
  // and not from a constant.
  engine.SetFormFieldValue(field, engine.GetFormFieldValue(field) + engine.GetFormFieldSubName(field, 2));
  engine.SetFormFieldColor(field, 1, 0, 0);
  engine.SetFormFieldCheckStyle(field, 1, 0);
  engine.SetFormFieldRequired(field, 1);
  engine.SetFormFieldResetAction(field, u"K");
  engine.SetFormFieldPage(field, 1);
}

}  // namespace

VELDOMARK_FUZZ_TARGET(input) {
  TZaltoPDF engine;
  if (!engine.LoadFromString(std::string(input.starts_with("%PDF") ? "" : kFile).append(input), u"")) return;
  // The capped count is taken once, before the fields are changed, and the loop runs down to field
  // 1.
  for (int field = std::min(engine.FormFieldCount(), kMostFields); field > 0; --field) {
    Exercise(engine, field);
    // In the built-in form, (b) has a kid, widget 7. For a field without kids, whatever index
    // comes back is exercised all the same.
    Exercise(engine, engine.GetFormFieldKidTempIndex(field, 1));
  }
  engine.GetXFAFormFieldCount();
  // In the built-in template a.b is field b of subform a, whose data is 1, which makes the new
  // value 1|2.
  engine.SetXFAFormFieldValue(u"a.b", engine.GetXFAFormFieldValue(u"a.b") + u"|2");
  engine.SetXFAFormFieldBorderColor(u"a.b", 1, 0, 0);
  // Saved while the fields still stand, since the calls below delete and flatten them.
  engine.SaveToString();

  // A kid goes first, so that flattening meets a form whose field tree has just changed.
  engine.DeleteFormField(engine.GetFormFieldKidTempIndex(2, 1));
  // One field is flattened alone before the rest, so FlattenAllFormFields starts from a partly
  // flattened form.
  engine.UpdateAndFlattenFormField(1);
  engine.FlattenAllFormFields(0);
  engine.SaveToString();
}
