/*
 * Checks the MwFSO type library as it is published: library identity and version data, the four
 * classes with their default and event interfaces, the dispatch numbers and parameters of control
 * members, event numbering, the helper class's method order, and each enumeration and record.
 * Every test reaches the library through Types(), and items are looked up both by name and by
 * identifier, so the tests also check that the two lookups agree. The last tests compare the
 * program's own copy of identifiers and enumeration values from MwFSOControls with the library, so
 * a number changed on one side without the other fails here.
 */
#include "controls/MwFSOTypeLibrary.h"

#include "app/dialogs/MwFSOControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace MwFSO;
using namespace platform::components;

namespace {

// Every test goes through this one function; it hands back the reference that MwFSOTypeLibrary()
// gives.
const TypeLibrary &Types()
{
    return MwFSOTypeLibrary();
}

TEST(MwFSOTypeLibrary, LibraryIdentity)
{
    EXPECT_EQ(Types().libid.ToString(), QStringLiteral("{D6B68418-A339-4DDA-87A2-54885072A417}"));
    EXPECT_EQ(Types().name, QStringLiteral("MwFSO"));
    EXPECT_EQ(Types().helpString, QStringLiteral("MwFSO"));
    // VersionText gives "1.0", while the version block's file and product versions read "1.00";
    // the two forms are checked separately.
    EXPECT_EQ(Types().VersionText(), QStringLiteral("1.0"));
    EXPECT_EQ(Types().locale, 0x409u);
    // The library is marked as a control library, and its version block asks for
    // self-registration.
    EXPECT_TRUE(Types().controlLibrary);
    EXPECT_EQ(Types().version.productName, QStringLiteral("MwFSO"));
    EXPECT_EQ(Types().version.fileVersion, QStringLiteral("1.00"));
    EXPECT_EQ(Types().version.productVersion, QStringLiteral("1.00"));
    EXPECT_EQ(Types().version.originalFileName, QStringLiteral("MwFSO.so"));
    EXPECT_TRUE(Types().version.selfRegister);
}

// One expected class: its name, its identifiers as printed GUID strings, its class flags and its
// toolbox bitmap number.
struct ClassCase {
    const char *name;
    const char *clsid;
    const char *defaultIid;
    const char *eventIid; // null: no events
    // ClassControl for the three visible controls, ClassCreatable for the helper class.
    int flags;
    // Toolbox bitmap number; MwLibFSO has 0 and no events, so its bitmap is never looked up.
    int bitmap;
};

TEST(MwFSOTypeLibrary, ClassesAndTheirInterfaces)
{
    const ClassCase cases[] = {
        {"MwFSOTree", "{7DC05317-8D3D-4079-A675-39F1CAFBA844}", "{383A016D-41F2-499B-810B-6F78620BAEFC}",
         "{F6B88A9F-6681-429F-913D-950B7F7653E6}", ClassControl, 30000},
        {"MwFSOCombo", "{FB3C7D80-0382-41C9-BEEE-B84FA46F26FC}", "{11CFFE02-3FE9-420E-93B9-EB5DD978DEA6}",
         "{00D25845-4E76-4747-9C44-45F78F554E91}", ClassControl, 30001},
        {"MwFSOList", "{0FF4B435-7904-4CFB-86CA-E69938AB91C6}", "{20261C98-C38F-4449-9A67-AF5849D70421}",
         "{203B7681-BF13-4C1C-9E8C-34A0D08CE590}", ClassControl, 30002},
        {"MwLibFSO", "{ADDA9CB3-0675-4DBE-BB34-55702880B70C}", "{BF9BA1E6-3605-482A-BAC5-85358282BD99}", nullptr,
         ClassCreatable, 0},
    };
    // The library must hold exactly four classes, so a class added there must also be added to
    // these cases.
    ASSERT_EQ(Types().classes.size(), 4);
    for (const ClassCase &c : cases) {
        // SCOPED_TRACE names the class in any failure raised inside the loop body.
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const ClassInfo *cls = Types().FindClass(name);
        ASSERT_TRUE(cls);
        EXPECT_EQ(cls->clsid.ToString(), QString::fromLatin1(c.clsid));
        // Looking up by CLSID must give the very entry found by name, not merely an equal one.
        EXPECT_EQ(Types().FindClass(cls->clsid), cls);
        // The ProgId is "MwFSO." followed by the class name, for example "MwFSO.MwFSOList".
        EXPECT_EQ(Types().ProgId(*cls), QStringLiteral("MwFSO.") + name);
        EXPECT_EQ(cls->flags, c.flags);
        EXPECT_EQ(cls->toolboxBitmap, c.bitmap);
        // The default interface is named "_" plus the class name and must be dual.
        const InterfaceInfo *dual = Types().FindInterface(QLatin1Char('_') + name);
        ASSERT_TRUE(dual);
        EXPECT_EQ(cls->defaultInterface, dual->name);
        EXPECT_EQ(dual->iid.ToString(), QString::fromLatin1(c.defaultIid));
        EXPECT_EQ(dual->kind, InterfaceKind::Dual);
        // Classes without events stop here, which also skips their bitmap check.
        if (!c.eventIid) {
            EXPECT_TRUE(cls->eventInterface.isEmpty());
            continue;
        }
        // The event interface is named "__" plus the class name and is dispatch-only.
        const InterfaceInfo *events = Types().FindInterface(QLatin1String("__") + name);
        ASSERT_TRUE(events);
        EXPECT_EQ(cls->eventInterface, events->name);
        EXPECT_EQ(events->iid.ToString(), QString::fromLatin1(c.eventIid));
        EXPECT_EQ(events->kind, InterfaceKind::Dispatch);
        // Each control's toolbox bitmap must exist at 16 × 15 pixels with a 16-entry colour table.
        const QImage *bitmap = Types().FindBitmap(c.bitmap);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->size(), QSize(16, 15));
        EXPECT_EQ(bitmap->colorCount(), 16);
    }
}

