// The counter served as a library of its own, with the four entry points.
#include "TestComponent.cpp"  // NOLINT(bugprone-suspicious-include): one translation unit keeps the test library to one file

#include "com/ServerModule.h"

namespace {
talvex::com::SimpleFactory<testcomponent::Counter> counterFactory(testcomponent::counterClass());
}

TALVEX_SERVER_MODULE(&counterFactory)
