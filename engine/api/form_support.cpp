/*
 * Resolves the integer by which callers name a form field: either a position counted from 1, or a
 * kid index that packs a field's position and a kid's number into one tagged int. MakeKidIndex
 * builds such numbers and FieldByIndex takes them apart again, so both have to keep to the same
 * bit layout. The two font functions put a font into a form's resources, with Helvetica as the
 * fallback.
 */
#include "engine/api/form_support.h"

#include "engine/document/fonts/document_fonts.h"
#include "engine/document/forms/document_form.h"

namespace veldomark {
namespace {

// A kid index is this tag, two bytes for the field's position, and one for the kid's number.
constexpr int kKidTag = 0x55000000;
constexpr int kKidBits = 8;
constexpr int kLastKidNumber = 0xFF;
constexpr int kLastFieldIndex = 0xFFFF;

}  // namespace

// Negative numbers can contain the tag's bits as well, 0xD5000101 for instance, and the second
// test shuts them out.
bool IsKidIndex(int index) { return (index & kKidTag) == kKidTag && index > 0; }

int KidNumberOf(int index) { return index & kLastKidNumber; }

int MakeKidIndex(int field_index, int kid_number) {
  if (field_index < 1 || field_index > kLastFieldIndex || kid_number < 1 || kid_number > kLastKidNumber) return 0;
  // Field 3 with kid 2 gives 0x55000000 | 0x300 | 2, which is 0x55000302. The range check above
  // keeps either part from spilling into its neighbour's bits.
  return kKidTag | field_index << kKidBits | kid_number;
}

TPDFField* FieldByIndex(const FacadeState& state, int index, KidIndexes kids) {
  const TPDFForm* form = FindForm(state.Document());
  if (!form) return nullptr;
  // Where kid indexes are refused, the tagged number is looked up as a plain position in the list.
  if (!IsKidIndex(index) || kids == KidIndexes::kRefused) return form->GetField(ToOffset(index));
  // The shift binds tighter than the mask, which then strips the tag: 0x55000302 becomes 0x550003,
  // then 3, and ToOffset makes it 2.
  TPDFField* parent = form->GetField(ToOffset(index >> kKidBits & kLastFieldIndex));
  return parent ? parent->Kid(ToOffset(KidNumberOf(index))) : nullptr;
}

void EnsureFormFont(TZaltoPDF& engine, FacadeState& state, TPDFForm& form) {
  if (form.Resources().FontCount() > 0) return;
  if (const TPDFFont* first = Fonts(state.Document()).GetFont(0)) {
    form.Resources().AddFont(*first);
  } else {
    AddHelveticaToForm(engine, state, form);
  }
}

void AddHelveticaToForm(TZaltoPDF& engine, FacadeState& state, TPDFForm& form) {
  const int font_id = engine.AddStandardFont(static_cast<int>(TPDFStdFont::kHelvetica));
  if (const auto* font = state.IDToDocumentObject<TPDFFont>(font_id)) form.Resources().AddFont(*font);
}

}  // namespace veldomark
