// The colours of notes and stamps: each kind packs to its own colour integer, and the integer gives the kind back.
#include "app/editing/properties/annotation_colors.h"

#include <gmock/gmock.h>

namespace veldomark::app {
namespace {

int Packed(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

TEST(AnnotationColorsTest, EachKindHasTheColourThatTellsItBack) {
  // Channels rounded half to even: 0.5 gives 128, 0.3 gives 76.
  constexpr int kStamps[] = {62016,    16744448, 255,    1023,   196863, 197631, 1535,   327935,
                             16744960, 16744963, 258624, 328703, 198143, 389696, 8421504};
  constexpr int kNotes[] = {59110, 65535, 16731212, 255, 33023, 12719298, 16711680};
  for (int type = 0; type < std::ssize(kStamps); ++type) {
    EXPECT_EQ(Packed(StampColor(type)), kStamps[type]) << "stamp " << type;
    EXPECT_EQ(StampTypeOfColor(kStamps[type]), type);
  }
  for (int icon = 0; icon < std::ssize(kNotes); ++icon) {
    EXPECT_EQ(Packed(NoteColor(icon)), kNotes[icon]) << "note " << icon;
    EXPECT_EQ(NoteIconOfColor(kNotes[icon]), icon);
  }
  EXPECT_EQ(StampTypeOfColor(0x123456), std::nullopt) << "a colour given elsewhere names no kind";
}

}  // namespace
}  // namespace veldomark::app
