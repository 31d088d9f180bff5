// The rows of the object inspector, which name the property that an edit of the selected objects changes.
#pragma once

namespace veldomark::app {

/// The rows of the inspector, in their order.
enum class InspectorRow {
  kPage,
  kPositionX,
  kPositionY,
  kWidth,
  kHeight,
  kAngle,
  kName,
  kAuthor,
  kSubject,
  kChoice,
  kContent,
  kDefaultContent,
  kDescription,
  kStyle,
  kBackColor,
  kBorderColor,
  kBorderWidth,
  kBorderStyle,
  kBorderDash,
  kTabOrder,
  kTextColor,
  kTextSize,
  kMaxLength,
  kTextAlignment,
  kTextOptions,
  kCharSpacing,
  kWordSpacing,
  kHorizontalScale,
  kRise,
  kFont,
  kBehaviour,
  kImage,
  kLineCap,
  kLineJoin,
  kMiterLimit,
};
inline constexpr int kInspectorRowCount = 35;

}  // namespace veldomark::app
