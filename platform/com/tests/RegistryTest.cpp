/*
 * Loads the test component library with dlopen and calls its register and unregister entry points.
 * It checks that the process-wide ClassRegistry then holds exactly that class and can create
 * independent instances by ProgID and by class id. It also checks that an unknown id fails with
 * CantCreateObject.
 */
#include "TestComponent.h"

#include "com/ClassRegistry.h"
#include "com/RuntimeError.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace talvex::com;

namespace {
void* openTestLibrary()
{
    // RTLD_LOCAL keeps the library's symbols out of the global namespace, so its entry points are
    // reached only through dlsym below.
    void* lib = dlopen(TEST_COMPONENT_PATH, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(lib, nullptr) << dlerror();
    return lib;
}
}  // namespace

TEST(ClassRegistry, ALibraryRegistersItselfAndIsCreatedByProgIdAndClassId)
{
    void* lib = openTestLibrary();
    auto registerServer = reinterpret_cast<DllRegisterServerFn>(dlsym(lib, "DllRegisterServer"));
    auto unregisterServer = reinterpret_cast<DllRegisterServerFn>(dlsym(lib, "DllUnregisterServer"));
    ASSERT_TRUE(registerServer && unregisterServer);
    ASSERT_EQ(registerServer(), hresult::Ok);

    auto& registry = ClassRegistry::instance();
    const auto entries = registry.entries();
    // Expects exactly one entry, so the registry must hold no other class when this test runs.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].progId, QStringLiteral("TestLib.Counter"));
    EXPECT_EQ(entries[0].libraryPath, QFileInfo(QStringLiteral(TEST_COMPONENT_PATH)).canonicalFilePath());

    // The ProgID is looked up without regard to case, and the class id is given in braced text
    // form.
    ObjectRef byProgId = registry.create(QStringLiteral("testlib.counter"));
    ObjectRef byClsid = registry.create(QStringLiteral("{0E3E1B9A-4E61-4B1E-9C41-6A0D0A000003}"));
    ASSERT_TRUE(byProgId && byClsid);
    // Each create call makes a new object: setting Count to 5 on one leaves the other at 0.
    EXPECT_NE(byProgId, byClsid);
    byProgId->put(QStringView(u"Count"), Variant(5));
    EXPECT_EQ(byProgId->get(QStringView(u"Count")).toLong(), 5);
    EXPECT_EQ(byClsid->get(QStringView(u"Count")).toLong(), 0);

    ASSERT_EQ(unregisterServer(), hresult::Ok);
    EXPECT_TRUE(registry.entries().empty());
}

TEST(ClassRegistry, UnknownIdsFailWithAClearError)
{
    try {
        ClassRegistry::instance().create(QStringLiteral("Nobody.Home"));
        // Reached only if create returned instead of throwing.
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::CantCreateObject);
        EXPECT_TRUE(e.description().contains(QStringLiteral("Nobody.Home")));
    }
}
