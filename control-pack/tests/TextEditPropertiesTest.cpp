// The masked text box as a host sees it: its identity table, new and loaded defaults, the
// saved keys, the notices of assignments, the data-binding value, and the class created from
// the registered library and used through dispatch only.
#include "TextEditHost.h"

#include "com/ClassRegistry.h"

#include <gtest/gtest.h>

#include <set>

#include "testsupport/TestHelpers.h"
#include "testsupport/TestLibraries.h"

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::TextEditHost;

TEST(TextEditIdentity, IdsAreUniqueAndNamedAsTheInterfaceNamesThem)
{
    const com::TypeInfo& dispatch = *textEditClassInfo().dispatch;
    std::set<com::DispId> ids;
    // insert().second is false for an id already seen, and the failure message names the member
    // that repeats it.
    for (const com::MemberInfo& m : dispatch.members()) EXPECT_TRUE(ids.insert(m.id).second) << m.name.toStdString();
    // The dispatch table must hold exactly five members more than the property count, so adding
    // any member changes this check.
    EXPECT_EQ(dispatch.members().size(), size_t(textEditPropCount + 5));
    struct Case {
        const char16_t* name;
        com::DispId id;
    } cases[] = {
        {u"Border3D", 0x68030019},    {u"Text", 0x68030013},
        {u"Mask", 0x68030011},        {u"IncludeLiterals", 0x6803000f},
        {u"AutoSelect", 0x68030009},  {u"hDC", 0x68030008},
        {u"SelText", 0x68030003},     {u"TextWithoutMask", 0x68030001},
        {u"dcDataValue", 0x68030000}, {u"SetPosition", 0x60030031},
        {u"IsValidChar", 0x60030038}, {u"SetSelectedText", 0x6003003b},
        {u"SelectAll", 0x6003003c},   {u"XFocus", 0x60030044},
    };
    // Each member name must map to its fixed id.
    for (const Case& c : cases) EXPECT_EQ(dispatch.idOf(c.name), c.id) << QString::fromUtf16(c.name).toStdString();
    EXPECT_EQ(textEditClassInfo().progId, QStringLiteral("TovanControlsLight.TovanTextEdit"));
    // The Changed event must have id 3, and the first parameter of KeyPress is passed by
    // reference.
    EXPECT_EQ(textEditClassInfo().events->idOf(u"Changed"), 3);
    EXPECT_TRUE(textEditClassInfo().events->find(textedit::KeyPress)->params[0].byRef);
}

TEST(TextEditDefaults, ANewBoxAndABoxLoadedFromABagWithoutEntries)
{
    // A new box is named after the control the host placed.
    auto named = std::make_shared<TovanTextEdit>();
    QWidget form;
    uc::StandaloneSite site(&form);
    site.displayName = QStringLiteral("TovanTextEdit1");
    site.host(*named);
    named->initNew();
    // A new box takes the site's display name as its Text, MaxLength 30, AutoSelect on and a caret
    // at -1.
    EXPECT_EQ(named->get(u"Text").toString(), QStringLiteral("TovanTextEdit1"));
    EXPECT_EQ(named->get(u"MaxLength").toLong(), 30);
    EXPECT_TRUE(named->get(u"AutoSelect").toBool());
    EXPECT_EQ(named->core().cursorPos(), -1);
    EXPECT_EQ(named->get(u"BackColor").toLong(), int32_t(0x80000005));
    EXPECT_TRUE(named->get(u"Border3D").toBool());

    auto loaded = std::make_shared<TovanTextEdit>();
    uc::StandaloneSite loadSite(&form);
    loadSite.host(*loaded);
    // Loading from a bag without entries gives other defaults than initNew: empty text, MaxLength
    // 10, AutoSelect off, caret 0, spaces allowed, and no change notices.
    loaded->load(com::PropertyBag());
    EXPECT_EQ(loaded->get(u"Text").toString(), QString());
    EXPECT_EQ(loaded->get(u"MaxLength").toLong(), 10);
    EXPECT_FALSE(loaded->get(u"AutoSelect").toBool());
    EXPECT_EQ(loaded->core().cursorPos(), 0);
    EXPECT_TRUE(loaded->core().settings().allowSpace);
    EXPECT_TRUE(loadSite.changedProperties.isEmpty());
    named->terminate();
    loaded->terminate();
}

