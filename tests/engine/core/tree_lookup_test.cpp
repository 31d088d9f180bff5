/*
 * Looks up values in name and number trees decoded from text, and edits a leaf of a number tree.
 */
#include "engine/core/tree_lookup.h"

#include <gtest/gtest.h>

#include "engine/core/structure.h"

namespace veldomark {
namespace {

TEST(TreeLookup, NamesAreFoundThroughTheLimits) {
  TPDFStructure store;
  const auto* root = As<TPDFDictionary>(store.Decode(
      "<</Kids [<</Limits [(a) (c)] /Names [(a) 1 (c) 2]>> <</Limits [(x) (z)] /Names [(m) 3 (z) 4 (z) 5]>>]>>"));
  EXPECT_EQ(NumberOf(FindNameTreeValue(root, "c")), 2);
  EXPECT_EQ(NumberOf(FindNameTreeValue(root, "z")), 5);
  // The second leaf does hold m, but its Limits start at x, so the search passes it by.
  EXPECT_EQ(FindNameTreeValue(root, "m"), nullptr);
}

TEST(TreeLookup, NumberTreesStaySorted) {
  TPDFStructure store;
  auto* root = As<TPDFDictionary>(store.Decode("<</Kids [<</Nums [0 /A 10 /B]>> <</Nums [20 /C]>>]>>"));
  auto* leaf = root->Find<TPDFArray>("Kids")->At<TPDFDictionary>(0);
  // Here 5 goes between 0 and 10, 0 replaces /A and -1 goes in front.
  for (const int number : {5, 0, -1}) SetNumberTreeValue(*leaf, number, store.NewName("V"));
  std::string items;
  for (const auto& [number, value] : CollectNumberTree(root)) items += std::to_string(number) + value->Output() + " ";
  EXPECT_EQ(items, "-1/V 0/V 5/V 10/B 20/C ");
}

}  // namespace
}  // namespace veldomark
