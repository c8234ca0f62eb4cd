#include "FreedMemory.h"

#include <cstdlib> // names the C library: __GLIBC__ on the GNU one

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lamha {

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace lamha
