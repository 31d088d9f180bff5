/*
 * Decodes one symbol dictionary segment into the symbols that it exports. The constructor reads
 * the flags, sets up the contexts and opens an arithmetic or a Huffman source. `Read` then takes
 * the height classes in turn, and each adds its symbols to `state_` behind the inherited ones.
 * Pixels come from a generic region, from earlier symbols, or, with Huffman coding alone, from one
 * picture cut into pieces. The export runs come last and choose among old and new symbols alike.
 * Everything is read from one stream, so the order of the reads is fixed.
 */
#include "engine/images/codecs/jbig2/symbol_dictionary.h"

#include <algorithm>
#include <numeric>

#include "engine/images/codecs/jbig2/text_region.h"

namespace veldomark::jbig2 {
namespace {

class DictionaryReader {
 public:
  DictionaryReader(BitReader& bits, SymbolDictionary inherited, TableSelector& tables, WorkBudget& budget)
      : budget_(budget), state_(std::move(inherited)) {
    const unsigned flags = bits.Read(16);
    const bool huffman = flags & 1;
    aggregates_ = flags >> 1 & 1;
    const bool reuses_contexts = flags >> 8 & 1;
    keeps_contexts_ = flags >> 9 & 1;
    generic_.template_number = static_cast<int>(flags >> 10 & 3);
    refinement_.template_number = static_cast<int>(flags >> 12 & 1);
    // Huffman dictionaries never decode a generic region here, so they have no adaptive pixels for
    // one.
    if (!huffman) generic_.ReadAdaptivePixels(bits);
    if (aggregates_) refinement_.ReadAdaptivePixels(bits);
    bits.Skip(32);  // The number of exported symbols, which their list repeats.
    const uint32_t new_count = bits.Read(32);
    budget_.SpendOnItems(new_count);
    // Inherited symbols count too: 5 of them and 3 new ones make 8, hence symbol numbers of 3
    // bits.
    total_count_ = state_.symbols.size() + new_count;

    PrepareContexts(state_.generic_contexts, generic_.NewContexts(), reuses_contexts);
    PrepareContexts(state_.refinement_contexts, refinement_.NewContexts(), reuses_contexts);
    if (huffman) {
      source_ = &huffman_.emplace(bits);
      SelectTables(flags, tables);
    } else {
      // From here on the arithmetic decoder owns the rest of the data, so all plain header fields
      // must have been read from `bits` before.
      source_ = &arithmetic_.emplace(bits.RemainingBytes(), total_count_);
    }
  }

  SymbolDictionary Read() && {
    for (int64_t height = 0; state_.symbols.size() < total_count_;) {
      height += source_->Read(Value::kHeightDelta);
      // A class may end without adding a symbol, so the loop condition alone does not limit the
      // rounds. The height goes to the budget while it still has 64 bits.
      budget_.SpendOnDecoding(0, height);
      ReadHeightClass(static_cast<int>(height));
    }
    // A copy, not a move: `ReadExports` still walks through `state_.symbols`. The copied symbols
    // are then replaced, so that only the contexts remain from it.
    SymbolDictionary result = keeps_contexts_ ? state_ : SymbolDictionary();
    result.symbols = ReadExports();
    return result;
  }

 private:
  static void PrepareContexts(Contexts& contexts, Contexts fresh, bool reuse) {
    // Reused contexts must be as many as this segment's own templates need, since decoding indexes
    // them by template.
    Require(!reuse || contexts.size() == fresh.size(), "no contexts to reuse");
    if (!reuse) contexts = std::move(fresh);
  }

  void SelectTables(unsigned flags, TableSelector& tables) {
    constexpr int kCustom = TableSelector::kCustom;
    constexpr int kInvalid = TableSelector::kInvalid;
    // The selector is an index into the list: 1 gives table B.5 here, and 3 a custom one. If
    // height and width both say 3, the height takes the first custom table and the width the
    // second.
    huffman_->SetTable(Value::kHeightDelta, tables.Select(flags >> 2 & 3, {4, 5, kInvalid, kCustom}));
    huffman_->SetTable(Value::kWidthDelta, tables.Select(flags >> 4 & 3, {2, 3, kInvalid, kCustom}));
    huffman_->SetTable(Value::kBitmapSize, tables.Select(flags >> 6 & 1, {1, kCustom}));
    huffman_->SetTable(Value::kInstanceCount, tables.Select(flags >> 7 & 1, {1, kCustom}));
    // The flags have no selector for these. Apart from the export runs, they serve symbols that
    // are made from others.
    constexpr std::pair<Value, int> kFixedTables[] = {
        {Value::kExportRun, 1},   {Value::kFirstS, 6},        {Value::kNextS, 8},
        {Value::kStripDelta, 11}, {Value::kRefinedWidth, 15}, {Value::kRefinedHeight, 15},
        {Value::kRefinedX, 15},   {Value::kRefinedY, 15},     {Value::kRefinementSize, 1}};
    for (const auto& [kind, number] : kFixedTables) huffman_->SetTable(kind, tables.Standard(number));
    // A Huffman symbol number takes at least one bit, even when `CodeLength` gives 0 for a single
    // symbol.
    huffman_->SetSymbolIdLength(std::max(1, CodeLength(total_count_)));
  }

