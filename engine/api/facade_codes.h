// Names for the numbers that the facade's methods take and give, for its callers.
#pragma once

namespace veldomark {

/// AppendToString: the loaded bytes and an update, the update alone, or the append input and an update.
namespace append_mode {
enum : int { kWholeFile, kUpdateOnly, kAfterInput };
}

/// SelectRenderer, SelectedRenderer: the built-in renderer, cairo, the external renderer, the outside page renderer.
namespace renderer {
enum : int { kBuiltIn = 1, kCairo, kExternal, kOutside };
}

/// SetOrigin, GetOrigin: the corner that coordinates start from.
namespace origin {
enum : int { kBottomLeft, kTopLeft, kTopRight, kBottomRight };
}

/// DrawPath and the shapes: how a path is painted.
namespace path_paint {
enum : int { kOutline, kFill, kFillAndOutline };
}

/// SetTextAlign.
namespace text_align {
enum : int { kLeft, kCentre, kRight, kJustified, kJustifiedShortLines, kJustifiedLastLine };
}

/// SetLineCap.
namespace line_cap {
enum : int { kButt, kRound, kProjectingSquare };
}

/// GetInformation, SetInformation.
namespace information {
enum : int { kVersion, kAuthor, kTitle, kSubject, kKeywords, kCreator, kProducer, kCreationDate, kModDate };
}

/// The dimensions of GetPageBox. The first four are also the edges of GetFormFieldBound.
namespace dimension {
enum : int { kLeft, kTop, kWidth, kHeight, kRight, kBottom };
}

/// SetRenderOptions.
namespace render_option {
enum : int { kFormFields = 1, kAnnotations, kFormFieldsOnly, kGammaCorrection, kIgnoreIccProfiles };
}

/// The tags of GetAnnotStrProperty, GetAnnotIntProperty, GetAnnotDblProperty and their setters.
namespace annot_tag {
enum : int {
  kSubtype = 101,
  kContents,
  kName,
  kModified,
  kLeft,
  kTop,
  kWidth,
  kHeight,
  kFlags,
  kAuthor,
  kUrl,
  kActionType,
  kWindowsLaunchFile,
  kLaunchFile,
  kRemoteFile,
  kRemotePage,
  /// 0 none, then as many as the colour has components: 1 grey, 3 RGB, 4 CMYK.
  kColorSpace = 118,
  kGray,
  kRed,
  kGreen,
  kBlue,
  kCyan,
  kMagenta,
  kYellow,
  kBlack,
  kSubject,
  kInReplyTo,
  kUnicodeLaunchFile,
  kUnicodeRemoteFile,
  kPage,
  kBorderWidth,
  kNewWindow,
  kJavaScript,
  kOverlayText = 140,
  kTitle,
  kRichText,
};
}

/// AddNoteAnnotation: the note's icon.
namespace note_icon {
enum : int { kNote, kComment, kHelp, kInsert, kKey, kNewParagraph, kParagraph };
inline constexpr int kCount = kParagraph + 1;
}  // namespace note_icon

/// AddTextMarkupAnnotation.
namespace markup_type {
enum : int { kHighlight = 1, kUnderline, kSquiggly, kStrikeOut };
}

/// AddStandardFont, SetFormFieldStandardFont: the fourteen standard fonts.
namespace standard_font {
enum : int {
  kCourier,
  kCourierBold,
  kCourierBoldOblique,
  kCourierOblique,
  kHelvetica,
  kHelveticaBold,
  kHelveticaBoldOblique,
  kHelveticaOblique,
  kTimesRoman,
  kTimesBold,
  kTimesItalic,
  kTimesBoldItalic,
  kSymbol,
  kZapfDingbats
};
}

/// FontType: the selected font's kind, 0 without one.
namespace font_type {
enum : int {
  kNone,
  kUnknown,
  kStandard,
  kTrueTypeByName,
  kTrueTypeEmbedded,
  kPackaged,
  kType1,
  kSubset,
  kType3,
  kType1Cid,
  kTrueTypeCid,
  kCjk,
  kUnicode,
};
}

/// GetFontEncoding.
namespace font_encoding {
enum : int { kOther, kMacRoman, kWinAnsi, kMacExpert, kNone = 5 };
}

/// GetFormFieldType, NewFormField.
namespace field_type {
enum : int { kUnknown, kText, kPushButton, kCheckBox, kRadioButton, kChoice, kSignature, kParent };
}

/// GetNeedAppearances; 0 without a form.
namespace need_appearances {
enum : int { kTrue = 101, kFalse, kAbsent };
}

/// GetFormFieldChoiceType, SetFormFieldChoiceType; 0 for a field that is no choice.
namespace choice_type {
enum : int { kNone, kListBox, kComboBox, kMultiSelectList, kEditableComboBox };
}

/// GetFormFieldCheckStyle, SetFormFieldCheckStyle: the mark of a check box or a radio button, and where it stands.
namespace check_style {
enum : int { kCross, kCheck, kCircle, kXpCheck, kXpRadio, kDiamond, kSquare, kStar, kNone };
}
namespace check_position {
enum : int { kLeft, kCentre, kRight };
}

/// What TransformFile and LinearizeFile give.
namespace rewrite_result {
enum : int { kRewritten = 1, kInputMissing, kInputUnreadable, kPasswordRefused, kNotWritten };
}

/// SecurityInfo: the questions, from 0, and the answers.
namespace security_item {
enum : int {
  kEncrypted,
  kHasUserPassword,
  kHasOwnerPassword,
  kPrinting,
  kChanging,
  kCopying,
  kAnnotating,
  kFillingFields,
  kAccessibility,
  kAssembling,
  kMethod,
  kOpenedAsUser,
  kOpenedAsOwner,
  /// Answered with the key's length in bits.
  kKeyBits,
};
}
namespace security_answer {
enum : int {
  kNone,
  kEncrypted,
  kNo,
  kYes,
  kFullQuality,
  kNotAllowed,
  kAllowed,
  kRc4Bits40,
  kRc4Bits128,
  kUnknownEncryption,
  kLowQuality,
  kUnknownItem,
  kAes128,
  kAes256,
  kRc4OtherBits,
  kAes256Revision6,
};
}

/// GetDestType, and the types that the destination setters take.
namespace dest_type {
enum : int { kNone, kXyz, kFit, kFitH, kFitV, kFitR, kFitB, kFitBH, kFitBV };
}

/// GetDestValue, SetDestValue.
namespace dest_value {
enum : int { kLeft = 1, kTop, kBottom, kRight, kZoom };
}

/// GetPageText: running text, CSV lines of operators, blocks or words (with the characters' widths or not), lines laid
/// out as on the page, or the text of each block on a line.
namespace text_layout {
enum : int {
  kRunningText,
  kRunningTextToo,
  kOperatorCsv,
  kBlockCsv,
  kWordCsv,
  kBlockWidthsCsv,
  kWordWidthsCsv,
  kLines,
  kRawBlocks,
};
}

/// ExtractPageTextBlocks: a block for each line as the content positions it, or for each word.
namespace text_blocks {
enum : int { kLines = 3, kWords = 4 };
}

/// GetPageBox, HasPageBox, SetPageBox.
namespace page_box {
enum : int { kMedia = 1, kCrop, kBleed, kTrim, kArt };
}

/// Where GetCustomKeys, RetrieveCustomDataToString and StoreCustomDataFromString look: the information dictionary or
/// the catalog.
namespace custom_location {
enum : int { kInformation = 1, kCatalog };
}

/// GetViewerPreferences, SetViewerPreferences.
namespace viewer_preference {
enum : int {
  kHideToolbar = 1,
  kHideMenubar,
  kHideWindowUi,
  kFitWindow,
  kCenterWindow,
  kDisplayDocTitle,
  kNonFullScreenPageMode,
  kDirection,
  kViewArea,
  kViewClip,
  kPrintArea,
  kPrintClip,
  kPrintScaling,
  kDuplex,
  kPickTrayByPdfSize,
  kNumCopies,
};
}

/// GetEmbeddedFileStrProperty, SetEmbeddedFileStrProperty; the size is GetEmbeddedFileIntProperty's.
namespace embedded_file {
enum : int { kFileName = 1, kMimeType, kCreationDate, kModDate, kTitle, kSize, kDescription };
}

/// GetImageListItemIntProperty; GetImageListItemDblProperty gives the corners' coordinates, x then y of the top left,
/// top right, bottom right and bottom left corners from `kFirstCorner` on.
namespace image_tag {
enum : int {
  kType = 400,
  kPixelWidth,
  kPixelHeight,
  kBitsPerPixel,
  kColorSpaceType,
  kNewImageId,
  kStoredImageId,
  kObjectNumber,
  /// The number of the drawing that placed it, which the page's listing gives that image (`ListedImage::drawing`);
  /// -1 for an image that the page's content and its forms do not draw.
  kDrawing,
  kFirstCorner = 501,
};
}

/// The image type and the colour space that GetImageListItemIntProperty gives.
namespace image_type {
enum : int { kUnknown, kJpeg, kBmp, kTiff, kPng, kWmf, kEmf, kGif };
}
namespace image_color_space {
enum : int { kUnknown, kGray, kRgb, kCmyk };
}

/// GetFormFieldTextFlags.
namespace field_text_flag {
enum : int { kMultiline = 1, kPassword, kFileSelect, kDoNotSpellCheck, kDoNotScroll, kComb };
}

/// SetAnnotBorderStyle, GetFormFieldBorderStyle, SetFormFieldBorderStyle.
namespace border_style {
enum : int { kSolid, kDashed, kBeveled, kInset, kUnderline };
}

/// GetFormFieldBorderProperty.
namespace field_border {
enum : int { kWidth = 1, kDashOn, kDashOff };
}

/// GetPageMode, SetPageMode.
enum class PageMode { kPlain, kOutlines, kThumbnails, kFullScreen, kLayers, kAttachments };
/// GetPageLayout, SetPageLayout.
enum class PageLayoutHint {
  kSinglePage,
  kOneColumn,
  kTwoColumnLeft,
  kTwoColumnRight,
  kTwoPageLeft,
  kTwoPageRight,
  kNone
};

}  // namespace veldomark
