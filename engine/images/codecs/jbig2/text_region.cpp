/*
 * Draws symbols at positions given along strips, both for text region segments and for dictionary
 * symbols built from several others. `ReadTextRegionSegment` turns the flags into a `TextLayout`,
 * opens the source for the coding in use and calls `DecodeTextRegion`; a dictionary calls the
 * latter directly with its own source and contexts. For each instance the loop reads a position
 * and a symbol number, refines the symbol if asked to, and draws it. The reads must keep their
 * order, since each one starts where the last one stopped.
 */
#include "engine/images/codecs/jbig2/text_region.h"

namespace veldomark::jbig2 {
namespace {

constexpr int kCustom = TableSelector::kCustom;
constexpr int kInvalid = TableSelector::kInvalid;

Bilevel ReadRefinedSymbol(const Bilevel& symbol, const RefinementCoding& coding, ValueSource& source,
                          Contexts& contexts, WorkBudget& budget) {
  const int64_t added_width = source.Read(Value::kRefinedWidth);
  const int64_t added_height = source.Read(Value::kRefinedHeight);
  // Half of the growth goes to each side, rounded down for negative values too: 5 gives 2, and -3
  // gives -2. The four values are read in separate statements to fix their order.
  const int64_t x = (added_width >> 1) + source.Read(Value::kRefinedX);
  const int64_t y = (added_height >> 1) + source.Read(Value::kRefinedY);
  budget.SpendOnDecoding(symbol.Width() + added_width, symbol.Height() + added_height);
  Bilevel refined(static_cast<int>(symbol.Width() + added_width), static_cast<int>(symbol.Height() + added_height));
  source.ReadRefinement(coding, {symbol, x, y}, contexts, refined);
  return refined;
}

/// Draws a symbol that begins at `s` along its strip, and gives the position of its far edge.
int64_t PlaceSymbol(const TextLayout& layout, const Bilevel& symbol, int64_t s, int64_t t, Bilevel& region) {
  if (layout.transposed) {
    // Strips that run down swap the axes: `s` becomes y and `t` becomes x. Anchored right, `t` is
    // the last column covered: t = 20 and a width of 8 give x = 13.
    region.Combine(symbol, layout.anchored_right ? t - symbol.Width() + 1 : t, s, layout.combination);
    return s + symbol.Height() - 1;
  }
  region.Combine(symbol, s, layout.anchored_top ? t : t - symbol.Height() + 1, layout.combination);
  // The last column covered, not the one after it: s = 10 and a width of 8 give 17, so a gap of 1
  // without spacing puts the next symbol right beside this one.
  return s + symbol.Width() - 1;
}

void SelectTables(unsigned flags, TableSelector& tables, HuffmanSource& source) {
  source.SetTable(Value::kFirstS, tables.Select(flags & 3, {6, 7, kInvalid, kCustom}));
  source.SetTable(Value::kNextS, tables.Select(flags >> 2 & 3, {8, 9, 10, kCustom}));
  source.SetTable(Value::kStripDelta, tables.Select(flags >> 4 & 3, {11, 12, 13, kCustom}));
  // The four refinement selectors take two bits each, at 6, 8, 10 and 12.
  int shift = 6;
  for (const Value kind : {Value::kRefinedWidth, Value::kRefinedHeight, Value::kRefinedX, Value::kRefinedY}) {
    source.SetTable(kind, tables.Select(flags >> shift & 3, {14, 15, kInvalid, kCustom}));
    shift += 2;
  }
  source.SetTable(Value::kRefinementSize, tables.Select(flags >> 14 & 1, {1, kCustom}));
}

/// The code lengths of the symbols are themselves prefix coded, with three codes for runs.
HuffmanTable ReadSymbolIdTable(BitReader& bits, size_t symbol_count) {
  constexpr int kRepeatPrevious = 32;
  constexpr int kShortZeroRun = 33;
  // Codes 0 to 31 are lengths themselves; 32 to 34 are the runs.
  std::array<int, 35> run_code_lengths;
  for (int& length : run_code_lengths) length = static_cast<int>(bits.Read(4));
  const HuffmanTable run_codes = HuffmanTable::FromLengths(run_code_lengths);

  std::vector<int> lengths;
  while (lengths.size() < symbol_count) {
    const int code = static_cast<int>(run_codes.Decode(bits).value_or(0));
    if (code < kRepeatPrevious) {
      lengths.push_back(code);
    } else if (code == kRepeatPrevious) {
      Require(!lengths.empty(), "nothing to repeat");
      // Two bits give 3 to 6 repeats. The copy keeps the fill value apart from the vector that is
      // growing.
      lengths.resize(lengths.size() + bits.Read(2) + 3, int{lengths.back()});
    } else {
      // Symbols without a code: 3 to 10 of them for 33, and 11 to 138 for 34.
      lengths.resize(lengths.size() + (code == kShortZeroRun ? bits.Read(3) + 3 : bits.Read(7) + 11));
    }
  }
  // The last run may go past the final symbol; the excess is dropped.
  lengths.resize(symbol_count);
  bits.AlignToByte();
  return HuffmanTable::FromLengths(lengths);
}

}  // namespace

void DecodeTextRegion(const TextLayout& layout, const Symbols& symbols, ValueSource& source,
                      Contexts& refinement_contexts, WorkBudget& budget, Bilevel& region) {
  budget.SpendOnItems(layout.instance_count);
  const int64_t strip_size = 1 << layout.log_strip_size;
  // The first delta counts backwards: with strips of 4, deltas of 2 and then 3 give -8, and then 4
  // for the first strip.
  int64_t strip = -source.Read(Value::kStripDelta) * strip_size;
  int64_t first_s = 0;
  for (int64_t placed = 0; placed < layout.instance_count;) {
    strip += source.Read(Value::kStripDelta) * strip_size;
    // Relative to the start of the previous strip, not to its end, which is why `s` is a separate
    // variable.
    first_s += source.Read(Value::kFirstS);
    for (int64_t s = first_s; placed < layout.instance_count;) {
      const int64_t t = strip + source.ReadOffsetInStrip(layout.log_strip_size);
      const size_t id = source.ReadSymbolId();
      Require(id < symbols.size(), "unknown symbol");
      const Bilevel* symbol = symbols[id].get();
      // Declared outside the branch because `symbol` may point to it until the symbol is drawn.
      Bilevel refined;
      if (layout.refines && source.ReadRefinementFlag()) {
        refined = ReadRefinedSymbol(*symbol, layout.refinement, source, refinement_contexts, budget);
        symbol = &refined;
      }
      budget.SpendOnCopying(symbol->Width(), symbol->Height());
      s = PlaceSymbol(layout, *symbol, s, t, region);
      ++placed;

      // Read even after the last instance, so that the value ending the strip is used up. A
      // dictionary goes on reading from the same source afterwards.
      const std::optional<int64_t> gap = source.ReadOrEnd(Value::kNextS);
      if (!gap) break;
      s += *gap + layout.spacing;
    }
  }
}

void ReadTextRegionSegment(BitReader& bits, const Symbols& symbols, TableSelector tables, WorkBudget& budget,
                           Bilevel& region) {
  TextLayout layout;
  layout.refinement.template_number = bits.ReadBit();
  // Extends the sign of five bits: 15 stays 15, 16 becomes -16 and 31 becomes -1.
  layout.spacing = (static_cast<int>(bits.Read(5)) ^ 16) - 16;  // Signed.
  if (bits.ReadBit()) region = Bilevel(region.Width(), region.Height(), /*black=*/true);
  layout.combination = static_cast<Combination>(bits.Read(2));
  layout.transposed = bits.ReadBit();
  layout.anchored_right = bits.ReadBit();
  layout.anchored_top = bits.ReadBit();
  layout.log_strip_size = static_cast<int>(bits.Read(2));
  layout.refines = bits.ReadBit();
  const bool huffman = bits.ReadBit();
  const unsigned table_flags = huffman ? bits.Read(16) : 0;
  if (layout.refines) layout.refinement.ReadAdaptivePixels(bits);
  layout.instance_count = bits.Read(32);

  Contexts contexts = layout.refinement.NewContexts();
  if (huffman) {
    HuffmanSource source(bits);
    SelectTables(table_flags, tables, source);
    // The table lies in the stream ahead of the instances. The source borrows the same reader, so
    // it carries on right behind the table.
    source.SetSymbolIdTable(ReadSymbolIdTable(bits, symbols.size()));
    DecodeTextRegion(layout, symbols, source, contexts, budget, region);
  } else {
    ArithmeticSource source(bits.RemainingBytes(), symbols.size());
    DecodeTextRegion(layout, symbols, source, contexts, budget, region);
  }
}

}  // namespace veldomark::jbig2
