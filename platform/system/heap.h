// Tuning of the process's heap.
#pragma once

#include <cstddef>

namespace veldomark {

/// To be called first thing in main(). Files, page bitmaps and decoded images are blocks of megabytes that come and go,
/// and faulting in their pages one by one costs more than filling them. This keeps such blocks in a heap that the
/// kernel may back with huge pages. It changes nothing but speed.
void PrepareHeap();

/// Gives the same advice for one block, too large for that heap, that is about to be written all over.
void AdviseHugePages(void* block, size_t size);

/// Maps in, in one step, the pages of a block that is about to be written all over: where huge pages are not to be had,
/// a fault for each page costs more than the writing. It changes nothing but speed.
void MapInPages(void* block, size_t size);

/// Gives the pages of freed blocks back to the system, from the heaps of every thread: after a large document is let
/// go, a heap kept for a thread that is idle would otherwise hold them for the life of the process.
void ReturnFreeMemory();

}  // namespace veldomark
