// The boxes, rotation and other small attributes of a page dictionary. Sizes are in points as the boxes store them:
// neither Rotate nor UserUnit is applied. For a null page, getters give 0 or nothing and setters do nothing.
#pragma once

#include <optional>
#include <string_view>

#include "engine/content/shapes.h"
#include "engine/core/rectangle.h"

namespace veldomark {

inline constexpr double kDefaultPageWidth = 612;
inline constexpr double kDefaultPageHeight = 792;

/// Of the MediaBox. A page that has none, even by inheritance, is given one of the default size.
double GetPageWidth(TPDFDictionary* page);
double GetPageHeight(TPDFDictionary* page);
/// Makes the MediaBox and the CropBox [0 0 width height].
void SetPageSize(TPDFDictionary* page, double width, double height);

/// The box of that name, normalised, from the page or its ancestors; else the CropBox, else the MediaBox.
std::optional<Rect> FindPageBox(const TPDFDictionary* page, std::string_view box_name);
double PageBoxProperties(const TPDFDictionary* page, std::string_view box_name, TPDFDimension dimension);
/// Always writes a new array, since other boxes and other pages may hold the old one.
void SetPageBoxProperties(TPDFDictionary* page, std::string_view box_name, const PageBox& box);

/// The page boxes by the facade's numbers, from 1.
inline constexpr std::string_view kPageBoxNames[] = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};

enum class BoxPresence { kNone, kOwn, kInherited };
BoxPresence HasPageBox(const TPDFDictionary* page, std::string_view box_name);
/// Removes the page's own box; false when it has none.
bool RemovePageBox(TPDFDictionary* page, std::string_view box_name);

/// The inherited Rotate value as it stands.
int PageRotation(const TPDFDictionary* page);
/// False unless `degrees` is a multiple of 90.
bool RotatePage(TPDFDictionary* page, int degrees);

/// 1 when the page has none.
double GetUserUnit(const TPDFDictionary* page);
void SetUserUnit(TPDFDictionary* page, double unit);

int GetViewPortCount(const TPDFDictionary* page);
/// `index` counts from 0.
TPDFDictionary* GetViewPort(const TPDFDictionary* page, int index);

/// A null image removes the thumbnail.
void SetThumb(TPDFDictionary* page, TPDFIndRef* image);
void SetPageTransparencyGroup(TPDFDictionary* page, std::string_view color_space, bool isolated, bool knockout);

/// The Tabs name; empty without one.
std::string_view GetTabOrderMode(const TPDFDictionary* page);
/// False when the page's Tabs entry is no name.
bool SetTabOrderMode(TPDFDictionary* page, std::string_view mode);

/// Makes the page independent of its ancestors: it gets its own Resources, MediaBox, CropBox and Rotate entries, and
/// with `all_boxes` the three other boxes. A box that nothing defines is the MediaBox.
void CloneResources(TPDFDictionary* page, bool all_boxes);

}  // namespace veldomark
