// The library's entry points: the classes it serves, registered by the library itself.
#include "ReportMain.h"

#include "com/ServerModule.h"

namespace {

talvex::com::SimpleFactory<folhara::ReportMain> mainFactory(folhara::reportMainClass());

}  // namespace

TALVEX_SERVER_MODULE(&mainFactory)
