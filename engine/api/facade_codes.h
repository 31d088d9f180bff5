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

/// GetAnnotStrProperty, GetAnnotDblProperty.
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
  kAuthor = 110,
  kUrl,
  kSubject = 127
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
