// The library's entry points: it serves one class, KavenumLib.Kavenum.
#include "Kavenum.h"
#include "KavenumIdentity.h"

#include "com/ServerModule.h"

namespace {
talvex::com::SimpleFactory<kavenum::Kavenum> kavenumFactory(kavenum::kavenumClass());
}

TALVEX_SERVER_MODULE(&kavenumFactory)