// One expected member: the interface holding it, its name, its dispatch number, whether it is a
// property or a method, and its result type.
struct MemberCase {
    const char *interfaceName;
    const char *member;
    DispId id;
    MemberKind kind;
    TypeKind type;
};

TEST(MwFSOTypeLibrary, ControlMembersHaveTheirDispatchIdentifiers)
{
    // Dispatch numbers are local to an interface: 0x68030000 is Path on the tree and the combo but
    // TypeView on the list.
    const MemberCase cases[] = {
        {"_MwFSOTree", "Enabled", 0x68030001, MemberKind::Property, TypeKind::Boolean},
        {"_MwFSOTree", "Path", 0x68030000, MemberKind::Property, TypeKind::String},
        {"_MwFSOTree", "Refresh", 0x6003000A, MemberKind::Method, TypeKind::Void},
        {"_MwFSOCombo", "Enabled", 0x68030001, MemberKind::Property, TypeKind::Boolean},
        {"_MwFSOCombo", "Path", 0x68030000, MemberKind::Property, TypeKind::String},
        {"_MwFSOCombo", "Refresh", 0x6003000A, MemberKind::Method, TypeKind::Void},
        {"_MwFSOList", "Enabled", 0x68030003, MemberKind::Property, TypeKind::Boolean},
        {"_MwFSOList", "Path", 0x68030002, MemberKind::Property, TypeKind::String},
        {"_MwFSOList", "Pattern", 0x68030001, MemberKind::Property, TypeKind::String},
        {"_MwFSOList", "TypeView", 0x68030000, MemberKind::Property, TypeKind::Enum},
        {"_MwFSOList", "GotoUp", 0x60030010, MemberKind::Method, TypeKind::Boolean},
        {"_MwFSOList", "Refresh", 0x60030011, MemberKind::Method, TypeKind::Void},
        {"_MwFSOList", "Selected", 0x60030012, MemberKind::Method, TypeKind::String},
        {"_MwFSOList", "Selecting", 0x60030013, MemberKind::Method, TypeKind::Boolean},
    };
    for (const MemberCase &c : cases) {
        // The trace names interface and member, so a failure points at the exact entry.
        SCOPED_TRACE(std::string(c.interfaceName) + "." + c.member);
        const InterfaceInfo *info = Types().FindInterface(QString::fromLatin1(c.interfaceName));
        ASSERT_TRUE(info);
        const MemberInfo *member = info->Find(QString::fromLatin1(c.member));
        ASSERT_TRUE(member);
        EXPECT_EQ(member->id, c.id);
        EXPECT_EQ(member->kind, c.kind);
        EXPECT_EQ(member->type.kind, c.type);
        // The lookup by identifier must land on the same entry as the lookup by name.
        EXPECT_EQ(info->Find(c.id), member);
    }
    for (const char *name : {"_MwFSOTree", "_MwFSOCombo"})
        EXPECT_EQ(Types().FindInterface(QString::fromLatin1(name))->members.size(), 3);
    EXPECT_EQ(Types().FindInterface(QStringLiteral("_MwFSOList"))->members.size(), 8);

    const MemberInfo *selected = Types().FindInterface(QStringLiteral("_MwFSOList"))->Find(QStringLiteral("Selected"));
    // Selected's single parameter udtType is optional, passed by reference and typed with the
    // ElementTypePath enumeration; the list tests read the item type back through it.
    ASSERT_EQ(selected->params.size(), 1);
    EXPECT_EQ(selected->params[0].name, QStringLiteral("udtType"));
    EXPECT_TRUE(selected->params[0].optional && selected->params[0].byRef);
    EXPECT_EQ(selected->params[0].type.name, QStringLiteral("ElementTypePath"));
    const MemberInfo *selecting = Types().FindInterface(QStringLiteral("_MwFSOList"))->Find(QStringLiteral("Selecting"));
    ASSERT_EQ(selecting->params.size(), 2);
    // Selecting needs its first argument; the second may be left out.
    EXPECT_FALSE(selecting->params[0].optional);
    EXPECT_TRUE(selecting->params[1].optional);
    // A default of true means a call with one argument acts as if true had been passed.
    EXPECT_EQ(selecting->params[1].defaultValue, Variant(true));
}