  void ReadHeightClass(int height) {
    std::vector<int> collected_widths;
    int64_t width = 0;
    while (const std::optional<int64_t> delta = source_->ReadOrEnd(Value::kWidthDelta)) {
      // Collected widths are not yet in `state_`, so they are counted separately. Once the last
      // symbol is read, only the end value may follow; a further width fails here.
      Require(state_.symbols.size() + collected_widths.size() < total_count_, "too many symbols");
      // Widths build on each other within a class: deltas of 10, 2 and -1 give 10, 12 and 11.
      width += *delta;
      budget_.SpendOnDecoding(width, height);
      if (huffman_ && !aggregates_) {
        collected_widths.push_back(static_cast<int>(width));
        continue;
      }
      Bilevel symbol(static_cast<int>(width), height);
      if (aggregates_) {
        ReadAggregate(symbol);
      } else {
        // `arithmetic_` is set here, as Huffman coding without aggregates has left the loop body
        // above.
        DecodeGenericRegion(generic_, arithmetic_->Decoder(), state_.generic_contexts, symbol);
      }
      // Added at once, so that the next symbol, even in the same class, can refer to this one.
      Add(std::move(symbol));
    }
    if (huffman_ && !aggregates_) ReadCollectiveBitmap(collected_widths, height);
  }

  /// A symbol that refines an earlier one, or is put together from several.
  void ReadAggregate(Bilevel& symbol) {
    const int64_t count = source_->Read(Value::kInstanceCount);
    Require(count >= 0, "negative count");
    // Only a count of exactly 1 has the short form without strip positions. Both forms share the
    // refinement contexts, which therefore carry on from symbol to symbol.
    if (count != 1) {
      DecodeTextRegion({.instance_count = count, .refinement = refinement_}, state_.symbols, *source_,
                       state_.refinement_contexts, budget_, symbol);
      return;
    }
    const size_t id = source_->ReadSymbolId();
    // Symbol numbers are sized for the whole dictionary, so they can name symbols that do not
    // exist yet. With 5 inherited, the first new symbol may refer to 0 to 4.
    Require(id < state_.symbols.size(), "unknown symbol");
    // The braces make the reads run from left to right, x before y; a plain function call would
    // not promise that.
    const Reference reference{*state_.symbols[id], source_->Read(Value::kRefinedX), source_->Read(Value::kRefinedY)};
    source_->ReadRefinement(refinement_, reference, state_.refinement_contexts, symbol);
  }

  /// All symbols of a height class, side by side in one picture.
  void ReadCollectiveBitmap(const std::vector<int>& widths, int height) {
    const int64_t total_width = std::accumulate(widths.begin(), widths.end(), int64_t{0});
    budget_.SpendOnCopying(total_width, height);
    Bilevel collective(static_cast<int>(total_width), height);
    // A size of 0 marks an uncompressed picture, whose length follows from its rows instead.
    if (const int64_t size = huffman_->Read(Value::kBitmapSize); size != 0) {
      DecodeMmrRegion(huffman_->ReadBlock(size), collective);
    } else {
      std::ranges::copy(huffman_->ReadBlock(int64_t{collective.Stride()} * height), collective.Row(0));
      collective.ClearPadding();
    }
    int x = 0;
    for (const int width : widths) {
      // Widths of 10, 12 and 11 are cut out at x = 0, 10 and 22.
      Add(collective.Extract(x, 0, width, height));
      x += width;
    }
  }

  Symbols ReadExports() {
    Symbols exported;
    bool exporting = false;
    // Runs alternate between skipped and exported symbols, beginning with skipped. For 5 inherited
    // and 3 new symbols, runs of 5 and 3 export the new ones, and runs of 0 and 8 export all. A
    // run of 0 does not advance `next`, so each run is charged.
    for (auto next = state_.symbols.begin(); next != state_.symbols.end(); exporting = !exporting) {
      budget_.SpendOnItems(1);
      const int64_t run = source_->Read(Value::kExportRun);
      Require(run >= 0 && run <= state_.symbols.end() - next, "export list too long");
      if (exporting) exported.insert(exported.end(), next, next + run);
      next += run;
    }
    return exported;
  }

  void Add(Bilevel symbol) { state_.symbols.push_back(std::make_shared<const Bilevel>(std::move(symbol))); }

  WorkBudget& budget_;
  SymbolDictionary state_;  // The inherited symbols, then the new ones.
  size_t total_count_ = 0;
  bool aggregates_ = false;
  bool keeps_contexts_ = false;
  GenericCoding generic_;
  RefinementCoding refinement_;
  std::optional<ArithmeticSource> arithmetic_;
  std::optional<HuffmanSource> huffman_;
  ValueSource* source_ = nullptr;  // Whichever of the two exists.
};

}  // namespace

SymbolDictionary ReadSymbolDictionarySegment(BitReader& bits, SymbolDictionary inherited, TableSelector tables,
                                             WorkBudget& budget) {
  // The Huffman source keeps pointers to tables that `tables` may own, so the selector has to live
  // until `Read` returns.
  return DictionaryReader(bits, std::move(inherited), tables, budget).Read();
}

}  // namespace veldomark::jbig2