TEST(TextEditPersistence, SavesEveryKeyInOrderAndReadsThemBack)
{
    // "##/##" is the mask, as the reloaded copy shows.
    TextEditHost h(QStringLiteral("##/##"), false);
    h.box->put(u"IncludeLiterals", false);
    h.box->put(u"TextStyle", int32_t{1});
    h.box->put(u"FillChar", QStringLiteral("*#"));  // keeps its first character
    h.box->put(u"Text", QStringLiteral("12"));
    com::PropertyBag bag;
    h.box->save(bag);
    // Keys are saved in this exact order; IncludeLiterals is saved under the key "IncludeLit".
    EXPECT_EQ(bag.keys(),
              (QStringList{"dcDataValue", "Border3D", "Shadow", "ShadowColor", "BackColor", "ForeColor", "SelectColor",
                           "Text", "Mask", "MaxLength", "IncludeLit", "TextStyle", "FillChar", "Enabled", "Font",
                           "Selection3D", "AutoSelect", "AllowSpaceChar", "DefaultValue"}));
    // "12" merged with "##/##" is stored as "12/" followed by two blank places, and both
    // dcDataValue and Text save that stored form.
    EXPECT_EQ(bag.read(u"dcDataValue").toString(), QStringLiteral("12/  "));
    EXPECT_EQ(bag.read(u"Text").toString(), QStringLiteral("12/  "));
    EXPECT_FALSE(bag.read(u"IncludeLit").toBool());
    EXPECT_EQ(bag.read(u"FillChar").toString(), QStringLiteral("*"));
    // TextStyle is saved as a Long and MaxLength as an Integer.
    EXPECT_EQ(bag.read(u"TextStyle").type(), com::VarType::Long);
    EXPECT_EQ(bag.read(u"MaxLength").type(), com::VarType::Integer);
    EXPECT_TRUE(bag.read(u"AllowSpaceChar").toBool());

    // Loading reads keys without regard to case and never reads dcDataValue.
    com::PropertyBag stored;
    // Keys are written in lower case to show that loading does not depend on key case.
    for (const auto& [key, value] : bag.entries()) stored.write(key.toLower(), value);
    // The saved data value differs from Text; the copy's stored text at the end comes from Text,
    // not from this entry.
    stored.write(QStringLiteral("dcdatavalue"), QStringLiteral("99/99"));
    // A lower-case AllowSpaceChar set to false is read, so the copy refuses spaces.
    stored.write(QStringLiteral("allowspacechar"), false);
    QWidget form;
    uc::StandaloneSite site(&form);
    auto copy = std::make_shared<TovanTextEdit>();
    site.host(*copy);
    copy->load(stored);
    EXPECT_EQ(copy->core().storedText(), QStringLiteral("12/  "));
    EXPECT_EQ(copy->get(u"Mask").toString(), QStringLiteral("##/##"));
    EXPECT_FALSE(copy->get(u"IncludeLiterals").toBool());
    EXPECT_FALSE(copy->core().settings().allowSpace);
    // Loading raises no change notices.
    EXPECT_TRUE(site.changedProperties.isEmpty());
    copy->terminate();
}

TEST(TextEditProperties, AssignmentsNotifyUnderThePropertyName)
{
    TextEditHost h(QString(), false);
    h.box->put(u"MaxLength", int32_t{2});
    h.site.changedProperties.clear();
    // A 4-character mask raises MaxLength from 2 to 4, and the notices come in order: Mask, then
    // MaxLength.
    h.box->put(u"Mask", QStringLiteral("(##)"));
    EXPECT_EQ(h.box->get(u"MaxLength").toLong(), 4);
    EXPECT_EQ(h.site.changedProperties, (QStringList{"Mask", "MaxLength"}));
    h.box->put(u"Mask", QStringLiteral("#"));  // never lowers MaxLength
    EXPECT_EQ(h.box->get(u"MaxLength").toLong(), 4);

    h.site.changedProperties.clear();
    h.box->put(u"IncludeLiterals", true);
    h.box->put(u"Shadow", true);
    h.box->put(u"Text", QStringLiteral("1"));
    EXPECT_EQ(h.site.changedProperties, (QStringList{"IncludeLiterals", "Shadow", "Text"}));
    // errorOf gives the error number of the failing call: 6 for an out-of-range TextStyle and 438
    // for CursorPos written or SelText read by name.
    EXPECT_EQ(talvex::test::errorOf([&] { h.box->put(u"TextStyle", int32_t{40000}); }), 6);
    EXPECT_EQ(talvex::test::errorOf([&] { h.box->put(u"CursorPos", int32_t{1}); }), 438);
    EXPECT_EQ(talvex::test::errorOf([&] { (void)h.box->get(u"SelText"); }), 438);
}

