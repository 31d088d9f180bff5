// Bringing pages of one document into another, with their form fields and optional content.
#pragma once

#include <string_view>

namespace veldomark {

class TPDFDictionary;
class TPDFDocument;
class TPDFObject;

/// Whether an optional-content configuration, which may be null, starts with the group switched on.
bool IsGroupShown(const TPDFDictionary* configuration, TPDFObject* group);

/// Appends all pages of `next`, under one new kid of the root. Every object of `next` is copied, with its number raised
/// by the target's highest, but its bookmarks and names are not linked in. `next` is changed, and is to be discarded.
bool Merge(TPDFDocument& target, TPDFDocument& next);

enum class PageOrder { kSortedWithoutRepeats, kAsListed };

/// Appends the pages named by a list such as "1,3-5", with all that they refer to, and selects the first of them.
/// References to pages that are not copied become null. False, with nothing changed, when the list names no page.
bool CopyPagesFromDoc(TPDFDocument& target, TPDFDocument& source, std::string_view page_ranges, PageOrder order);

}  // namespace veldomark
