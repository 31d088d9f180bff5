/*
 * Holds the pictures of notes and file attachments as PDF content and hands them out by type. A
 * note icon is drawn in the coordinates of its own box, and NoteIconContent puts the backing, the
 * colours and the line settings before its drawing, which can override them because it comes last.
 * Attachment icons are returned whole, with colours of their own; the disk is the one raster
 * image, built anew at each request.
 */
#include "engine/content/annotations/icons.h"

#include <algorithm>

#include "engine/core/filters/flate.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

// Four Bézier quarters around (10, 10) with a radius of 9.4. Their control points stand 5.19 off,
// about 0.552 of the radius, which is the usual approximation of a circle. The .6 left to the edge
// of a box of 20 holds half the line width.
constexpr std::string_view kDisc =
    "19.4 10 m 19.4 15.19 15.19 19.4 10 19.4 c 4.81 19.4 .6 15.19 .6 10 c .6 4.81 4.81 .6 10 .6 c "
    "15.19 .6 19.4 4.81 19.4 10 c h ";
// Like the other backings, a bare path that ends in a space, because NoteIconContent adds the
// painting operators and uses the path twice.
constexpr std::string_view kBubble =
    "3.6 17 m 14.4 17 l 16.1 17 17.4 15.7 17.4 14 c 17.4 8 l 17.4 6.3 16.1 5 14.4 5 c 8.6 5 l 3.8 .9 l 4.6 5 l "
    "3.6 5 l 1.9 5 .6 6.3 .6 8 c .6 14 l .6 15.7 1.9 17 3.6 17 c h ";
// Lies on its side, and is drawn narrow, because its box is stretched to twice the width.
constexpr std::string_view kKey =
    "5.4 11 m 12 11 l 12.7 9 l 12 7 l 12 3.6 l 10.9 3.6 l 10.9 7 l 10 7 l 10 4.6 l 8.9 4.6 l 8.9 7 l 5.4 7 l "
    "5 4.7 4.1 3.2 3 3.2 c 1.55 3.2 .4 5.8 .4 9 c .4 12.2 1.55 14.8 3 14.8 c 4.1 14.8 5 13.3 5.4 11 c h ";

// The position is the type, and the order must match kNoteIconNames. Where the backing is empty,
// the drawing starts with the outline and paints it with B itself.
constexpr NoteIcon kNoteIcons[] = {
    {"Note",
     {20, 24},
     {0, 0, 18, 20},
     "",
     ".6 19.4 m 17.4 19.4 l 17.4 5.6 l 12.4 .6 l .6 .6 l h B 17.4 5.6 m 12.4 5.6 l 12.4 .6 l "
     "3.8 15.6 m 14.2 15.6 l 3.8 12.4 m 14.2 12.4 l 3.8 9.2 m 14.2 9.2 l 3.8 6 m 9.2 6 l S"},
    {"Comment", {22, 24}, {0, 0, 18, 18}, kBubble, "4 13.6 m 14 13.6 l 4 11 m 14 11 l 4 8.4 m 10.4 8.4 l S"},
    {"Help",
     {22, 24},
     {0, 0, 20, 20},
     kDisc,
     "1.9 w 6.7 12.5 m 6.7 14.4 8.2 15.5 10 15.5 c 11.9 15.5 13.3 14.3 13.3 12.7 c 13.3 10.3 10 10.4 10 7.9 c S "
     "2.3 w 10 4.6 m 10 4.61 l S"},
    {"Insert", {14, 14}, {0, 0, 17, 20}, "", "8.5 19.3 m .6 .6 l 16.4 .6 l h B"},
    {"Key",
     {26, 16},
     {0, 0, 13, 18},
     kKey,
     "1 g 2.95 9 m 2.95 9.9 2.63 10.6 2.25 10.6 c 1.87 10.6 1.55 9.9 1.55 9 c 1.55 8.1 1.87 7.4 2.25 7.4 c "
     "2.63 7.4 2.95 8.1 2.95 9 c h B"},
    {"NewParagraph",
     {22, 24},
     {0, 0, 13, 20},
     "",
     "6.5 19.4 m .7 9.6 l 12.3 9.6 l h B .8 w 1.8 1 m 1.8 7.2 l 5.6 1 l 5.6 7.2 l 8 1 m 8 7.2 l 9.7 7.2 l "
     "12 7.2 12 3.7 9.7 3.7 c 8 3.7 l S"},
    {"Paragraph",
     {22, 24},
     {0, 0, 20, 20},
     kDisc,
     "0 g 14.4 15.6 m 8.6 15.6 l 6.7 15.6 5.3 14.3 5.3 12.6 c 5.3 10.9 6.7 9.6 8.6 9.6 c 8.6 4.2 l 9.9 4.2 l "
     "9.9 14.4 l 11.7 14.4 l 11.7 4.2 l 13 4.2 l 13 14.4 l 14.4 14.4 l h f"},
};

// This and the next three drawings set their own colours, widths, caps and joins, as nothing is
// put before them.
constexpr std::string_view kPushPin =
    "1 J 1 j 0 G 1 w 7 8 m 7 .8 l S .7 w .86 .25 .22 rg 4.7 16.8 m 4.2 11.6 l 2.3 10.9 1.2 9.6 1.2 8 c 12.8 8 l "
    "12.8 9.6 11.7 10.9 9.8 11.6 c 9.3 16.8 l h B 3.9 16.8 m 10.1 16.8 l 11.8 16.8 11.8 19.3 10.1 19.3 c 3.9 19.3 l "
    "2.2 19.3 2.2 16.8 3.9 16.8 c h B 1 G 6 15.4 m 5.7 11.6 l S";
