// The properties of an annotation that callers know by a number. What is missing reads as 0 or as an empty text, and a
// setter that gives false has changed nothing. Positions are in points.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/content/shapes.h"

namespace veldomark {

class TPDFArray;
class TPDFDictionary;

enum class AnnotTag {
  kSubtype = 101,
  kContents,
  kName,
  kModified,
  kLeft,
  kTop,
  kWidth,
  kHeight,
  kFlags,
  kAuthor,  ///< The title, for the subtypes where that names the author.
  kUri,
  kActionType,
  kWindowsLaunchFile,
  kLaunchFile,
  kRemoteFile,
  kRemotePage,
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
  kInReplyTo,  ///< A position on the page; see InReplyTo.
  kUnicodeLaunchFile,
  kUnicodeRemoteFile,
  kPage,  ///< A page of the document; see GoToDestination.
  kBorderWidth,
  kNewWindow,  ///< 1 yes, 2 no.
  kJavaScript,
  kOverlayText = 140,
  kTitle,
  kRichText,
};

/// The values are the facade's.
enum class BorderStyle { kSolid, kDashed, kBeveled, kInset, kUnderline };

/// The corners in the facade's order, which is not the order in the file.
using AnnotQuad = std::array<Point, 4>;

/// A view of an annotation's dictionary.
class AnnotationProperties {
 public:
  explicit AnnotationProperties(TPDFDictionary& annotation) : annotation_(annotation) {}

  std::u16string GetStringProp(AnnotTag tag) const;
  /// The tags of an action turn the annotation's action into one of that kind.
  bool SetStringProp(AnnotTag tag, std::u16string_view value);
  int GetIntegerProp(AnnotTag tag) const;
  bool SetIntegerProp(AnnotTag tag, int value);
  double GetDoubleProp(AnnotTag tag) const;
  /// Left and top move the rectangle; width and height keep its top left corner.
  bool SetDoubleProp(AnnotTag tag, double value);

  /// The annotation that this one answers; null when none.
  TPDFDictionary* InReplyTo() const;
  /// The destination of a GoTo action, if it is an array that refers to its page.
  TPDFArray* GoToDestination() const;

  void SetRect(const PageBox& box);
  /// Drops the rich text, which viewers would show instead.
  void SetContents(std::u16string_view text);
  /// One, three or four components.
  void SetColor(std::initializer_list<double> components);
  void SetOpacity(double opacity);
  void SetBorderStyle(double width, BorderStyle style, double dash_on, double dash_off);

  // Quadrilaterals count from 1.
  int QuadCount() const;
  /// Coordinates 1 to 8 are the x and y of each corner in turn.
  double QuadCoordinate(int quad_number, int coordinate) const;
  /// Those before it are made, of zeros, if need be. False for an absurd number.
  bool SetQuad(int quad_number, const AnnotQuad& quad);

 private:
  /// The action, if it is of that type.
  TPDFDictionary* Action(std::string_view type) const;
  TPDFDictionary& ChangeAction(std::string_view type);
  double ColorComponent(size_t component_count, int index) const;

  TPDFDictionary& annotation_;
};

}  // namespace veldomark
