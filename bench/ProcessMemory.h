#pragma once

namespace lamha::bench {

// What the kernel says of this process's memory: a field of /proc/self/status ("VmRSS", the
// resident set now; "VmHWM", its peak so far), in KiB or MiB; 0 where the field cannot be read.
auto statusKibibytes(const char* field) -> double;
auto statusMebibytes(const char* field) -> double;

} // namespace lamha::bench
