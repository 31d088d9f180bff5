/*
 * Grows, edits and reads name trees, both from an empty root and from small written objects in
 * which the first string is object 1, the second object 2 and so on. Edits go through one tree
 * object; after them Keys reads a fresh one over the same root, so the check covers what reached
 * the dictionaries and not just what the editing tree holds.
 */
#include "engine/core/name_tree.h"

#include <gtest/gtest.h>

#include "tests/support/memory_store.h"

namespace veldomark {
namespace {

std::string Keys(const TPDFNameTree& tree) {
  std::string keys;
  for (const auto& entry : tree.Entries()) keys += entry.key;
  return keys;
}

TEST(NameTree, AnEmptyRootGrowsInSortedOrder) {
  TPDFStructure store;
  TPDFDictionary* root = store.NewDictionary();
  TPDFNameTree tree(*root);
  // The byte value serves as object number, so "b" refers to object 98; the mask keeps \xE9 at 233
  // where char is signed. The empty key sorts first, which puts "a" at position 2, counted from 1.
  for (const char* key : {"c", "a", "\xE9", "b", ""}) tree.AddKey(key, store.NewIndirectRef({key[0] & 0xFF}));
  EXPECT_EQ(Keys(TPDFNameTree(*root)), "abc\xE9");
  EXPECT_EQ(tree.FindKey("b")->ObjNum(), 'b');
  EXPECT_EQ(tree.KeyName(2), "a");
  EXPECT_EQ(tree.KeyName(6), "");
  EXPECT_FALSE(root->Has("Limits"));
}

TEST(NameTree, EditsKeepTheLimitsOfEveryLevelTrue) {
  test::MemoryStore store({
      "<</Kids[2 0 R 1 0 R]>>",
      "<</Kids[3 0 R 4 0 R]/Limits[(b)(m)]>>",
      "<</Names[(b) 1 (f) 2]/Limits[(b)(f)]>>",
      "<</Names[(m) 3]/Limits[(m)(m)]>>",
  });
  const auto limits = [&](int node) { return store.Get<TPDFDictionary>(node)->StringValue("Limits"); };
  TPDFNameTree tree(*store.Get<TPDFDictionary>(1));
  EXPECT_TRUE(tree.HasKey("m"));
  EXPECT_EQ(tree.FindKey("m"), nullptr);

  tree.AddKey("a", store.NewNull());
  tree.AddKey("\xFE\xFFz", store.NewNull());
  EXPECT_EQ(limits(2), "[ (a) (\xFE\xFFz) ]");
  EXPECT_TRUE(tree.DeleteKey("m"));
  // With (m) gone, the leaf holds a single key, which is then both its lower and its upper limit.
  EXPECT_EQ(limits(4), "[ (\xFE\xFFz) (\xFE\xFFz) ]");
  EXPECT_TRUE(tree.DeleteKey("\xFE\xFFz"));
  EXPECT_FALSE(tree.DeleteKey("m"));
  EXPECT_EQ(limits(2), "[ (a) (f) ]");

  tree.AddKey("z", store.NewNull());  // The emptied leaf is gone, and must not receive this.
  EXPECT_EQ(Keys(TPDFNameTree(*store.Get<TPDFDictionary>(1))), "abfz");
}

TEST(NameTree, ACyclicTreeIsReadOnce) {
  test::MemoryStore store({
      "<</Kids[2 0 R 1 0 R]>>",
      "<</Kids[1 0 R 3 0 R 2 0 R]/Limits[(a)(z)]>>",
      "<</Names[(b) 1]/Limits[(b)(b)]>>",
  });
  TPDFNameTree tree(*store.Get<TPDFDictionary>(1));
  EXPECT_EQ(Keys(tree), "b");
  tree.AddKey("c", store.NewNull());
  EXPECT_TRUE(tree.DeleteKey("b"));
  EXPECT_EQ(Keys(TPDFNameTree(*store.Get<TPDFDictionary>(1))), "c");
}

}  // namespace
}  // namespace veldomark
