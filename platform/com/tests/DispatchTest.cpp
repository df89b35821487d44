/*
 * Drives the test component and StdFont through late-bound dispatch and the event source. Members
 * are reached by id or by name, a by-reference argument written by the callee shows in the
 * caller's vector, and unknown members raise a RuntimeError. Handlers registered with advise run
 * in order on one argument span, so by-reference writes reach the raiser and later handlers.
 * Unadvise with the cookie that advise returned removes a handler.
 */
#include "TestComponent.h"

#include "com/RuntimeError.h"
#include "com/StdFont.h"

#include <gtest/gtest.h>

using namespace talvex::com;
using namespace testcomponent;

TEST(Dispatch, ByIdAndByNameAgree)
{
    Counter c;
    c.put(kCount, Variant(7));
    // The upper-case name finds the same member as kCount, so a put by id reads back by name.
    EXPECT_EQ(c.get(QStringView(u"COUNT")).toLong(), 7);
    c.put(QStringView(u"count"), Variant(9));
    EXPECT_EQ(c.get(kCount).toLong(), 9);
}

// A member found by name is the one a case-insensitive comparison of the whole names finds,
// whatever the case of the name asked for, and also where a letter outside ASCII folds onto an
// ASCII one (the Kelvin sign onto "k"); signs that differ from each other as a letter's two
// cases do ("[" and "{") stay apart.
TEST(Dispatch, MembersAreFoundByNameInAnyCase)
{
    const TypeInfo type(QStringLiteral("T"), QUuid(),
                        {{1, QStringLiteral("Left"), Method, {}},
                         {2, QStringLiteral("Lift"), Method, {}},
                         {3, QStringLiteral("Kelvin"), Method, {}},
                         {4, QStringLiteral("@x"), Method, {}},
                         {5, QStringLiteral("`X"), Method, {}},
                         {6, QString(), Method, {}},
                         {7, QStringLiteral("\u00C9tat"), Method, {}},
                         {8, QStringLiteral("A[z"), Method, {}}});
    const QString asked[] = {
        QStringLiteral("left"),      QStringLiteral("LEFT"), QStringLiteral("lIFT"),  QStringLiteral("\u212Aelvin"),
        QStringLiteral("kELVIN"),    QStringLiteral("@X"),   QStringLiteral("`x"),    QString(),
        QStringLiteral("\u00E9TAT"), QStringLiteral("Lef"),  QStringLiteral("Lefts"), QStringLiteral("eft"),
        QStringLiteral("a{Z"),       QStringLiteral("a[Z")};
    for (const QString& name : asked) {
        // The expected id is the first member whose whole name equals the asked one under
        // QString's case-insensitive compare, or Unknown. Partial names such as "Lef" or "eft"
        // find nothing, and the empty name matches member 6.
        DispId expected = dispid::Unknown;
        for (const MemberInfo& m : type.members())
            if (expected == dispid::Unknown && m.name.compare(name, Qt::CaseInsensitive) == 0) expected = m.id;
        EXPECT_EQ(type.idOf(name), expected) << name.toStdString();
    }
    // The Kelvin sign finds "Kelvin" when asked directly, not only through the reference loop.
    EXPECT_EQ(type.idOf(u"\u212Aelvin"), 3);
}

TEST(Dispatch, ByReferenceArgumentsReachTheCaller)
{
    Counter c;
    std::vector<Variant> args{Variant(21)};
    // Calling "double" returns the argument as it was, 21, and writes 42 back into args[0].
    const Variant old = c.call(QStringView(u"double"), args);
    EXPECT_EQ(old.toLong(), 21);
    EXPECT_EQ(args[0].toLong(), 42);
}

// A font's members read back what was put by name, each its own (a weight sets the bold too).
TEST(Dispatch, AFontsMembersReadBackWhatWasPutByName)
{
    struct Case {
        const char16_t* member;
        Variant value;
    } cases[] = {
        {u"Name", Variant(QStringLiteral("Courier New"))},
        {u"Size", Variant(Currency::fromDouble(13.5))},
        {u"Bold", Variant(true)},
        {u"Italic", Variant(true)},
        {u"Underline", Variant(true)},
        {u"Strikethrough", Variant(true)},
        {u"Weight", Variant::integer(700)},
    };
    for (const Case& c : cases) {
        auto font = StdFont::create();
        font->put(QStringView(c.member), c.value);
        // equals compares values, so Size reads back equal to the Currency 13.5 that was put.
        EXPECT_TRUE(equals(font->get(QStringView(c.member)), c.value)) << QString::fromUtf16(c.member).toStdString();
        for (const Case& other : cases) {
            // Only the other Boolean members must stay false; the Weight case is left out because
            // 700 turns Bold on.
            if (&other == &c || other.value.type() != VarType::Boolean || c.value.type() == VarType::Integer) continue;
            EXPECT_FALSE(font->get(QStringView(other.member)).toBool())
                << QString::fromUtf16(c.member).toStdString() << " set "
                << QString::fromUtf16(other.member).toStdString();
        }
    }
    auto font = StdFont::create(QStringLiteral("Arial"), 8.25);
    // A font built with the double 8.25 still reports Size as Currency.
    EXPECT_EQ(font->get(QStringView(u"Size")).type(), VarType::Currency);
    EXPECT_EQ(font->get(QStringView(u"Name")).toString(), QStringLiteral("Arial"));
}

TEST(Dispatch, UnknownMembersRaise438)
{
    Counter c;
    try {
        c.get(QStringView(u"NoSuchThing"));
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::NotSupported);
    }
    // An unknown numeric id raises as well.
    EXPECT_THROW(c.get(0x7777), RuntimeError);
}

TEST(Events, ByReferenceChangesReachTheRaiserAndByValueOnesDoNot)
{
    Counter c;
    int calls = 0;
    c.events.advise([&](DispId id, std::span<Variant> args) {
        ++calls;
        EXPECT_EQ(id, kPing);
        args[0] = Variant::integer(0);  // swallow the key
        args[1] = Variant::integer(9);  // by value: the raiser keeps its own
    });
    c.call(kFire);
    EXPECT_EQ(calls, 1);
    // The key came back as the handler's 0, while the shift stayed at the raiser's 1 although the
    // handler wrote 9.
    EXPECT_EQ(c.keySeenAfterPing, 0);
    EXPECT_EQ(c.shiftSeenAfterPing, 1);
}

TEST(Events, HandlersRunInOrderAndSeeEarlierChanges)
{
    Counter c;
    std::vector<int> seen;
    c.events.advise([&](DispId, std::span<Variant> a) {
        seen.push_back(a[0].toLong());
        a[0] = Variant::integer(66);
    });
    const int second = c.events.advise([&](DispId, std::span<Variant> a) { seen.push_back(a[0].toLong()); });
    c.call(kFire);
    // The first handler reads 65 and writes 66 into the shared slot; the second, run after it,
    // reads 66.
    EXPECT_EQ(seen, (std::vector<int>{65, 66}));
    c.events.unadvise(second);
    seen.clear();
    // After unadvise with the second cookie, only the first handler runs and sees the raiser's 65.
    c.call(kFire);
    EXPECT_EQ(seen, (std::vector<int>{65}));
}
