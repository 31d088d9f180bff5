// The order in which the Tab key visits widgets, which is that of their page's annotations. Positions count from 1, and
// 0 is the answer for a widget that no page lists.
#pragma once

namespace veldomark {

class TPDFDocument;
class TPDFField;

int GetTabOrder(TPDFDocument& document, const TPDFField& field);
/// False, changing nothing, when the page has no such position.
bool SetTabOrder(TPDFDocument& document, const TPDFField& field, int order);

enum class TabCounting {
  kGroupsOnce,  ///< Neighbours with one parent share a number, unless they are check boxes.
  kEveryWidget,
};

/// The number of the field's widget or, for a group, of the first of its kids on the page of its first kid.
int GetTabNumber(TPDFDocument& document, const TPDFField& field, TabCounting counting);

}  // namespace veldomark