TEST(MwFSOTypeLibrary, EventsAreNumberedFromOne)
{
    // Expected events per interface, in declared order; the order fixes their numbers.
    const std::pair<const char *, QStringList> cases[] = {
        {"__MwFSOTree",
         {"ItemClick", "ItemGoto", "ItemExpand", "ItemCollapse", "ItemRightClick", "KeyDown", "KeyPress", "KeyUp"}},
        {"__MwFSOCombo", {"ItemClick", "ItemGoto", "KeyDown", "KeyPress", "KeyUp"}},
        {"__MwFSOList", {"ItemClick", "ItemDblClick", "ItemGoto", "ItemRightClick", "KeyDown", "KeyPress", "KeyUp"}},
    };
    for (const auto &[name, events] : cases) {
        const InterfaceInfo *info = Types().FindInterface(QString::fromLatin1(name));
        ASSERT_TRUE(info);
        // The counts must match, so an extra event in the library would fail here.
        ASSERT_EQ(info->members.size(), events.size()) << name;
        for (qsizetype i = 0; i < events.size(); ++i) {
            const MemberInfo &event = info->members[i];
            SCOPED_TRACE(std::string(name) + "." + event.name.toStdString());
            EXPECT_EQ(event.name, events[i]);
            // Numbers follow declared order from 1: the list's third event, ItemGoto, has number
            // 3.
            EXPECT_EQ(event.id, i + 1);
            // Every event returns nothing.
            EXPECT_EQ(event.type.kind, TypeKind::Void);
            QStringList params;
            for (const ParamInfo &param : event.params)
                params.append(param.name + (param.byRef ? QStringLiteral("&") : QString()));
            // ItemRightClick adds x and y to the Path and TypeItem that the other Item events
            // carry; KeyPress has one by-reference KeyAscii; the rest in these cases, KeyDown and
            // KeyUp, have by-reference KeyCode and Shift.
            if (event.name == QLatin1String("ItemRightClick"))
                EXPECT_EQ(params, QStringList({"Path", "TypeItem", "x", "y"}));
            else if (event.name.startsWith(QLatin1String("Item")))
                EXPECT_EQ(params, QStringList({"Path", "TypeItem"}));
            else if (event.name == QLatin1String("KeyPress"))
                EXPECT_EQ(params, QStringList({"KeyAscii&"}));
            else
                EXPECT_EQ(params, QStringList({"KeyCode&", "Shift&"}));
        }
    }
}

