// Names for the numbers that the facade's methods take and give, for its callers.
#pragma once

namespace veldomark {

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

/// GetDestValue, SetDestValue.
namespace dest_value {
enum : int { kLeft = 1, kTop, kBottom, kRight, kZoom };
}

/// ExtractPageTextBlocks: a block for each line as the content positions it, or for each word.
namespace text_blocks {
enum : int { kLines = 3, kWords = 4 };
}

/// GetPageBox, HasPageBox, SetPageBox.
namespace page_box {
enum : int { kMedia = 1, kCrop, kBleed, kTrim, kArt };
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
  kFirstCorner = 501,
};
}

/// GetFormFieldTextFlags.
namespace field_text_flag {
enum : int { kMultiline = 1, kPassword, kFileSelect, kDoNotSpellCheck, kDoNotScroll, kComb };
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
