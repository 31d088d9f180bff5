// Which run of a line drawn in several fonts each character of its new text goes into.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace veldomark::app {

/// The run of each character of `typed`, given the run of each character of the line's old text. A word that the
/// old text has takes the runs it had there; a changed word takes those of the old word that stood in its place
/// (the k-th changed word those of the k-th old word that is no longer there); what goes beyond the old words, and
/// each blank, takes the run of the character before it, as typing at the caret does, or of the one after it at the
/// start. Without old text every character takes `default_run`.
std::vector<std::size_t> AssignRuns(std::u32string_view old_text, std::span<const std::size_t> old_runs,
                                    std::u32string_view typed, std::size_t default_run);

}  // namespace veldomark::app
