// The callers' names for the facade's numbers agree with the engine's own.
#include "engine/api/facade_codes.h"

#include "engine/content/annotations/annotation_properties.h"
#include "engine/content/forms/check_appearance.h"
#include "engine/content/forms/field_flags.h"
#include "engine/core/encodings/standard_fonts.h"
#include "engine/core/rectangle.h"
#include "engine/document/metadata/initial_view.h"

namespace veldomark {
namespace {

template <typename Engine>
constexpr bool Same(int code, Engine value) {
  return code == static_cast<int>(value);
}

static_assert(Same(dimension::kLeft, TPDFDimension::kLeft) && Same(dimension::kBottom, TPDFDimension::kBottom));
static_assert(Same(annot_tag::kSubtype, AnnotTag::kSubtype) && Same(annot_tag::kContents, AnnotTag::kContents) &&
              Same(annot_tag::kName, AnnotTag::kName) && Same(annot_tag::kModified, AnnotTag::kModified) &&
              Same(annot_tag::kLeft, AnnotTag::kLeft) && Same(annot_tag::kHeight, AnnotTag::kHeight) &&
              Same(annot_tag::kAuthor, AnnotTag::kAuthor) && Same(annot_tag::kUrl, AnnotTag::kUri) &&
              Same(annot_tag::kSubject, AnnotTag::kSubject));
static_assert(Same(standard_font::kCourier, TPDFStdFont::kCourier) &&
              Same(standard_font::kHelvetica, TPDFStdFont::kHelvetica) &&
              Same(standard_font::kTimesRoman, TPDFStdFont::kTimesRoman) &&
              Same(standard_font::kZapfDingbats, TPDFStdFont::kZapfDingbats));
static_assert(Same(field_type::kText, TPDFFieldType::kText) && Same(field_type::kChoice, TPDFFieldType::kChoice) &&
              Same(field_type::kCheckBox, TPDFFieldType::kCheckbox) &&
              Same(field_type::kParent, TPDFFieldType::kParent));
static_assert(field_flag::kChoiceTypes[choice_type::kListBox] == 0 &&
              field_flag::kChoiceTypes[choice_type::kComboBox] == field_flag::kCombo &&
              field_flag::kChoiceTypes[choice_type::kMultiSelectList] == field_flag::kMultiSelect &&
              field_flag::kChoiceTypes[choice_type::kEditableComboBox] == (field_flag::kCombo | field_flag::kEdit));
static_assert(Same(check_style::kCross, TPDFFormFieldCheckStyle::kCross) &&
              Same(check_style::kCircle, TPDFFormFieldCheckStyle::kCircle) &&
              Same(check_style::kStar, TPDFFormFieldCheckStyle::kStar) &&
              Same(check_style::kNone, TPDFFormFieldCheckStyle::kNone));
static_assert(Same(check_position::kLeft, TPDFFormFieldCheckPosition::kLeft) &&
              Same(check_position::kCentre, TPDFFormFieldCheckPosition::kCenter) &&
              Same(check_position::kRight, TPDFFormFieldCheckPosition::kRight));
static_assert(Same(static_cast<int>(PageMode::kOutlines), TPDFPageMode::kUseOutlines) &&
              Same(static_cast<int>(PageMode::kLayers), TPDFPageMode::kUseOC) &&
              Same(static_cast<int>(PageMode::kAttachments), TPDFPageMode::kUseAttachments));
static_assert(Same(static_cast<int>(PageLayoutHint::kTwoPageRight), TPDFPageLayout::kTwoPageRight) &&
              Same(static_cast<int>(PageLayoutHint::kNone), TPDFPageLayout::kNone));

}  // namespace
}  // namespace veldomark
