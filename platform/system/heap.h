// Tuning of the process's heap.
#pragma once

namespace veldomark {

/// To be called first thing in main(). Files, page bitmaps and decoded images are blocks of megabytes that come and go,
/// and faulting in their pages one by one costs more than filling them. This keeps such blocks in a heap that the
/// kernel may back with huge pages. It changes nothing but speed.
void PrepareHeap();

}  // namespace veldomark
