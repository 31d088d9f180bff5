/*
 * Tests the list behind the import dialog without any window, along with the texts for file sizes.
 * Each case builds a numbered list, applies one operation and compares the order and selection as
 * a single string.
 */
#include "app/tools/import/import_file_list.h"

#include <gmock/gmock.h>

namespace veldomark::app {
namespace {

/// A list of files "1" to "count" with the given ones selected.
ImportFileList ListOf(int count, std::initializer_list<int> selected) {
  ImportFileList list;
  for (int file = 1; file <= count; ++file) list.Add({QString::number(file)});
  // File numbers start at 1 and list positions at 0, so file 3 is at position 2.
  for (const int file : selected) list.Select(file - 1, true);
  return list;
}

// A star marks a selected file: "2* 3* 1 4" has files 2 and 3 selected at the top.
QString Order(const ImportFileList& list) {
  QString order;
  for (const auto& item : list.Items()) order += item.path + (item.selected ? "*" : "") + " ";
  return order.trimmed();
}

TEST(ImportFileList, MovesTheSelectionAndKeepsItSelected) {
  struct Case {
    const char* name;
    std::function<void(ImportFileList&)> move;
    std::initializer_list<int> selected;
    const char* order;
  };
  // Selected files keep their relative order. At the top, file 1 stays while 3 still passes 2.
  // Position 4, one past the end, drops below the last.
  const Case cases[] = {
      {"up", &ImportFileList::MoveUp, {2, 3}, "2* 3* 1 4"},
      {"up at the top", &ImportFileList::MoveUp, {1, 3}, "1* 3* 2 4"},
      {"down", &ImportFileList::MoveDown, {1, 2}, "3 1* 2* 4"},
      {"dropped before the first", [](ImportFileList& l) { l.MoveSelectedBefore(0); }, {2, 4}, "2* 4* 1 3"},
      {"dropped below the last", [](ImportFileList& l) { l.MoveSelectedBefore(4); }, {1, 3}, "2 4 1* 3*"},
      {"dropped on a selected one", [](ImportFileList& l) { l.MoveSelectedBefore(1); }, {2, 4}, "1 2* 4* 3"},
      {"inverted", &ImportFileList::InvertSelection, {1, 3}, "1 2* 3 4*"},
  };
  for (const Case& c : cases) {
    ImportFileList list = ListOf(4, c.selected);
    c.move(list);
    EXPECT_EQ(Order(list), c.order) << c.name;
  }
  ImportFileList list = ListOf(5, {2, 5});
  // File 5 is already last, which is enough to rule out moving down although file 2 has room.
  EXPECT_FALSE(list.CanMoveDown());
  EXPECT_TRUE(list.CanMoveUp());
  list.RemoveSelected();
  EXPECT_EQ(Order(list), "1 3 4");
  EXPECT_FALSE(list.HasSelection());
}

TEST(ImportFileList, WritesSizesInTheirUnit) {
  // The unit changes above 1024, not at it. 1536 / 1024 gives 1.5, and 1025 / 1024 is rounded to a
  // bare 1.
  EXPECT_EQ(FileSizeText(1024), "1024 bytes");
  EXPECT_EQ(FileSizeText(1025), "1 KB");
  EXPECT_EQ(FileSizeText(1536), "1.5 KB");
  EXPECT_EQ(FileSizeText(3 * 1048576 + 1048576 / 4), "3.25 MB");
  EXPECT_EQ(FileSizeText(2147483648LL), "2 GB");
  // A file that does not exist gives an empty text, not a size of 0.
  EXPECT_EQ(GetFileSizeText("/nowhere/at/all.png"), "");
}

}  // namespace
}  // namespace veldomark::app