TEST(MwFSOTypeLibrary, HelperMethodsRunConsecutivelyAroundOneGap)
{
    // The helper class's 51 methods in declared order.
    const QStringList order = {
        "GetTemparyFileName", "ElementExecute", "ElementVirtualPath", "ElementSpecFolder",
        "ElementObjInfoSizeIcons", "ElementObjInfoTypeIcons", "GetElementIcon", "GetElementShortName",
        "GetElementFullName", "GetFiles", "GetFolders", "GetDrives", "FileExists", "FileNameRight", "FileCreate",
        "FileCopy", "FileMove", "FileDelete", "FileOpenText", "FileSaveText", "FileObjInfoShort", "FileObjInfo",
        "FileObjInfoFull", "GetFileInfoStr", "GetFileInfoDate", "GetFileInfoSize", "GetFileInfoAttributes",
        "FolderExists", "FolderCreate", "FolderCopy", "FolderMove", "FolderDelete", "FolderObjInfoShort",
        "FolderObjInfo", "FolderObjInfoFull", "FolderExistParent", "GetFolderInfoStr", "GetFolderParent",
        "GetFolderInfoDate", "GetFolderInfoLng", "GetFolderInfoAttribute", "GetFolderRoot", "DriveExists",
        "DriveIsReady", "DriveObjInfoShort", "DriveObjInfo", "GetDriveCount", "GetDriveInfoStr", "GetDriveInfoLng",
        "GetDriveInfoTypeStr", "GetDriveInfoType"};
    const InterfaceInfo *info = Types().FindInterface(QStringLiteral("_MwLibFSO"));
    ASSERT_TRUE(info);
    ASSERT_EQ(info->members.size(), 51);
    // Checking both counts keeps a shorter order list from passing by looking at fewer members.
    ASSERT_EQ(order.size(), 51);
    for (qsizetype i = 0; i < order.size(); ++i) {
        EXPECT_EQ(info->members[i].name, order[i]);
        EXPECT_EQ(info->members[i].kind, MemberKind::Method);
    }
    // The first method has 0x60030002, and GetElementFullName, at index 8, has 0x60030002 + 8 =
    // 0x6003000A.
    EXPECT_EQ(info->Find(QStringLiteral("GetTemparyFileName"))->id, 0x60030002);
    EXPECT_EQ(info->Find(QStringLiteral("GetElementFullName"))->id, 0x6003000A);
    // Nothing answers at 0x6003000B; that number is the one gap.
    EXPECT_EQ(info->Find(0x6003000B), nullptr);
    EXPECT_EQ(info->Find(QStringLiteral("GetFiles"))->id, 0x6003000C);
    EXPECT_EQ(info->Find(QStringLiteral("GetDriveInfoType"))->id, 0x60030035);
    // Each step is 1 except at index 9, where GetFiles follows GetElementFullName by 2; the other
    // 41 steps after it give GetDriveInfoType 0x6003000C + 41 = 0x60030035, matching the check
    // above.
    for (qsizetype i = 1; i < info->members.size(); ++i)
        EXPECT_EQ(info->members[i].id - info->members[i - 1].id, i == 9 ? 2 : 1) << qPrintable(order[i]);

    const MemberInfo *execute = info->Find(QStringLiteral("ElementExecute"));
    ASSERT_EQ(execute->params.size(), 5);
    // ElementExecute needs only its first argument; the other four are optional.
    EXPECT_FALSE(execute->params[0].optional);
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(execute->params[i].optional) << i;
    const MemberInfo *files = info->Find(QStringLiteral("GetFiles"));
    ASSERT_EQ(files->params.size(), 3);
    // GetFiles has its second and third parameters by reference, and the second is an array.
    EXPECT_TRUE(files->params[1].byRef && files->params[2].byRef);
    EXPECT_EQ(files->params[1].type.kind, TypeKind::Array);
    // Sizes keep their exact value beyond 2 GiB.
    for (const char *sized : {"GetFileInfoSize", "GetFolderInfoLng", "GetDriveInfoLng"})
        EXPECT_EQ(info->Find(QString::fromLatin1(sized))->type.kind, TypeKind::Int64) << sized;
}

