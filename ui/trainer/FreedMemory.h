#pragma once

namespace lamha {

inline constexpr int kBigBlock = 1 << 20;

// Hands the memory the program has freed back to the system. The C library keeps what a big
// text occupied for the program's next allocations once the text is freed (past the first few
// megabytes it raises the size it hands back at), so a window that held 8 MiB of text and then
// shows a passage again would go on holding all of it. Costs a pass over the free memory: for
// after a big text is gone, not for every edit.
void releaseFreedMemory();

// Has the C library give every block of kBigBlock or more a mapping of its own, handed back
// to the system as soon as the block is freed. The GNU C library maps blocks of 128 KiB and
// more so at first, but raises that size, up to 32 MB, each time such a block is freed, and
// then carves the next big texts out of the memory it keeps, where what stays between them
// holds it. The price: a big text's memory is mapped anew, page by page, as it is first
// written. For start-up, before the first big text.
void returnBigBlocksWhenFreed();

} // namespace lamha
