// The callers' names for the facade's numbers agree with the engine's own.
#include "engine/api/facade_codes.h"

#include <algorithm>
#include <utility>

#include "engine/content/annotations/annotation_properties.h"
#include "engine/content/annotations/icons.h"
#include "engine/content/annotations/new_annotations.h"
#include "engine/content/forms/check_appearance.h"
#include "engine/content/forms/field_flags.h"
#include "engine/core/encodings/standard_fonts.h"
#include "engine/core/rectangle.h"
#include "engine/core/security/security_info.h"
#include "engine/document/attachments/embedded_files.h"
#include "engine/document/document_settings.h"
#include "engine/document/extraction/page_extraction.h"
#include "engine/document/metadata/information.h"
#include "engine/document/metadata/initial_view.h"
#include "engine/document/navigation/destinations.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/fonts/pdf_font.h"
#include "engine/images/image_file.h"
#include "engine/render/back_end.h"
#include "engine/render/extract/image_list.h"

namespace veldomark {
namespace {

template <typename Engine>
constexpr bool Same(int code, Engine value) {
  return code == static_cast<int>(value);
}

/// Every pair of a table of names and the engine's values.
template <typename Engine, std::size_t kCount>
constexpr bool AllSame(const std::pair<int, Engine> (&table)[kCount]) {
  return std::ranges::all_of(table, [](const auto& pair) { return Same(pair.first, pair.second); });
}

static_assert(Same(renderer::kBuiltIn, RendererKind::kBuiltIn) && Same(renderer::kCairo, RendererKind::kCairo) &&
              Same(renderer::kExternal, RendererKind::kKemR) && Same(renderer::kOutside, RendererKind::kPDFium));
static_assert(Same(origin::kBottomLeft, PageOrigin::kBottomLeft) && Same(origin::kTopLeft, PageOrigin::kTopLeft) &&
              Same(origin::kTopRight, PageOrigin::kTopRight) && Same(origin::kBottomRight, PageOrigin::kBottomRight));
static_assert(kInformationKeys[information::kAuthor] == "Author" && kInformationKeys[information::kTitle] == "Title" &&
              kInformationKeys[information::kSubject] == "Subject" &&
              kInformationKeys[information::kKeywords] == "Keywords" &&
              kInformationKeys[information::kCreator] == "Creator" &&
              kInformationKeys[information::kProducer] == "Producer" &&
              kInformationKeys[information::kCreationDate] == "CreationDate" &&
              kInformationKeys[information::kModDate] == "ModDate");
static_assert(Same(dimension::kLeft, TPDFDimension::kLeft) && Same(dimension::kBottom, TPDFDimension::kBottom));
constexpr std::pair<int, AnnotTag> kAnnotTags[] = {
    {annot_tag::kSubtype, AnnotTag::kSubtype},
    {annot_tag::kContents, AnnotTag::kContents},
    {annot_tag::kName, AnnotTag::kName},
    {annot_tag::kModified, AnnotTag::kModified},
    {annot_tag::kLeft, AnnotTag::kLeft},
    {annot_tag::kTop, AnnotTag::kTop},
    {annot_tag::kWidth, AnnotTag::kWidth},
    {annot_tag::kHeight, AnnotTag::kHeight},
    {annot_tag::kFlags, AnnotTag::kFlags},
    {annot_tag::kAuthor, AnnotTag::kAuthor},
    {annot_tag::kUrl, AnnotTag::kUri},
    {annot_tag::kActionType, AnnotTag::kActionType},
    {annot_tag::kWindowsLaunchFile, AnnotTag::kWindowsLaunchFile},
    {annot_tag::kLaunchFile, AnnotTag::kLaunchFile},
    {annot_tag::kRemoteFile, AnnotTag::kRemoteFile},
    {annot_tag::kRemotePage, AnnotTag::kRemotePage},
    {annot_tag::kColorSpace, AnnotTag::kColorSpace},
    {annot_tag::kGray, AnnotTag::kGray},
    {annot_tag::kRed, AnnotTag::kRed},
    {annot_tag::kGreen, AnnotTag::kGreen},
    {annot_tag::kBlue, AnnotTag::kBlue},
    {annot_tag::kCyan, AnnotTag::kCyan},
    {annot_tag::kMagenta, AnnotTag::kMagenta},
    {annot_tag::kYellow, AnnotTag::kYellow},
    {annot_tag::kBlack, AnnotTag::kBlack},
    {annot_tag::kSubject, AnnotTag::kSubject},
    {annot_tag::kInReplyTo, AnnotTag::kInReplyTo},
    {annot_tag::kUnicodeLaunchFile, AnnotTag::kUnicodeLaunchFile},
    {annot_tag::kUnicodeRemoteFile, AnnotTag::kUnicodeRemoteFile},
    {annot_tag::kPage, AnnotTag::kPage},
    {annot_tag::kBorderWidth, AnnotTag::kBorderWidth},
    {annot_tag::kNewWindow, AnnotTag::kNewWindow},
    {annot_tag::kJavaScript, AnnotTag::kJavaScript},
    {annot_tag::kOverlayText, AnnotTag::kOverlayText},
    {annot_tag::kTitle, AnnotTag::kTitle},
    {annot_tag::kRichText, AnnotTag::kRichText},
};
static_assert(AllSame(kAnnotTags));
static_assert(Same(standard_font::kCourier, TPDFStdFont::kCourier) &&
              Same(standard_font::kHelvetica, TPDFStdFont::kHelvetica) &&
              Same(standard_font::kTimesRoman, TPDFStdFont::kTimesRoman) &&
              Same(standard_font::kZapfDingbats, TPDFStdFont::kZapfDingbats));
/// FontType counts the engine's font types from 1.
constexpr std::pair<int, TPDFFontType> kFontTypes[] = {
    {font_type::kUnknown - 1, TPDFFontType::kUnknown},
    {font_type::kStandard - 1, TPDFFontType::kStandard},
    {font_type::kTrueTypeByName - 1, TPDFFontType::kTrueTypeRef},
    {font_type::kTrueTypeEmbedded - 1, TPDFFontType::kTrueTypeEmbed},
    {font_type::kPackaged - 1, TPDFFontType::kPackaged},
    {font_type::kType1 - 1, TPDFFontType::kType1},
    {font_type::kSubset - 1, TPDFFontType::kSubset},
    {font_type::kType3 - 1, TPDFFontType::kType3},
    {font_type::kType1Cid - 1, TPDFFontType::kType1CID},
    {font_type::kTrueTypeCid - 1, TPDFFontType::kTrueTypeCID},
    {font_type::kCjk - 1, TPDFFontType::kCJK},
    {font_type::kUnicode - 1, TPDFFontType::kUnicode},
};
static_assert(AllSame(kFontTypes));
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
constexpr std::pair<int, SecurityItem> kSecurityItems[] = {
    {security_item::kEncrypted, SecurityItem::kEncrypted},
    {security_item::kHasUserPassword, SecurityItem::kHasUserPassword},
    {security_item::kHasOwnerPassword, SecurityItem::kHasOwnerPassword},
    {security_item::kPrinting, SecurityItem::kPrinting},
    {security_item::kChanging, SecurityItem::kChanging},
    {security_item::kCopying, SecurityItem::kCopying},
    {security_item::kAnnotating, SecurityItem::kAnnotating},
    {security_item::kFillingFields, SecurityItem::kFillingFields},
    {security_item::kAccessibility, SecurityItem::kAccessibility},
    {security_item::kAssembling, SecurityItem::kAssembling},
    {security_item::kMethod, SecurityItem::kMethod},
    {security_item::kOpenedAsUser, SecurityItem::kOpenedAsUser},
    {security_item::kOpenedAsOwner, SecurityItem::kOpenedAsOwner},
    {security_item::kKeyBits, SecurityItem::kOddKeyLength},
};
static_assert(AllSame(kSecurityItems));
constexpr std::pair<int, SecurityAnswer> kSecurityAnswers[] = {
    {security_answer::kNone, SecurityAnswer::kNone},
    {security_answer::kEncrypted, SecurityAnswer::kEncrypted},
    {security_answer::kNo, SecurityAnswer::kNo},
    {security_answer::kYes, SecurityAnswer::kYes},
    {security_answer::kFullQuality, SecurityAnswer::kFullQuality},
    {security_answer::kNotAllowed, SecurityAnswer::kNotAllowed},
    {security_answer::kAllowed, SecurityAnswer::kAllowed},
    {security_answer::kRc4Bits40, SecurityAnswer::kRC4With40Bits},
    {security_answer::kRc4Bits128, SecurityAnswer::kRC4With128Bits},
    {security_answer::kUnknownEncryption, SecurityAnswer::kUnknownEncryption},
    {security_answer::kLowQuality, SecurityAnswer::kLowQuality},
    {security_answer::kUnknownItem, SecurityAnswer::kUnknownItem},
    {security_answer::kAes128, SecurityAnswer::kAES128},
    {security_answer::kAes256, SecurityAnswer::kAES256},
    {security_answer::kRc4OtherBits, SecurityAnswer::kRC4WithOddKey},
    {security_answer::kAes256Revision6, SecurityAnswer::kAES256Revision6},
};
static_assert(AllSame(kSecurityAnswers));
constexpr std::pair<int, DestType> kDestTypes[] = {
    {dest_type::kNone, DestType::kNone}, {dest_type::kXyz, DestType::kXYZ},     {dest_type::kFit, DestType::kFit},
    {dest_type::kFitH, DestType::kFitH}, {dest_type::kFitV, DestType::kFitV},   {dest_type::kFitR, DestType::kFitR},
    {dest_type::kFitB, DestType::kFitB}, {dest_type::kFitBH, DestType::kFitBH}, {dest_type::kFitBV, DestType::kFitBV},
};
static_assert(AllSame(kDestTypes));
static_assert(Same(dest_value::kLeft, DestValue::kLeft) && Same(dest_value::kTop, DestValue::kTop) &&
              Same(dest_value::kBottom, DestValue::kBottom) && Same(dest_value::kRight, DestValue::kRight) &&
              Same(dest_value::kZoom, DestValue::kZoom));
static_assert(Same(text_layout::kRunningText, TextLayout::kRunningText) &&
              Same(text_layout::kOperatorCsv, TextLayout::kOperatorCSV) &&
              Same(text_layout::kBlockCsv, TextLayout::kBlockCSV) &&
              Same(text_layout::kWordCsv, TextLayout::kWordCSV) &&
              Same(text_layout::kWordWidthsCsv, TextLayout::kWordWidthsCSV) &&
              Same(text_layout::kLines, TextLayout::kLines) && Same(text_layout::kRawBlocks, TextLayout::kRawBlocks));
static_assert(note_icon::kCount == std::ssize(kNoteIconNames) && kNoteIconNames[note_icon::kNote] == "Note" &&
              kNoteIconNames[note_icon::kKey] == "Key" && kNoteIconNames[note_icon::kParagraph] == "Paragraph");
static_assert(Same(markup_type::kHighlight, MarkupType::kHighlight) &&
              Same(markup_type::kUnderline, MarkupType::kUnderline) &&
              Same(markup_type::kSquiggly, MarkupType::kSquiggly) &&
              Same(markup_type::kStrikeOut, MarkupType::kStrikeOut));
static_assert(Same(text_blocks::kLines, TextLayout::kBlockCSV) && Same(text_blocks::kWords, TextLayout::kWordCSV));
static_assert(kPageBoxNames[page_box::kMedia - 1] == "MediaBox" && kPageBoxNames[page_box::kCrop - 1] == "CropBox" &&
              kPageBoxNames[page_box::kBleed - 1] == "BleedBox" && kPageBoxNames[page_box::kTrim - 1] == "TrimBox" &&
              kPageBoxNames[page_box::kArt - 1] == "ArtBox");
constexpr std::pair<int, ViewerPreference> kViewerPreferences[] = {
    {viewer_preference::kHideToolbar, ViewerPreference::kHideToolbar},
    {viewer_preference::kHideMenubar, ViewerPreference::kHideMenubar},
    {viewer_preference::kHideWindowUi, ViewerPreference::kHideWindowUI},
    {viewer_preference::kFitWindow, ViewerPreference::kFitWindow},
    {viewer_preference::kCenterWindow, ViewerPreference::kCenterWindow},
    {viewer_preference::kDisplayDocTitle, ViewerPreference::kDisplayDocTitle},
    {viewer_preference::kNonFullScreenPageMode, ViewerPreference::kNonFullScreenPageMode},
    {viewer_preference::kDirection, ViewerPreference::kDirection},
    {viewer_preference::kViewArea, ViewerPreference::kViewArea},
    {viewer_preference::kViewClip, ViewerPreference::kViewClip},
    {viewer_preference::kPrintArea, ViewerPreference::kPrintArea},
    {viewer_preference::kPrintClip, ViewerPreference::kPrintClip},
    {viewer_preference::kPrintScaling, ViewerPreference::kPrintScaling},
    {viewer_preference::kDuplex, ViewerPreference::kDuplex},
    {viewer_preference::kPickTrayByPdfSize, ViewerPreference::kPickTrayByPDFSize},
    {viewer_preference::kNumCopies, ViewerPreference::kNumCopies},
};
static_assert(AllSame(kViewerPreferences));
constexpr std::pair<int, EmbeddedFileProperty> kEmbeddedFileTags[] = {
    {embedded_file::kFileName, EmbeddedFileProperty::kFileName},
    {embedded_file::kMimeType, EmbeddedFileProperty::kMimeType},
    {embedded_file::kCreationDate, EmbeddedFileProperty::kCreationDate},
    {embedded_file::kModDate, EmbeddedFileProperty::kModDate},
    {embedded_file::kTitle, EmbeddedFileProperty::kTitle},
    {embedded_file::kDescription, EmbeddedFileProperty::kDescription},
};
static_assert(AllSame(kEmbeddedFileTags));
static_assert(Same(image_type::kUnknown, TPDFImageType::kUnknown) && Same(image_type::kJpeg, TPDFImageType::kJPEG) &&
              Same(image_type::kBmp, TPDFImageType::kBMP) && Same(image_type::kTiff, TPDFImageType::kTIFF) &&
              Same(image_type::kPng, TPDFImageType::kPNG) && Same(image_type::kGif, TPDFImageType::kGIF));
static_assert(Same(image_color_space::kUnknown, ImageColorSpaceType::kUnknown) &&
              Same(image_color_space::kGray, ImageColorSpaceType::kGray) &&
              Same(image_color_space::kRgb, ImageColorSpaceType::kRGB) &&
              Same(image_color_space::kCmyk, ImageColorSpaceType::kCMYK));
static_assert(Same(border_style::kSolid, BorderStyle::kSolid) && Same(border_style::kDashed, BorderStyle::kDashed) &&
              Same(border_style::kBeveled, BorderStyle::kBeveled) && Same(border_style::kInset, BorderStyle::kInset) &&
              Same(border_style::kUnderline, BorderStyle::kUnderline));
static_assert(Same(static_cast<int>(PageMode::kOutlines), TPDFPageMode::kUseOutlines) &&
              Same(static_cast<int>(PageMode::kLayers), TPDFPageMode::kUseOC) &&
              Same(static_cast<int>(PageMode::kAttachments), TPDFPageMode::kUseAttachments));
static_assert(Same(static_cast<int>(PageLayoutHint::kTwoPageRight), TPDFPageLayout::kTwoPageRight) &&
              Same(static_cast<int>(PageLayoutHint::kNone), TPDFPageLayout::kNone));

}  // namespace
}  // namespace veldomark