TEST(TextEditProperties, AMaskChangeKeepsTheTypedCharacters)
{
    TextEditHost h(QStringLiteral("##-##"));
    h.focus();
    h.type(QStringLiteral("1234"));
    EXPECT_EQ(h.stored().left(5), QStringLiteral("12-34"));
    h.site.changedProperties.clear();
    // The typed characters, without literals, are merged into the new mask's places, so "1234"
    // becomes "(12)(34)"; MaxLength rises to the new mask's 8 characters and is notified.
    h.box->put(u"Mask", QStringLiteral("(##)(##)"));
    EXPECT_EQ(h.stored(), QStringLiteral("(12)(34)"));
    EXPECT_EQ(h.site.changedProperties, (QStringList{"Mask", "MaxLength"}));
}

TEST(TextEditProperties, TheDataValueIsTheStoredTextAndAsksTheContainer)
{
    TextEditHost h(QStringLiteral("##/##"), false);
    h.box->put(u"Text", QStringLiteral("12"));
    EXPECT_EQ(h.box->get(u"dcDataValue").toString(), QStringLiteral("12/  "));
    // dcDataValue returns the stored text whole, while Text drops the trailing blanks.
    EXPECT_EQ(h.box->get(u"Text").toString(), QStringLiteral("12/"));
    // While the container refuses changes, a write to dcDataValue leaves the stored text as it
    // was.
    h.site.refuseChanges = true;
    h.box->put(u"dcDataValue", QStringLiteral("34/56"));
    EXPECT_EQ(h.stored(), QStringLiteral("12/  "));
    h.site.refuseChanges = false;
    h.site.changedProperties.clear();
    h.box->put(u"dcDataValue", QStringLiteral("34/56"));
    EXPECT_EQ(h.stored(), QStringLiteral("34/56"));
    // An accepted write is notified under dcDataValue alone.
    EXPECT_EQ(h.site.changedProperties, QStringList{"dcDataValue"});
}

TEST(TextEditRegistry, CreatedByProgIdAndClassIdAndUsedThroughDispatch)
{
    talvex::test::registerLibrary(PACK_LIBRARY_PATH);
    // The same class must be created from both its ProgID and its class id.
    for (const char* id : {"TovanControlsLight.TovanTextEdit", "{7546F556-AE1B-11D2-87F5-444553540000}"}) {
        com::ObjectRef object = com::ClassRegistry::instance().create(QString::fromLatin1(id));
        auto* control = dynamic_cast<uc::UserControl*>(object.get());
        ASSERT_NE(control, nullptr) << id;
        EXPECT_EQ(object->typeInfo().name(), QStringLiteral("_TovanTextEdit"));
        QWidget form;
        uc::StandaloneSite site(&form);
        site.host(*control);
        control->initNew();
        object->put(0x68030011, QStringLiteral("AA"));  // Mask
        com::Variant args[] = {com::Variant(QStringLiteral("q")), com::Variant::integer(1)};
        // IsValidChar takes the character and a place; it accepts "q" against the "AA" mask and
        // writes back the upper-cased letter.
        EXPECT_TRUE(object->call(u"IsValidChar", args).toBool());
        EXPECT_EQ(args[0].toString(), QStringLiteral("Q"));  // by reference, upper-cased
        object->put(u"Text", QStringLiteral("xy"));
        // The value written by name is read back by dispatch id.
        EXPECT_EQ(object->get(0x68030013).toString(), QStringLiteral("xy"));
        control->terminate();
    }
}
