#include "app/editing/content/content_store.h"

#include <algorithm>

#include "app/editing/content/content_edits.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/content_write.h"
#include "app/editing/content/engine_objects.h"
#include "app/model/translation.h"
#include "engine/api/content_operators.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// What a stretch of content opens and closes, as the engine reads it.
struct Balance {
  int saves = 0;
  int text_objects = 0;
  bool complete = true;

  void Add(std::string_view bytes, int sign) {
    const ContentOperatorList list = ReadContentOperators(bytes);
    complete &= list.complete;
    for (const ContentOperator& op : list.operators) {
      if (op.kind == ContentOperatorKind::kSave) saves += sign;
      if (op.kind == ContentOperatorKind::kRestore) saves -= sign;
      if (op.kind == ContentOperatorKind::kBeginText) text_objects += sign;
      if (op.kind == ContentOperatorKind::kEndText) text_objects -= sign;
    }
  }
};

/// Whether the edits leave the content as balanced as it was: what they insert opens and closes as much as what they
/// replace, and closes every string and inline image it starts. Reading the whole result again would say the same
/// of edits made at operator boundaries, at many times the cost on a long page.
bool KeepsBalance(const ContentTree& tree, const ContentEdits& edits) {
  Balance balance;
  for (const ContentEdit& edit : edits.Items()) {
    if (edit.end > tree.Bytes().size() || edit.start > edit.end) return false;
    balance.Add(tree.Text({edit.start, edit.end}), -1);
    balance.Add(edit.text, 1);
  }
  return balance.complete && balance.saves == 0 && balance.text_objects == 0;
}

/// Whether an edit replaces bytes of an operator that the engine reads otherwise than they are written, or inserts
/// among them.
bool TouchesDamage(const ContentTree& tree, const ContentEdits& edits) {
  const std::span<const ContentNode> nodes = tree.Nodes().subspan(1);
  for (const ContentEdit& edit : edits.Items()) {
    // Nodes follow each other in the content: the first that ends after the edit's start, and those after it.
    auto node = std::ranges::upper_bound(nodes, edit.start, {}, [](const ContentNode& n) { return n.bytes.end; });
    if (edit.end == edit.start) {
      if (node != nodes.end() && node->bytes.start < edit.start && node->flags.damaged) return true;
      continue;
    }
    for (; node != nodes.end() && node->bytes.start < edit.end; ++node) {
      if (node->flags.damaged) return true;
    }
  }
  return false;
}

/// Whether the edits, made from a tree of a stretch of the content, leave what follows it drawn as before: they lie
/// within it, and the stretch as they make it ends in the state that it ended in.
bool KeepsWhatFollows(const ContentTree& tree, const ContentEdits& edits, std::string_view edited) {
  std::ptrdiff_t growth = 0;
  for (const ContentEdit& edit : edits.Items()) {
    if (edit.end > tree.Reach()) return false;
    growth += std::ssize(edit.text) - static_cast<std::ptrdiff_t>(edit.end - edit.start);
  }
  const auto reach = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(tree.Reach()) + growth);
  if (reach > edited.size()) return false;
  // A reading without fonts cannot tell where the edited shows leave the pen: what follows must not start from it.
  if (ContentUsesTextPlacesInForce(edited.substr(reach))) return false;
  const ContentOperatorList stretch = ReadContentOperatorsToEnd(edited.substr(0, reach));
  return stretch.complete && stretch.stopped && stretch.stopped->SameFor(*tree.StretchEnd());
}

}  // namespace

namespace {

/// The content that `write` stores, or why none may be.
struct Checked {
  std::optional<std::string> content;
  QString refusal;
  bool needs_whole = false;
};

Checked Check(const TreeEdits& write) {
  const ContentTree& tree = *write.tree;
  if (tree.LoadFailed() || TouchesDamage(tree, write.edits)) {
    return {std::nullopt, tree.OutOfMemory()
                              ? RefusalText(WriteRefusal::kOutOfMemory)
                              : Tr("Le contenu de la page est endommagé : il ne peut pas être modifié.")};
  }
  std::optional<std::string> content =
      KeepsBalance(tree, write.edits) ? write.edits.ApplyTo(tree.Bytes()) : std::nullopt;
  if (!content) return {std::nullopt, Tr("La modification abîmerait le contenu de la page : elle n'est pas faite.")};
  if (!tree.Whole() && !KeepsWhatFollows(tree, write.edits, *content))
    return {std::nullopt, Tr("Le contenu de la page doit être lu en entier pour cette modification."), true};
  return {std::move(content), {}};
}

bool Store(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree, const std::string& content) {
  // A form XObject that only this page draws keeps its dictionary, and its compression.
  if (tree.StreamObject() != 0) return engine.ReplaceFormContent(tree.StreamObject(), content) == 1;
  return engine.SelectPage(frame.page) == 1 && engine.ReplacePageContent(content) == 1;
}

}  // namespace

ContentEditOutcome StoreContentEdits(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                     const ContentEdits& edits) {
  const TreeEdits write{&tree, edits};
  return StoreContentEdits(engine, frame, std::span(&write, 1));
}

ContentEditOutcome StoreContentEdits(TZaltoPDF& engine, const PageFrame& frame, std::span<const TreeEdits> writes) {
  std::vector<std::string> contents;
  contents.reserve(writes.size());
  for (const TreeEdits& write : writes) {
    Checked checked = Check(write);
    if (!checked.content) return {false, checked.refusal, checked.needs_whole};
    contents.push_back(std::move(*checked.content));
  }
  for (std::size_t i = 0; i < writes.size(); ++i) {
    if (Store(engine, frame, *writes[i].tree, contents[i])) continue;
    for (std::size_t stored = 0; stored < i; ++stored)
      Store(engine, frame, *writes[stored].tree, writes[stored].tree->Bytes());
    return {false, Tr("Le contenu de la page n'a pas pu être enregistré.")};
  }
  return {!writes.empty(), {}};
}

std::optional<ContentEdits> EditsBetween(const ContentTree& tree, std::string_view rewritten) {
  const ContentTree after = ContentTree::Load(std::string(rewritten), QTransform(), tree.StreamObject());
  if (after.LoadFailed() || after.NodeCount() != tree.NodeCount()) return std::nullopt;
  ContentEdits edits;
  // Each stretch runs from the end of the operator before to the end of its own, and the last to the end.
  std::size_t from = 0, after_from = 0;
  const auto compare = [&](std::size_t end, std::size_t after_end) {
    if (end < from || after_end < after_from) return false;
    const std::string_view old_bytes = std::string_view(tree.Bytes()).substr(from, end - from);
    const std::string_view new_bytes = after.Text({after_from, after_end});
    if (old_bytes != new_bytes) edits.Replace(from, end, std::string(new_bytes));
    from = end;
    after_from = after_end;
    return true;
  };
  for (int node = 1; node < tree.NodeCount(); ++node) {
    if (!compare(tree.Node(node).bytes.end, after.Node(node).bytes.end)) return std::nullopt;
  }
  if (!compare(tree.Bytes().size(), after.Bytes().size())) return std::nullopt;
  return edits;
}

}  // namespace veldomark::app
