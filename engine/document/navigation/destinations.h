// Destinations: arrays that give a page and how to show it, and the names that stand for them. Positions are in points.
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

class TPDFArray;
class TPDFDictionary;
class TPDFDocument;
class TPDFObject;

/// The values are the facade's.
enum class DestType { kNone, kXYZ, kFit, kFitH, kFitV, kFitR, kFitB, kFitBH, kFitBV };
enum class DestValue { kLeft = 1, kTop, kBottom, kRight, kZoom };

/// How the page is shown. Each type uses only some of the numbers.
struct DestView {
  /// What stands for Fit and FitH where a caller gives nothing but a zoom.
  static constexpr int kFitPageZoom = -1;
  static constexpr int kFitWidthZoom = -2;
  static constexpr int kMaxZoom = 6400;

  static DestView FromZoom(int zoom, double left, double top);

  DestType type = DestType::kXYZ;
  int zoom = 0;  ///< In percent; 0 keeps the viewer's.
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

/// A direct array. `page` is a page of the document, or the 0-based number of a page in another file.
TPDFArray* CreateDestination(TPDFObject& page, const DestView& view);
/// Null when the document has no such page.
TPDFArray* CreateDestination(TPDFDocument& document, int page_number, const DestView& view);
/// Replaces all that follows the page.
void SetDestView(TPDFArray& destination, const DestView& view);

DestType GetDestType(const TPDFArray& destination);
/// Where that number stands in the array; 0 when the destination's type does not have it. A zoom is stored as a factor.
int DestValueIndex(const TPDFArray& destination, DestValue value);

/// Numbers in a local destination are wrong, but common; those in a remote one count the pages of another file.
enum class DestScope { kLocal, kRemote };

/// The 1-based page; 0 when unknown. A local destination that gives its page by number is repaired to refer to it.
int GetDestPage(TPDFDocument& document, TPDFArray& destination, DestScope scope);
/// The array that an array, a name, a string, or a dictionary with a D entry stands for; null when none.
TPDFArray* ResolveDest(TPDFDocument& document, TPDFObject* destination, DestScope scope = DestScope::kLocal);
/// The page that a bookmark or an annotation leads to, by its Dest or else by its action; 0 when none.
int GetTargetPage(TPDFDocument& document, const TPDFDictionary& source);

/// The bytes of a name: ANSI, or a Unicode text string where that would lose characters.
std::string EncodeDestName(std::u16string_view name);
std::u16string DecodeDestName(std::string_view bytes);

/// Makes the array indirect and enters it under the name. False when it replaced a destination of that name.
bool NewNamedDestination(TPDFDocument& document, std::string_view name, TPDFArray& destination);
/// As stored: an array, or a dictionary that holds one. Null when the name is unknown.
TPDFObject* GetNamedDestination(TPDFDocument& document, std::string_view name);
/// The first name of the array in the name tree; empty when it has none.
std::string GetDestName(TPDFDocument& document, const TPDFArray& destination);

}  // namespace veldomark
