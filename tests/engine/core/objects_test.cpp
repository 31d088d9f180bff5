/*
 * Checks the basic PDF objects and the helpers built on them: parsing and writing, change
 * tracking, dictionary edits, references and inheritance, rectangles, page trees and page ranges.
 * Many tests decode a short text into a store, act on the object and compare its written form, so
 * the exact spacing that Output gives is part of what they fix.
 */
#include "engine/core/objects.h"

#include <gtest/gtest.h>

#include "engine/core/inheritance.h"
#include "engine/core/page_ranges.h"
#include "engine/core/rectangle.h"
#include "engine/core/tree_balancer.h"
#include "tests/support/memory_store.h"

namespace veldomark {
namespace {

using namespace std::string_view_literals;

TEST(Parser, ReadsAndWritesBack) {
  // A repeated key keeps its first place and takes its last value, so /Type is written first with
  // /Last. In 5.0 0 R the first number is no integer, so no reference forms and the lone R reads
  // as null. An odd hex digit is filled up with a zero, <4> giving 40.
  const std::pair<std::string_view, std::string_view> kCases[] = {
      {"<</Type/Page/Parent 3 0 R/K<</A[]>>/Type/Last>>", "<<\n/Type /Last\n/Parent 3 0 R\n/K <<\n/A [ ]\n>>\n>>\n"},
      {"[1 0 R 2 %c\n0 R 3 4 5.0 0 R]", "[ 1 0 R 2 0 R 3 4 5 0 null ]"},
      {"[+5 -.5 4. 1.5E3 0.00048828125 1.2.3]", "[ 5 -0.5 4 1500 0.00048828125 1.2 0.3 ]"},
      {"[true false null nullify 1]", "[ true false null null 1 ]"},
      {"[/A#42C/A#4/A}B/#e9/]", "[ /ABC /A#234 /A#7DB /#E9 / ]"},
      {"(a\\(b\\) (c) \\101\\1\\z\\\r\n\r\n\x0B\xFF)", "(a\\(b\\) \\(c\\) A\1z\\n\x0B\xFF)"},
      {"[<48 65 6c> <4> <>]", "[ <48656C> <40> <> ]"},
      {"<</A 1e3 2)/B NaN/C 3>>", "<<\n/A 1\n/B null\n/C 3\n>>\n"},
      {"<</A[1 endobj 2 0 obj/B 2>>", "<<\n/A [ 1 ]\n>>\n"},
      {"1 0 obj", "1"},
      {"(never closed", "null"},
      {"", "null"},
  };
  TPDFStructure store;
  for (const auto& [text, written] : kCases) {
    const TPDFObject* object = store.Decode(text);
    EXPECT_EQ(object->Output(), written) << text;
    EXPECT_FALSE(object->HasChanged()) << text;
  }
  EXPECT_EQ(store.DecodeWithLength(" [1] stream").length, 4U);
  EXPECT_EQ(store.Decode("(a\0b)"sv)->Output(), "(a\0b)"sv);
  EXPECT_TRUE(As<TPDFNull>(store.Decode(std::string(1'000'000, '['))));
}

TEST(Objects, LongArraysWrapAndOnlyNewNumbersAreRounded) {
  TPDFStructure store;
  const std::string text = store.NewIntArray(std::vector<int>(20, 1000))->Output();
  // Two characters for the opening bracket and blank, and sixteen times the five of "1000 ", make
  // 82, where the line breaks.
  EXPECT_EQ(text.find('\n'), 82U);
  auto* number = As<TPDFNumeric>(store.Decode("0.123456"));
  number->SetTo(number->AsDouble());
  EXPECT_EQ(number->Output(), "0.1235");
}

TEST(Objects, AChangeAnywhereInsideAStreamCounts) {
  TPDFStructure store;
  auto* dictionary = As<TPDFDictionary>(store.Decode("<</Filter/LZWDecode/DecodeParms<</Predictor 2>>/A[true]>>"));
  TPDFStream* stream = store.NewStreamOver("data", dictionary);
  stream->ClearChanges();
  dictionary->Find<TPDFArray>("A")->At<TPDFBoolean>(0)->SetTo(false);
  EXPECT_TRUE(stream->HasChanged());

  stream->ReplaceTail(3, "um");
  EXPECT_EQ(stream->Stream(), "datum");
  stream->SetTo("new", true);
  EXPECT_EQ(stream->GetDecodedStream(), "new");
  EXPECT_EQ(dictionary->IntValue("Length"), std::ssize(stream->Stream()));
  EXPECT_FALSE(dictionary->Has("DecodeParms"));
}

TEST(Objects, SmallAndLargeDictionariesKeepTheirOrderThroughEdits) {
  for (const int size : {5, 500}) {
    TPDFStructure store;
    TPDFDictionary* dictionary = store.NewDictionary();
    for (int i = 0; i < size; ++i) dictionary->AddNumber("K" + std::to_string(i), i);
    TPDFDictionary* twin = store.NewDictionary(dictionary->Entries());
    dictionary->PurgeKey("K1");
    // For size 5, removing K1 leaves K0, K2, K3 and K4; K3 renamed to K0 then replaces the K0
    // already there, so three entries remain and K4 has index 2, counted from 0.
    dictionary->RenameKey("K3", "K0");
    EXPECT_EQ(dictionary->Count(), size - 2);
    EXPECT_EQ(dictionary->FindIndexByKeyName("K4"), 2);
    EXPECT_EQ(dictionary->IntValue("K0"), 3);
    EXPECT_FALSE(dictionary->Has("K3"));
    EXPECT_EQ(twin->IntValue("K3"), 3);
  }
}

TEST(Objects, IndirectObjectsAreStoredAsReferencesAndCyclesEnd) {
  // Objects 1 and 2 are each other's Parent and object 3 is a reference to itself, so a search up
  // the parents and a plain resolve both need an end.
  test::MemoryStore store({"<</Parent 2 0 R>>", "<</Parent 1 0 R/Rotate 90>>", "3 0 R"});
  auto* page = store.Get<TPDFDictionary>(1);
  page->Add("Self", page);
  EXPECT_EQ(page->FindRaw("Self")->Output(), "1 0 R");
  EXPECT_EQ(FindInheritedValue<TPDFNumeric>(page, "Rotate")->AsInteger(), 90);
  EXPECT_EQ(FindInheritedValue(page, "MediaBox"), nullptr);
  EXPECT_EQ(Resolve(store.Decode("3 0 R")), nullptr);

  TPDFStructure other;
  const auto shifted = [&](const TPDFIndRef& old) { return other.NewIndirectRef({old.ObjNum() + 10}); };
  EXPECT_EQ(other.Copy(page, shifted)->Output(), "<<\n/Parent 12 0 R\n/Self 11 0 R\n>>\n");
}

TEST(Rectangle, NamesTheEdgesOfAnyCornerOrder) {
  TPDFStructure store;
  auto* array = As<TPDFArray>(store.Decode("[612 0 0 792]"));
  auto rectangle = TPDFRectangle::Over(array);
  EXPECT_EQ(rectangle->AsRect(), (Rect{0, 0, 612, 792}));
  rectangle->SetLeft(700);
  // Fix writes the edges as left, bottom, right, top and does not sort them again, so 700 stays in
  // front of 612.
  rectangle->Fix();
  EXPECT_EQ(array->Output(), "[ 700 0 612 792 ]");
  EXPECT_FALSE(TPDFRectangle::Over(As<TPDFArray>(store.Decode("[0 0 1 2 0 R]"))));
}

TEST(BalancePageTree, KeepsOrderCountsAndInheritedAttributes) {
  test::MemoryStore store({"<</Rotate 90>>"});
  std::vector<TPDFIndRef*> pages;
  for (int i = 0; i < 101; ++i) pages.push_back(store.NewObjRef(store.Decode("<</Parent 1 0 R>>")));
  auto* node = Resolve<TPDFDictionary>(BalancePageTree(store, pages));
  // The last page of 101 sits alone below two levels of nodes, each with Count 1, the upper of
  // them under a root that counts all pages.
  for (const int count : {101, 1, 1}) {
    EXPECT_EQ(node->IntValue("Count"), count);
    const auto* kids = node->Find<TPDFArray>("Kids");
    auto* last = kids->At<TPDFDictionary>(kids->Count() - 1);
    EXPECT_EQ(last->Find("Parent"), node);
    node = last;
  }
  EXPECT_EQ(node, pages.back()->Obj());
  // The value is read from the page's own dictionary, so the Rotate that object 1 held must have
  // been copied onto the page.
  EXPECT_EQ(node->IntValue("Rotate"), 90);
}

TEST(PageRanges, FollowTheirOptions) {
  // Without options, x and -2 are skipped and duplicates stay. A range may run downwards and is
  // cut to the bounds 1 to 5, so 2000000000-4 gives 5, 4. The options that fail give an empty
  // list.
  const std::tuple<std::string_view, PageRangeOptions, std::vector<int>> kCases[] = {
      {"1, 3-5,4,x,-2", {}, {1, 3, 4, 5, 4}},
      {"2000000000-4", {}, {5, 4}},
      {"4,2,4", {.sort = true, .keep_duplicates = false}, {2, 4}},
      {"1,1", {.fail_on_duplicate = true}, {}},
      {"1, 2", {.strict = true}, {}},
      {"1,4-6", {.fail_on_out_of_range = true}, {}},
  };
  for (const auto& [text, options, pages] : kCases) EXPECT_EQ(ParsePageRangeList(text, 1, 5, options), pages) << text;
}

}  // namespace
}  // namespace veldomark