TEST(MwFSOTypeLibrary, Enumerations)
{
    // Values are compared position by position, so order matters as well as value; many runs are
    // not contiguous, for example ElementSpecFolder jumps from 27 to 65536.
    const std::pair<const char *, std::vector<std::pair<const char *, int>>> cases[] = {
        {"ElementTypePath", {{"ElementTypePathNothing", 0}, {"ElementTypePathComputer", 1}, {"ElementTypePathDrive", 2},
                             {"ElementTypePathFolder", 3}, {"ElementTypePathFile", 4}}},
        {"ElementTypeView", {{"ElementTypeViewIcon", 1}, {"ElementTypeViewSmallIcon", 2}, {"ElementTypeViewList", 3},
                             {"ElementTypeViewReport", 4}}},
        {"ElementTypeBaseIcons", {{"ElementTypeIconLarge", 256}, {"ElementTypeIconSmall", 257}}},
        {"ElementTypePlusIcons", {{"ElementTypeIconStandart", 0}, {"ElementTypeIconOpen", 2},
                                  {"ElementTypeIconSelected", 65536}, {"ElementTypeIconOpenSelected", 65538}}},
        {"ElementPathVirtual", {{"ElementVirtualComputer", 1}, {"ElementVirtualMyDocument", 2},
                                {"ElementVirtualNetwork", 3}, {"ElementVirtualRecycled", 4},
                                {"ElementVirtualControlPanel", 5}, {"ElementVirtualPrinters", 6},
                                {"ElementVirtualInternet", 7}}},
        {"ElementTypeExecute", {{"ElementTypeExecuteIndicated", 1}, {"ElementTypeExecuteOpen", 2},
                                {"ElementTypeExecuteEdit", 3}}},
        {"ElementTypeArrange", {{"ElementTypeArrangeNothing", 0}, {"ElementTypeArrangeHorizontal", 1},
                                {"ElementTypeArrangeVertical", 2}}},
        {"ElementSpecFolder", {{"ElementSpecDesktop", 0}, {"ElementSpecPrograms", 2}, {"ElementSpecPersonal", 5},
                               {"ElementSpecFavorites", 6}, {"ElementSpecStartup", 7}, {"ElementSpecRecent", 8},
                               {"ElementSpecSendTo", 9}, {"ElementSpecStartMenu", 11}, {"ElementSpecDesktop2", 16},
                               {"ElementSpecNethood", 19}, {"ElementSpecFonts", 20}, {"ElementSpecTemplates", 21},
                               {"ElementSpecCommonStartMenu", 22}, {"ElementSpecCommonPrograms", 23},
                               {"ElementSpecCommonStartup", 24}, {"ElementSpecCommonDesktop2", 25},
                               {"ElementSpecAppData", 26}, {"ElementSpecPrintHood", 27},
                               {"ElementSpecProgramFiles", 65536}, {"ElementSpecCommonFiles", 65537}}},
        {"FileInfoStr", {{"FileInfoPath", 1}, {"FileInfoName", 2}, {"FileInfoBaseName", 3}, {"FileInfoExt", 4},
                         {"FileInfoShortPath", 5}, {"FileInfoShortName", 6}, {"FileInfoParentDrive", 7},
                         {"FileInfoParentFolder", 8}, {"FileInfoType", 9}}},
        {"FileInfoDate", {{"FileInfoDateCreated", 1}, {"FileInfoDateModified", 2}, {"FileInfoDateAccessed", 3}}},
        {"FolderInfoStr", {{"FolderInfoPath", 1}, {"FolderInfoName", 2}, {"FolderInfoShortPath", 3},
                           {"FolderInfoShortName", 4}, {"FolderInfoParentDrive", 5}, {"FolderInfoParentFolder", 6},
                           {"FolderInfoType", 7}}},
        {"FolderInfoDate", {{"FolderInfoDateCreated", 1}, {"FolderInfoDateModified", 2}, {"FolderInfoDateAccessed", 3}}},
        {"FolderInfoLng", {{"FolderInfoSize", 1}, {"FolderInfoCountSubFolders", 2}, {"FolderInfoCountFiles", 3}}},
        {"DriveInfoStr", {{"DriveInfoPath", 1}, {"DriveInfoDriveLetter", 2}, {"DriveInfoFileSystem", 3},
                          {"DriveInfoVolumeName", 4}}},
        {"DriveInfoLng", {{"DriveInfoTotalSize", 1}, {"DriveInfoFreeSpace", 2}, {"DriveInfoSerialNumber", 3}}},
        {"DriveInfoType", {{"DriveTypeUnknown", 0}, {"DriveTypeFloppy", 1}, {"DriveTypeHard", 2},
                           {"DriveTypeNetwork", 3}, {"DriveTypeCdRom", 4}, {"DriveTypeRam", 5},
                           {"DriveTypeNothing", 6}}},
    };
    // The number of enumerations must equal the case count, so none is left unchecked.
    EXPECT_EQ(Types().enums.size(), std::size(cases));
    std::set<Guid> guids;
    for (const auto &[name, values] : cases) {
        const EnumInfo *info = Types().FindEnum(QString::fromLatin1(name));
        ASSERT_TRUE(info) << name;
        // An enumeration whose GUID is null fails here.
        EXPECT_FALSE(info->guid.IsNull()) << name;
        guids.insert(info->guid);
        ASSERT_EQ(info->values.size(), qsizetype(values.size())) << name;
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(info->values[i].name, QString::fromLatin1(values[i].first)) << name;
            EXPECT_EQ(info->values[i].value, values[i].second) << values[i].first;
        }
    }
    for (const RecordInfo &record : Types().records)
        guids.insert(record.guid);
    // The GUIDs of enumerations and records go into one set; a set as large as both lists together
    // means no two of them share a GUID.
    EXPECT_EQ(guids.size(), Types().enums.size() + Types().records.size());
}

