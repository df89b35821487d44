/*
 * Loads a control library, runs its DllRegisterServer once per path, and fails the current test on
 * any load, lookup or registration error.
 */
#include "TestLibraries.h"

#include "com/ClassRegistry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <set>
#include <string>

namespace talvex::test {

void registerLibrary(const char* path)
{
    // Skips known paths; a failure returns before recording, so a later call retries.
    static std::set<std::string> done;
    if (done.count(path)) return;
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto registerServer = reinterpret_cast<com::DllRegisterServerFn>(dlsym(library, "DllRegisterServer"));
    ASSERT_NE(registerServer, nullptr) << path << " has no DllRegisterServer";
    ASSERT_EQ(registerServer(), com::hresult::Ok) << path;
    done.insert(path);
}

}  // namespace talvex::test
