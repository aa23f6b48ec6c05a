#pragma once

// Prepares the allocator of a process that reads a journal once and exits. Such a run touches
// every page of its bet list exactly once, and on virtual machines each fresh small page costs
// more than the work done in it: the heap is grown in one step and backed by huge pages where
// the system offers them. Call it first thing in main; it does nothing where unsupported.
void PrepareOneShotHeap();
