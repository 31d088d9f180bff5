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

}  // namespace

ContentEditOutcome StoreContentEdits(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                     const ContentEdits& edits) {
  ContentEditOutcome outcome;
  if (tree.LoadFailed() || TouchesDamage(tree, edits)) {
    outcome.message = tree.OutOfMemory() ? RefusalText(WriteRefusal::kOutOfMemory)
                                         : Tr("Le contenu de la page est endommagé : il ne peut pas être modifié.");
    return outcome;
  }
  const std::optional<std::string> content = KeepsBalance(tree, edits) ? edits.ApplyTo(tree.Bytes()) : std::nullopt;
  if (!content) {
    outcome.message = Tr("La modification abîmerait le contenu de la page : elle n'est pas faite.");
    return outcome;
  }
  if (tree.StreamObject() != 0) {
    // A form XObject that only this page draws keeps its dictionary; its data are compressed anew.
    outcome.stored = engine.SetObjectAsStreamFromString(tree.StreamObject(), *content, 1) == 1;
  } else {
    outcome.stored = engine.SelectPage(frame.page) == 1 && engine.ReplacePageContent(*content) == 1;
  }
  if (!outcome.stored) outcome.message = Tr("Le contenu de la page n'a pas pu être enregistré.");
  return outcome;
}

}  // namespace veldomark::app