// The program binds the controls statically, by its own copy of the identifiers it calls and of the
// two enumerations it passes: each must be what the library publishes.
TEST(MwFSOTypeLibrary, TheProgramsStaticBindingIsWhatTheLibraryPublishes)
{
    namespace bound = MwFSOControls;
    // Only the three controls are bound; the helper class's CLSID is not compared.
    EXPECT_EQ(bound::CLSID_MwFSOTree, CLSID_MwFSOTree);
    EXPECT_EQ(bound::CLSID_MwFSOCombo, CLSID_MwFSOCombo);
    EXPECT_EQ(bound::CLSID_MwFSOList, CLSID_MwFSOList);

    // Tree and combo share one TreeOrCombo constant per member, so both interfaces must publish
    // the same number for Path, Refresh, ItemClick and ItemGoto.
    const struct {
        const char *interfaceName;
        const char *member;
        DispId id;
    } members[] = {
        {"_MwFSOTree", "Path", bound::TreeOrCombo::Path},
        {"_MwFSOTree", "Refresh", bound::TreeOrCombo::Refresh},
        {"_MwFSOCombo", "Path", bound::TreeOrCombo::Path},
        {"_MwFSOCombo", "Refresh", bound::TreeOrCombo::Refresh},
        {"__MwFSOTree", "ItemClick", bound::TreeOrComboEvent::ItemClick},
        {"__MwFSOTree", "ItemGoto", bound::TreeOrComboEvent::ItemGoto},
        {"__MwFSOCombo", "ItemClick", bound::TreeOrComboEvent::ItemClick},
        {"__MwFSOCombo", "ItemGoto", bound::TreeOrComboEvent::ItemGoto},
        {"_MwFSOList", "TypeView", bound::List::TypeView},
        {"_MwFSOList", "Pattern", bound::List::Pattern},
        {"_MwFSOList", "Path", bound::List::Path},
        {"_MwFSOList", "Refresh", bound::List::Refresh},
        {"__MwFSOList", "ItemClick", bound::ListEvent::ItemClick},
        {"__MwFSOList", "ItemDblClick", bound::ListEvent::ItemDblClick},
        {"__MwFSOList", "ItemGoto", bound::ListEvent::ItemGoto},
    };
    // Each bound member must exist under its name and carry the bound number.
    for (const auto &[interfaceName, member, id] : members) {
        const InterfaceInfo *info = Types().FindInterface(QString::fromLatin1(interfaceName));
        ASSERT_TRUE(info) << interfaceName;
        const MemberInfo *published = info->Find(QString::fromLatin1(member));
        ASSERT_TRUE(published) << interfaceName << "." << member;
        EXPECT_EQ(published->id, id) << interfaceName << "." << member;
    }

    // Only ElementTypePath and ElementTypeView are bound by the program, and each of their values
    // is compared.
    const struct {
        const char *enumName;
        const char *member;
        int value;
    } values[] = {
        {"ElementTypePath", "ElementTypePathNothing", bound::ElementTypePathNothing},
        {"ElementTypePath", "ElementTypePathComputer", bound::ElementTypePathComputer},
        {"ElementTypePath", "ElementTypePathDrive", bound::ElementTypePathDrive},
        {"ElementTypePath", "ElementTypePathFolder", bound::ElementTypePathFolder},
        {"ElementTypePath", "ElementTypePathFile", bound::ElementTypePathFile},
        {"ElementTypeView", "ElementTypeViewIcon", bound::ElementTypeViewIcon},
        {"ElementTypeView", "ElementTypeViewSmallIcon", bound::ElementTypeViewSmallIcon},
        {"ElementTypeView", "ElementTypeViewList", bound::ElementTypeViewList},
        {"ElementTypeView", "ElementTypeViewReport", bound::ElementTypeViewReport},
    };
    for (const auto &[enumName, member, value] : values) {
        const EnumInfo *info = Types().FindEnum(QString::fromLatin1(enumName));
        ASSERT_TRUE(info) << enumName;
        // The value is found by name rather than by position, so only names and values have to
        // agree with the copy.
        const auto published =
            std::find_if(info->values.cbegin(), info->values.cend(),
                         [name = QLatin1String(member)](const EnumValue &v) { return v.name == name; });
        ASSERT_NE(published, info->values.cend()) << member;
        EXPECT_EQ(published->value, value) << member;
    }
}

