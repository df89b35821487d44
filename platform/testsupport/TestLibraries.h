// Registers a built control library into the test's private class registry, as the installer
// does for the program: by loading it and calling its own DllRegisterServer. Once per library.
#pragma once

namespace talvex::test {

void registerLibrary(const char* path);

}  // namespace talvex::test
