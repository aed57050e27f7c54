#include "core/memoria.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace memoria {

void guardaliberada() {
#ifdef __GLIBC__
  // Blocks up to 32 MB come from the heap (not mapped and unmapped one by
  // one), and up to 128 MB freed at its top stay with the program.
  static const bool feito = [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    return true;
  }();
  (void)feito;
#endif
}

}  // namespace memoria
