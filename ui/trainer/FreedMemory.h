#pragma once

namespace lamha {

// Hands the memory the program has freed back to the system. The C library keeps what a big
// text occupied for the program's next allocations once the text is freed (past the first few
// megabytes it raises the size it hands back at), so a window that held 8 MiB of text and then
// shows a passage again would go on holding all of it. Costs a pass over the free memory: for
// after a big text is gone, not for every edit.
void releaseFreedMemory();

} // namespace lamha
