/*
 * Checks a list of page objects without an engine: each test fills it by Reset with boxes from
 * Object, changes it and asks it again. Lookups answer with an object's place in the list, so the
 * tests fix that place after a refresh, an erasure or a changed identifier. Refresh compares a new
 * reading of the page with what is listed, by kind and corners: a match takes the new corners and
 * keeps its place and identifier, while a reading without a match goes to the end.
 */
#include "app/editing/content/page_object_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace veldomark::app {
namespace {

PageObject Object(ObjectKind kind, Rect box, std::string id = {}) {
  PageObject object;
  object.kind = kind;
  object.corners = Corners::OfBox(box);
  object.id = std::move(id);
  return object;
}

TEST(PageObjectListTest, RefreshKeepsMatchedObjectsAndTheirIdentifiersInPlace) {
  PageObjectList list;
  list.Reset({Object(ObjectKind::kText, {0, 0, 10, 10}, "a"), Object(ObjectKind::kText, {20, 0, 30, 10}, "b"),
              Object(ObjectKind::kImage, {0, 0, 10, 10}, "c")});

  // The two offsets lie on either side of the tolerance for a match: a left edge moved by 0.0009
  // still finds "b", one moved by 0.0011 no longer finds "a", so that reading is appended at 3.
  const double within = 0.0009, beyond = 0.0011;
  const std::vector<int> added =
      list.Refresh({Object(ObjectKind::kText, {20 + within, 0, 30, 10}), Object(ObjectKind::kText, {beyond, 0, 10, 10}),
                    Object(ObjectKind::kImage, {0, 0, 10, 10})});
  const auto& objects = list.Objects();
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_EQ(added, std::vector<int>{3});
  EXPECT_FALSE(objects[0].kept) << "moved too far: a ghost that stays until a reset";
  EXPECT_EQ(objects[0].id, "a");
  EXPECT_TRUE(objects[1].kept);
  EXPECT_EQ(objects[1].id, "b");
  EXPECT_DOUBLE_EQ(objects[1].corners.top_left.x, 20 + within) << "the fresh reading's corners";
  EXPECT_EQ(objects[2].id, "c") << "matched within its own kind";
  EXPECT_TRUE(objects[3].id.empty());
}

TEST(PageObjectListTest, EachListedObjectMatchesOnceInListOrder) {
  PageObjectList list;
  list.Reset({Object(ObjectKind::kVector, {0, 0, 5, 5}, "first"), Object(ObjectKind::kVector, {0, 0, 5, 5}, "second")});
  // Three equal readings meet two listed objects: each listed one is used up by one reading, and
  // the third has to be appended.
  list.Refresh({Object(ObjectKind::kVector, {0, 0, 5, 5}), Object(ObjectKind::kVector, {0, 0, 5, 5}),
                Object(ObjectKind::kVector, {0, 0, 5, 5})});
  ASSERT_EQ(list.Objects().size(), 3u);
  EXPECT_EQ(list.Objects()[0].id, "first");
  EXPECT_EQ(list.Objects()[1].id, "second");
  EXPECT_TRUE(list.Objects()[2].id.empty());
}

TEST(PageObjectListTest, OneHitTestServesPointsAndAreas) {
  PageObjectList list;
  PageObject turned = Object(ObjectKind::kText, {});
  // The matrix takes the unit square to the corners (100, 0), (130, 30), (125, 35) and (95, 5).
  // Its middle is (112.5, 17.5), while (128, 5) is off the strip, though within 95 to 130 by 0 to
  // 35.
  turned.corners = Corners::OfMatrix(Matrix{30, 30, -5, 5, 100, 0});  // A line turned by 45 degrees.
  list.Reset({Object(ObjectKind::kImage, {0, 0, 100, 100}), Object(ObjectKind::kText, {10, 10, 40, 20}),
              Object(ObjectKind::kAnnotation, {30, 15, 60, 40}), turned});

  EXPECT_EQ(list.At({20, 15}), 1) << "the text above the image it lies on";
  EXPECT_EQ(list.At({35, 17}), 2) << "an annotation is drawn above the content";
  EXPECT_EQ(list.At({80, 80}), 0);
  EXPECT_EQ(list.At({112.5, 17.5}), 3) << "inside the turned line";
  EXPECT_FALSE(list.At({128, 5})) << "inside its box but outside the line";
  // The area holds the whole text but only a part of the annotation, which reaches to (60, 40).
  EXPECT_EQ(list.Hit({5, 5, 45, 25}, HitMode::kEnclosed), std::vector<int>{1});
  EXPECT_EQ(list.Hit({38, 12, 39, 13}, HitMode::kTouching), (std::vector<int>{0, 1}));
}

TEST(PageObjectListTest, FindsAnIdentifierWhereItStandsNowThroughEveryChangeOfTheList) {
  PageObjectList list;
  list.Reset({Object(ObjectKind::kText, {0, 0, 10, 10}, "a"), Object(ObjectKind::kText, {20, 0, 30, 10}, "b"),
              Object(ObjectKind::kImage, {0, 0, 10, 10}, "b")});
  EXPECT_EQ(list.FindById("b"), 1) << "the first of two that have it";
  EXPECT_FALSE(list.FindById("c"));
  EXPECT_FALSE(list.FindById(""));

  // Identifiers changed in place, after they were looked up.
  list.Objects()[1].id = "c";
  list.Objects()[0].id = "d";
  EXPECT_EQ(list.FindById("b"), 2);
  EXPECT_EQ(list.FindById("c"), 1);
  EXPECT_EQ(list.FindById("d"), 0);
  EXPECT_FALSE(list.FindById("a"));
  list.Objects().erase(list.Objects().begin());
  EXPECT_EQ(list.FindById("b"), 1) << "moved up by an object taken out";
  EXPECT_FALSE(list.FindById("d"));

  // A refresh moves a kept object's identifier into its new reading, and appends what matched nothing.
  list.Refresh({Object(ObjectKind::kImage, {50, 50, 60, 60}), Object(ObjectKind::kImage, {0, 0, 10, 10})});
  // The list is now the unmatched "c" at 0, "b" at 1 and the new image at 2, which has no
  // identifier until this line.
  list.Objects()[2].id = "e";
  EXPECT_EQ(list.FindById("b"), 1);
  EXPECT_EQ(list.FindById("e"), 2);
  list.Clear();
  EXPECT_FALSE(list.FindById("b"));
}

TEST(PageObjectListTest, FindsEveryIdentifierOfALongListAndTheFirstOfEachRepeated) {
  // Enough objects for identifiers to crowd the index's slots; every third one has an identifier that an earlier
  // object already had, and every seventh none.
  constexpr int kObjects = 20000;
  std::vector<PageObject> objects;
  std::map<std::string, int> first;
  for (int i = 0; i < kObjects; ++i) {
    const std::string id = i % 7 == 0 ? std::string() : "O1_Vector_" + std::to_string(i % 3 == 0 ? i / 3 : i) + "_";
    objects.push_back(Object(ObjectKind::kVector, {0, 0, 1, 1}, id));
    // Objects 2 and 6 both get "O1_Vector_2_", since 6 / 3 is 2; try_emplace leaves the first
    // position, 2, in place, and that is what FindById must give.
    if (!id.empty()) first.try_emplace(id, i);
  }
  PageObjectList list;
  list.Reset(objects);
  for (const auto& [id, position] : first) ASSERT_EQ(list.FindById(id), position) << id;
  EXPECT_FALSE(list.FindById("O1_Vector_" + std::to_string(kObjects) + "_"));
}

}  // namespace
}  // namespace veldomark::app
