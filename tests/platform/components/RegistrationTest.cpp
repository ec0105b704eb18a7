/*
 * Tests how component libraries are registered in a JSON registry file and how objects are then
 * created from it, loaded and unloaded. Each Registration test gets its own TempRegistry, which
 * points RegistryFilePath at a file of its own while it lives. TearDown calls
 * CoFreeUnusedLibraries, so a library one test loaded is gone before the next test checks loaded
 * state. Two helpers ask the dynamic loader directly, with RTLD_NOLOAD, whether a library is still
 * mapped and what its DllCanUnloadNow answers, apart from the runtime's own records. Other tests
 * pin the error codes for missing classes and files and for malformed, unreadable or full
 * registries, and check that unregistering removes only what that path wrote.
 */
#include "tests/platform/components/ComponentFixture.h"
#include "tests/ScopedEnvironment.h"
#include "tests/SmallFileSystem.h"
#include "tests/TempRegistry.h"
#include "tests/UnreadableRegistries.h"

#include "platform/components/Registry.h"
#include "platform/components/Server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace platform::components;

namespace {

// A file that cannot be opened or parsed yields an empty object here, the same as an empty
// registry.
QJsonObject RegistryContents(const TempRegistry &registry)
{
    QFile file(registry.FilePath());
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// What the already loaded library answers to DllCanUnloadNow.
HResult CanUnloadNow(const QString &libraryPath)
{
    // RTLD_NOLOAD returns a handle only if the library is already mapped, so this probe never
    // loads it; the extra reference dlopen takes is dropped again by dlclose. E_FAIL means not
    // mapped or no such export.
    void *handle = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return E_FAIL;
    const auto function = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"));
    const HResult status = function ? function() : E_FAIL;
    dlclose(handle);
    return status;
}

// Asks the loader rather than IsLibraryLoaded, so it shows whether the file is really unmapped and
// not just dropped from the runtime's records.
bool MappedInProcess(const QString &libraryPath)
{
    void *handle = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// A library of another vendor: one class at a file the fixture never names.
TypeLibrary OtherLibrary()
{
    // Its libid, class identifier and path differ from the fixture's, so its entries show what
    // unregistering the fixture must leave alone.
    TypeLibrary other;
    other.libid = Guid("{11111111-2222-3333-4444-555555555555}");
    other.name = QStringLiteral("Other");
    other.classes = {{Guid("{66666666-7777-8888-9999-AAAAAAAAAAAA}"), QStringLiteral("Thing"),
        QStringLiteral("_Thing"), QString(), ClassCreatable, 0}};
    return other;
}

class Registration : public testing::Test {
protected:
    // Unloads libraries that have no live objects or locks, so one test's loaded library does not
    // reach the next test.
    void TearDown() override { CoFreeUnusedLibraries(); }

    // A fresh registry file for each test; RegistryFilePath names it while this member lives.
    TempRegistry registry_;
};

TEST_F(Registration, RecordsClassesProgIdsTypeLibraryAndToolboxBitmap)
{
    ASSERT_TRUE(registry_.Register(fixture::kLibraryPath));
    const std::optional<ClassRegistration> knob = FindClassRegistration(fixture::kKnobClsid);
    ASSERT_TRUE(knob);
    EXPECT_EQ(knob->server, fixture::kLibraryPath);
    EXPECT_EQ(knob->progId, QStringLiteral("VellicorFixture.Knob"));
    EXPECT_EQ(knob->versionedProgId, QStringLiteral("VellicorFixture.Knob.2"));
    EXPECT_EQ(knob->libid, fixture::kLibId);
    EXPECT_EQ(knob->version, QStringLiteral("2.3"));
    EXPECT_TRUE(knob->control);
    EXPECT_EQ(knob->toolboxBitmap, fixture::kLibraryPath + QStringLiteral(",30000"));

    const std::optional<ClassRegistration> counter = FindClassRegistration(fixture::kCounterClsid);
    ASSERT_TRUE(counter);
    EXPECT_FALSE(counter->control);
    // The counter is not a control, so no toolbox bitmap is recorded for it.
    EXPECT_TRUE(counter->toolboxBitmap.isEmpty());

    EXPECT_EQ(FindProgId(QStringLiteral("VellicorFixture.Counter")), fixture::kCounterClsid);
    // The plain and the versioned ProgId both resolve to the same class.
    EXPECT_EQ(FindProgId(QStringLiteral("VellicorFixture.Counter.2")), fixture::kCounterClsid);
    EXPECT_EQ(FindTypeLibraryPath(fixture::kLibId, QStringLiteral("2.3")), fixture::kLibraryPath);
    // Only the registered version resolves; another version gives an empty path, with no fallback
    // to a different version.
    EXPECT_TRUE(FindTypeLibraryPath(fixture::kLibId, QStringLiteral("1.0")).isEmpty());
}

TEST_F(Registration, CreatesByClassIdentifierAndProgId)
{
    ASSERT_TRUE(registry_.Register(fixture::kLibraryPath));
    HResult status = E_FAIL;
    ComPtr<IDispatch> byClsid = CreateInstance<IDispatch>(fixture::kCounterClsid, &status);
    EXPECT_EQ(status, S_OK);
    EXPECT_TRUE(byClsid);
    ComPtr<IDispatch> byProgId = CreateInstance<IDispatch>(QStringLiteral("VellicorFixture.Counter"), &status);
    EXPECT_EQ(status, S_OK);
    ASSERT_TRUE(byProgId);
    // Compares the two pointers: two creations must not share one object.
    EXPECT_FALSE(byClsid == byProgId) << "each creation makes an object of its own";

    Guid clsid;
    EXPECT_EQ(CLSIDFromProgID(QStringLiteral("VellicorFixture.Knob.2"), &clsid), S_OK);
    EXPECT_EQ(clsid, fixture::kKnobClsid);
    // An unknown ProgId fails with CO_E_CLASSSTRING.
    EXPECT_EQ(CLSIDFromProgID(QStringLiteral("VellicorFixture.Nothing"), &clsid), CO_E_CLASSSTRING);
    // An interface the class lacks.
    ComPtr<IControl> control = CreateInstance<IControl>(fixture::kCounterClsid, &status);
    // The class is found and created, but it does not serve the interface, so the call reports
    // E_NOINTERFACE and returns null.
    EXPECT_EQ(status, E_NOINTERFACE);
    EXPECT_FALSE(control);
}

TEST_F(Registration, RefusesUnknownClassesAndMissingFiles)
{
    HResult status = S_OK;
    EXPECT_FALSE(CreateInstance<IDispatch>(fixture::kCounterClsid, &status));
    // The fresh registry has nothing in it yet, so the class is unknown.
    EXPECT_EQ(status, REGDB_E_CLASSNOTREG) << "nothing registered yet";

    // A registered library whose file has gone.
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("copy.so"));
    ASSERT_TRUE(QFile::copy(fixture::kLibraryPath, copy));
    ASSERT_TRUE(registry_.Register(copy));
    // Unloads the copy if registering left it loaded, so the next creation has to load it from
    // disk and finds it gone.
    CoFreeUnusedLibraries();
    EXPECT_FALSE(IsLibraryLoaded(copy));
    ASSERT_TRUE(QFile::remove(copy));
    EXPECT_FALSE(CreateInstance<IDispatch>(fixture::kCounterClsid, &status));
    EXPECT_EQ(status, CO_E_DLLNOTFOUND);

    // A library asked for a class it does not serve.
    ComPtr<IClassFactory> factory;
    // Goes to the file directly, not through the registry; an identifier the library does not
    // serve leaves the out pointer null.
    EXPECT_EQ(GetClassObjectFromFile(fixture::kLibraryPath, Guid("{00000000-1111-2222-3333-444444444444}"),
                  IClassFactory::IID, factory.Receive()),
        CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_FALSE(factory);

    // The copy is deleted by now. A file that exists but cannot be loaded as a library gives
    // CO_E_ERRORINDLL instead.
    EXPECT_EQ(RegisterServerLibrary(copy), CO_E_DLLNOTFOUND);
    const QString notALibrary = folder.filePath(QStringLiteral("text.so"));
    QFile text(notALibrary);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no code here");
    text.close();
    EXPECT_EQ(RegisterServerLibrary(notALibrary), CO_E_ERRORINDLL);
}

TEST_F(Registration, UnregisterRemovesOnlyWhatTheLibraryWrote)
{
    // Runs before anything is registered, while the registry file does not exist yet.
    EXPECT_EQ(UnregisterServerLibrary(fixture::kLibraryPath), S_OK) << "nothing to remove is no failure";
    EXPECT_FALSE(QFile::exists(registry_.FilePath())) << "and writes no file";

    const TypeLibrary other = OtherLibrary();
    // Entries come from the TypeLibrary passed in, so the other vendor's path is only recorded;
    // this test never creates that file.
    ASSERT_EQ(RegisterLibrary(QStringLiteral("/opt/other/other.so"), other, {other.classes[0].clsid}), S_OK);
    ASSERT_TRUE(registry_.Register(fixture::kLibraryPath));

    // A second copy takes the knob over; unregistering the first copy must leave the takeover alone.
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("copy.so"));
    ASSERT_TRUE(QFile::copy(fixture::kLibraryPath, copy));
    // Registers only the knob under the copy's path, with the fixture's type library, so the
    // knob's server and the libid's path now name the copy.
    ASSERT_EQ(RegisterLibrary(copy, fixture::Types(), {fixture::kKnobClsid}), S_OK);

    // The counter's entries still name the original path and go. The knob, its ProgId and the type
    // library now name the copy and stay.
    ASSERT_EQ(UnregisterServerLibrary(fixture::kLibraryPath), S_OK);
    EXPECT_FALSE(FindClassRegistration(fixture::kCounterClsid));
    EXPECT_FALSE(FindProgId(QStringLiteral("VellicorFixture.Counter")));
    EXPECT_FALSE(FindProgId(QStringLiteral("VellicorFixture.Counter.2")));
    ASSERT_TRUE(FindClassRegistration(fixture::kKnobClsid));
    EXPECT_EQ(FindClassRegistration(fixture::kKnobClsid)->server, copy);
    EXPECT_EQ(FindProgId(QStringLiteral("VellicorFixture.Knob")), fixture::kKnobClsid);
    EXPECT_EQ(FindTypeLibraryPath(fixture::kLibId, QStringLiteral("2.3")), copy);

    ASSERT_TRUE(FindClassRegistration(other.classes[0].clsid));
    EXPECT_EQ(FindProgId(QStringLiteral("Other.Thing")), other.classes[0].clsid);
    EXPECT_EQ(FindTypeLibraryPath(other.libid, QStringLiteral("1.0")), QStringLiteral("/opt/other/other.so"));

    ASSERT_EQ(UnregisterLibrary(copy, fixture::Types(), {fixture::kKnobClsid}), S_OK);
    ASSERT_EQ(UnregisterLibrary(QStringLiteral("/opt/other/other.so"), other, {other.classes[0].clsid}), S_OK);
    // Once the two remaining registrations are removed, the registry must be an empty JSON object.
    EXPECT_TRUE(RegistryContents(registry_).isEmpty()) << "nothing is left behind";
}

TEST_F(Registration, MalformedRegistryIsNeitherReadNorOverwritten)
{
    QFile file(registry_.FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();
    // The parse fails with REGDB_E_READREGDB, and the file keeps its bytes; it is not replaced by
    // a new registry.
    EXPECT_EQ(RegisterServerLibrary(fixture::kLibraryPath), REGDB_E_READREGDB);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("{ not json"));
}

// Each parameter is one way of making a registry file unreadable, applied over a file that holds a
// valid registration.
class UnreadableRegistration : public Registration, public testing::WithParamInterface<UnreadableRegistry> {};

// A registry that cannot be read is none: nothing is found in it, at once, and neither registering nor
// unregistering writes over it.
TEST_P(UnreadableRegistration, FindsNothingAndIsNeverWrittenOver)
{
    ASSERT_TRUE(registry_.Register(fixture::kLibraryPath));
    GetParam().lay(registry_.FilePath());
    // The fingerprint is taken after the file is made unreadable, so any later write by the calls
    // below changes it.
    const QByteArray before = Fingerprint(registry_.FilePath());
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(FindClassRegistration(fixture::kKnobClsid));
    EXPECT_FALSE(FindProgId(QStringLiteral("VellicorFixture.Counter")));
    EXPECT_TRUE(FindTypeLibraryPath(fixture::kLibId, QStringLiteral("2.3")).isEmpty());
    HResult status = S_OK;
    EXPECT_FALSE(CreateInstance<IDispatch>(fixture::kCounterClsid, &status));
    EXPECT_EQ(status, REGDB_E_CLASSNOTREG);
    EXPECT_EQ(RegisterServerLibrary(fixture::kLibraryPath), REGDB_E_READREGDB);
    EXPECT_EQ(UnregisterServerLibrary(fixture::kLibraryPath), REGDB_E_READREGDB);
    // All the lookups, the creation and both registration calls together must return within five
    // seconds.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(Fingerprint(registry_.FilePath()), before);
}

// Each UnreadableRegistries entry becomes one case, named by its name field.
INSTANTIATE_TEST_SUITE_P(Registries, UnreadableRegistration, testing::ValuesIn(UnreadableRegistries),
                         casenames::Named(&UnreadableRegistry::name));

TEST_F(Registration, LibraryStaysLoadedWhileAnObjectOrLockLives)
{
    ASSERT_TRUE(registry_.Register(fixture::kLibraryPath));
    CoFreeUnusedLibraries();
    // No object or lock is left after registering, so the library is unloaded.
    EXPECT_FALSE(IsLibraryLoaded(fixture::kLibraryPath)) << "registering leaves nothing alive";

    ComPtr<IDispatch> object = CreateInstance<IDispatch>(fixture::kCounterClsid);
    ASSERT_TRUE(object);
    // A live object makes DllCanUnloadNow answer S_FALSE, so freeing unused libraries keeps it.
    EXPECT_EQ(CanUnloadNow(fixture::kLibraryPath), S_FALSE);
    CoFreeUnusedLibraries();
    EXPECT_TRUE(IsLibraryLoaded(fixture::kLibraryPath));
    object.Reset();
    EXPECT_EQ(CanUnloadNow(fixture::kLibraryPath), S_OK);

    ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(fixture::kCounterClsid, IClassFactory::IID, factory.Receive()), S_OK);
    EXPECT_EQ(CanUnloadNow(fixture::kLibraryPath), S_FALSE) << "a held factory keeps the library";
    // The lock keeps the library after the factory is released.
    EXPECT_EQ(factory->LockServer(true), S_OK);
    factory.Reset();
    EXPECT_EQ(CanUnloadNow(fixture::kLibraryPath), S_FALSE) << "the lock keeps the library";
    CoFreeUnusedLibraries();
    EXPECT_TRUE(IsLibraryLoaded(fixture::kLibraryPath));

    ASSERT_EQ(CoGetClassObject(fixture::kCounterClsid, IClassFactory::IID, factory.Receive()), S_OK);
    EXPECT_EQ(factory->LockServer(false), S_OK);
    // This second unlock has no lock to release; S_OK afterwards shows the count did not go below
    // zero.
    EXPECT_EQ(factory->LockServer(false), S_OK) << "an unlock without a lock changes nothing";
    factory.Reset();
    EXPECT_EQ(CanUnloadNow(fixture::kLibraryPath), S_OK);
    CoFreeUnusedLibraries();
    EXPECT_FALSE(IsLibraryLoaded(fixture::kLibraryPath));
    EXPECT_FALSE(MappedInProcess(fixture::kLibraryPath)) << "really unloaded";

    // Loaded again on the next creation.
    EXPECT_TRUE(CreateInstance<IDispatch>(fixture::kCounterClsid));
}

// Uses no registry: CreateFromFile loads the library by its path.
TEST(LibraryUnload, ValuesHandedOutOutliveTheLibrary)
{
    Variant label;
    ExceptionInfo error;
    {
        ComPtr<IDispatch> counter = fixture::CreateFromFile(fixture::kCounterClsid);
        ASSERT_TRUE(counter);
        Arguments none;
        ASSERT_EQ(counter->Invoke(fixture::kLabel, InvokeKind::PropertyGet, none, &label, nullptr), S_OK);
        Arguments number{Variant(std::int32_t(5))};
        // The failing method fills `error` and returns DISP_E_EXCEPTION.
        ASSERT_EQ(counter->Invoke(fixture::kFail, InvokeKind::Method, number, nullptr, &error), DISP_E_EXCEPTION);
    }
    CoFreeUnusedLibraries();
    // The texts are read only after the library is unmapped, so the Variant and ExceptionInfo must
    // own copies of them and not point into the library's memory.
    ASSERT_FALSE(MappedInProcess(fixture::kLibraryPath));
    // Both texts began as constants of the library.
    EXPECT_EQ(label.ToString(), QStringLiteral("counter"));
    EXPECT_EQ(error.description, QStringLiteral("Counter failed"));
}

// On a disk with room for the lock beside the registry but not for the registry itself, a registration
// fails, and the registry before stays whole: it is neither emptied nor said to be written.
TEST(RegistryFile, ARegistryThatCannotBeWrittenStaysAsItWas)
{
    // A small file system, so a filler file can later take up the room the registry would need.
    const SmallFileSystem disk(64);
    if (!disk.ok())
        GTEST_SKIP() << "mounting a small file system needs root, as the test machines run";
    const QByteArray path = QFile::encodeName(disk.path("components.json"));
    // Points the registry at the small disk for this scope only.
    const ScopedEnvironment place({{"VELLICOR_COMPONENT_REGISTRY", path.constData()}});
    const TypeLibrary other = OtherLibrary();
    ASSERT_EQ(RegisterLibrary(QStringLiteral("/opt/other/other.so"), other, {other.classes[0].clsid}), S_OK);
    QFile registry(disk.path("components.json"));
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    const QByteArray before = registry.readAll();
    registry.close();

    // Fills the disk so that writing a larger registry cannot complete.
    ASSERT_TRUE(disk.fill("filler", 4096));
    EXPECT_EQ(RegisterLibrary(fixture::kLibraryPath, fixture::Types(), {fixture::kKnobClsid}), REGDB_E_WRITEREGDB);
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    // The failed registration left the earlier bytes unchanged, and the other vendor's entries can
    // still be found.
    EXPECT_EQ(registry.readAll(), before);
    EXPECT_EQ(FindProgId(QStringLiteral("Other.Thing")), other.classes[0].clsid);
    EXPECT_FALSE(FindClassRegistration(fixture::kKnobClsid));
}

TEST(RegistryFile, EnvironmentVariableChoosesThePlace)
{
    // The path in effect while no TempRegistry exists.
    const QString before = RegistryFilePath();
    {
        TempRegistry registry;
        EXPECT_EQ(RegistryFilePath(), registry.FilePath());
        EXPECT_NE(RegistryFilePath(), before);
    }
    EXPECT_EQ(RegistryFilePath(), before) << "the old place comes back";
}

} // namespace