TEST(MwFSOTypeLibrary, RecordsKeepTheirFieldOrder)
{
    // Expected field names of each record in declared order.
    const std::pair<const char *, QStringList> cases[] = {
        {"ElementInfoSizeIcons", {"ElementInfoIconSmall", "ElementInfoIconLarge"}},
        {"ElementInfoTypeIcons", {"ElementInfoIconStandart", "ElementInfoIconOpen", "ElementInfoIconSelected"}},
        {"FileInfoShort", {"FileInfoPath", "FileInfoName", "FileInfoBaseName", "FileInfoExt", "FileInfoParentDrive",
                           "FileInfoParentFolder", "FileInfoExist"}},
        {"FileInfo", {"FileInfoPath", "FileInfoName", "FileInfoBaseName", "FileInfoExt", "FileInfoParentDrive",
                      "FileInfoParentFolder", "FileInfoType", "FileInfoAttributes", "FileInfoSize", "FileInfoExist"}},
        {"FileInfoFull", {"FileInfoPath", "FileInfoName", "FileInfoBaseName", "FileInfoExt", "FileInfoShortPath",
                          "FileInfoShortName", "FileInfoParentDrive", "FileInfoParentFolder", "FileInfoDateCreated",
                          "FileInfoDateModified", "FileInfoDateAccessed", "FileInfoType", "FileInfoAttributes",
                          "FileInfoSize", "FileInfoExist"}},
        {"FolderInfoShort", {"FolderInfoPath", "FolderInfoName", "FolderInfoParentDrive", "FolderInfoParentFolder",
                             "FolderInfoCountSubFolders", "FolderInfoExist"}},
        {"FolderInfo", {"FolderInfoPath", "FolderInfoName", "FolderInfoParentDrive", "FolderInfoParentFolder",
                        "FolderInfoType", "FolderInfoAttributes", "FolderInfoCountSubFolders", "FolderInfoCountFiles",
                        "FolderInfoExist"}},
        {"FolderInfoFull", {"FolderInfoPath", "FolderInfoName", "FolderInfoShortPath", "FolderInfoShortName",
                            "FolderInfoParentDrive", "FolderInfoParentFolder", "FolderInfoDateCreated",
                            "FolderInfoDateModified", "FolderInfoDateAccessed", "FolderInfoType",
                            "FolderInfoAttributes", "FolderInfoSize", "FolderInfoCountSubFolders",
                            "FolderInfoCountFiles", "FolderInfoExist"}},
        {"DriveInfoShort", {"DriveInfoDriveLetter", "DriveInfoDriveType", "DriveInfoPath", "DriveInfoExist"}},
        {"DriveInfo", {"DriveInfoDriveLetter", "DriveInfoDriveType", "DriveInfoFileSystem", "DriveInfoFreeSpace",
                       "DriveInfoIsReady", "DriveInfoPath", "DriveInfoSerialNumber", "DriveInfoTotalSize",
                       "DriveInfoVolumeName", "DriveInfoExist"}},
    };
    // The record count must equal the case count, so every record is checked.
    EXPECT_EQ(Types().records.size(), std::size(cases));
    for (const auto &[name, fields] : cases) {
        const RecordInfo *record = Types().FindRecord(QString::fromLatin1(name));
        ASSERT_TRUE(record) << name;
        QStringList names;
        for (const FieldInfo &field : record->fields)
            names.append(field.name);
        EXPECT_EQ(names, fields) << name;
    }
    // Records without 64-bit sizes keep the published offsets.
    const RecordInfo *file = Types().FindRecord(QStringLiteral("FileInfoShort"));
    // FileInfoShort's last field, FileInfoExist, starts at 24, and the record size of 28 leaves it
    // 4 bytes.
    EXPECT_EQ(file->fields.last().offset, 24);
    EXPECT_EQ(file->size, 28);
    const RecordInfo *drive = Types().FindRecord(QStringLiteral("DriveInfoShort"));
    // DriveInfoPath, the third field, starts at 8, so the drive letter and the drive type together
    // take 8 bytes; the path and the exist flag fill the rest up to 16.
    EXPECT_EQ(drive->fields[2].offset, 8);
    EXPECT_EQ(drive->size, 16);
    const RecordInfo *full = Types().FindRecord(QStringLiteral("FileInfoFull"));
    // FileInfoDateCreated, the ninth field, starts at 32, so the eight fields before it take 32
    // bytes.
    EXPECT_EQ(full->fields[8].offset, 32);
    // FileInfoType starts at 56, so the three date fields from 32 up to it take 24 bytes together.
    EXPECT_EQ(full->fields[11].offset, 56);
}

} // namespace
