// The library's entry points. The report controls join this list as they are built; until
// then the library registers no class, and registering it succeeds with nothing to write.
#include "com/ServerModule.h"

TALVEX_SERVER_MODULE()