constexpr std::string_view kGraph =
    "1 j 0 G .7 w 1 g .5 .5 19 19 re B .5 w .25 .5 .85 rg 4.6 3.2 3 6 re B .95 .65 .15 rg 8.9 3.2 3 12.4 re B "
    ".3 .68 .38 rg 13.2 3.2 3 9 re B .8 w 1 J 3 17 m 3 3.2 l 17.4 3.2 l S";
// The control points at -.3 lie outside the box, but the curve comes down only to 0.25 * 3.6 -
// 0.75 * .3 = 0.675, so even with half the line width of .9 it stays inside.
constexpr std::string_view kPaperclip =
    "1 J 1 j .2 .24 .3 RG .9 w 2.2 11.6 m 2.2 4.9 l 2.2 3.1 4.8 3.1 4.8 4.9 c 4.8 14.2 l 4.8 17.1 .7 17.1 .7 14.2 c "
    ".7 3.6 l .7 -.3 6.3 -.3 6.3 3.6 c 6.3 12.4 l S";
constexpr std::string_view kTag =
    "1 J 1 j 0 G .7 w .98 .82 .42 rg .6 8 m 6 14.2 l 19.4 14.2 l 19.4 1.8 l 6 1.8 l h B 1 g 6.6 8 m "
    "6.6 8.8 6 9.4 5.2 9.4 c 4.4 9.4 3.8 8.8 3.8 8 c 3.8 7.2 4.4 6.6 5.2 6.6 c 6 6.6 6.6 7.2 6.6 8 c h B "
    "9.2 10.8 m 16.8 10.8 l 9.2 8 m 16.8 8 l 9.2 5.2 m 14.2 5.2 l S";

/// 28 by 28 pixels, as an inline image.
std::string DiskImage() {
  constexpr int kSide = 28;
  struct Patch {
    IntRect area;
    std::string_view color;
  };
  // Painted in this order, later patches over earlier ones, with the right and lower ends left
  // out. A colour must not contain a zero byte: the view would end there, and its length is also
  // the size of a pixel below.
  static constexpr Patch kPatches[] = {
      {{0, 0, 28, 28}, "\x1E\x32\x55"},  {{1, 1, 27, 27}, "\x3C\x69\xB4"},  {{7, 1, 21, 10}, "\xD2\xD7\xDE"},
      {{16, 2, 19, 8}, "\x1E\x32\x55"},  {{4, 13, 24, 27}, "\xFF\xFF\xFF"}, {{7, 16, 21, 17}, "\x8C\x96\xA5"},
      {{7, 19, 21, 20}, "\x8C\x96\xA5"}, {{7, 22, 17, 23}, "\x8C\x96\xA5"},
  };
  std::string pixels(kSide * kSide * 3, '\0');
  for (const auto& [area, color] : kPatches) {
    for (int y = area.y0; y < area.y1; ++y) {
      // Rows follow one another from the top, 3 bytes to a pixel: the one at (1, 1) starts at byte
      // (28 + 1) * 3 = 87.
      for (int x = area.x0; x < area.x1; ++x) pixels.replace((y * kSide + x) * color.size(), color.size(), color);
    }
  }
  // A reader undoes the filters in the order listed, so the pixels are compressed first and
  // hex-coded second. Hex digits cannot be mistaken for the closing EI, and ">" ends them. The
  // matrix enlarges the image's unit square to the 10 by 10 box.
  return "10 0 0 10 0 0 cm BI /W 28 /H 28 /CS /RGB /BPC 8 /F [ /AHx /Fl ] ID " +
         BytesToHex(FlateCompressString(pixels)) + "> EI";
}

/// Of a number from 0 to 1.
std::string ThreeDecimals(double component) {
  // 0.5 becomes 500, then "0500" and "0.500 ". The clamp keeps the number within four digits, so
  // the point always goes after the first.
  const int thousandths = ClampToInt(RoundNearest(component * 1000), 0, 1000);
  return IntToZeroPaddedStr(thousandths, 4).insert(1, ".") + ' ';
}

}  // namespace

static_assert(std::size(kNoteIcons) == std::size(kNoteIconNames) &&
              std::ranges::equal(kNoteIcons, kNoteIconNames, {}, &NoteIcon::name));

const NoteIcon& GetNoteIcon(int type) { return kNoteIcons[type >= 0 && type < std::ssize(kNoteIcons) ? type : 0]; }

std::string NoteIconContent(const NoteIcon& icon, double red, double green, double blue) {
  const std::string backing(icon.backing);
  std::string content;
  // The q and Q keep the white and the graphics state from reaching the coloured drawing.
  if (!backing.empty()) content += "q 1 1 1 rg /" + std::string(kNoteIconState) + " gs " + backing + "f Q ";
  content += ThreeDecimals(red) + ThreeDecimals(green) + ThreeDecimals(blue) + "rg 0 G 0.59 w 1 j 1 J []0 d ";
  // Filling used the path up, so it is written again to be filled in the note's colour and
  // stroked.
  if (!backing.empty()) content += backing + "B ";
  return content.append(icon.drawing);
}

AttachmentIcon GetAttachmentIcon(int type) {
  constexpr Rect kSquare{0, 0, 10, 10};
  switch (type) {
    case 0:
      return {"", {0, 0, 14, 20}, std::string(kPushPin)};
    case 1:
      return {"", kSquare, DiskImage()};
    case 3:
      return {"Graph", {0, 0, 20, 20}, std::string(kGraph)};
    case 4:
      return {"Paperclip", {0, 0, 7, 17}, std::string(kPaperclip)};
    case 5:
      return {"Tag", {0, 0, 20, 16}, std::string(kTag)};
    case 6:
      return {"", kSquare, "1 1 1 rg 0 0 10 10 re f"};
    default:
      return {"", kSquare, ""};
  }
}

}  // namespace veldomark
