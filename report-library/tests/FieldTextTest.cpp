// The text of fields and labels on their own, over a small value source: where a value comes
// from, repeat suppression, and the label's forms by type.
#include "run/FieldText.h"
#include "SyntheticHost.h"

#include "com/RuntimeError.h"

#include <gtest/gtest.h>
#include <map>

using namespace folhara;
using folhara::test::PlainControl;
using talvex::com::Variant;

namespace {

// The current record's values: columns by name, the host's answers, and what was asked of it.
class Values : public ValueSource {
public:
    bool pastLastRecord() override { return atEnd; }
    bool counting() const override { return countingRecords; }
    // Records each name asked, in order, and answers Empty for a name the host does not know.
    Variant askHost(const QString& campo) override
    {
        asked << campo;
        const auto it = host.find(campo);
        return it == host.end() ? Variant() : it->second;
    }
    Variant column(const QString& name) override
    {
        const auto it = columns.find(name);
        // An unknown column raises ElementNotFound, which fieldText and labelText turn into an
        // empty text.
        if (it == columns.end()) talvex::com::raise(talvex::com::err::ElementNotFound);
        return it->second;
    }
    bool suppressingRepeats() const override { return suppressing; }

    bool atEnd = false;
    bool countingRecords = false;
    bool suppressing = true;
    std::map<QString, Variant> columns;
    std::map<QString, Variant> host;
    QStringList asked;
};

// The caption is "Legenda" and UltimoValor starts Null, so a field's first value is never taken
// for a repeat.
BoundControl field(const QString& campo, bool formula = false, bool repeat = true, const QString& formato = {})
{
    return BoundControl(std::make_shared<PlainControl>(
        QStringLiteral("ReportField"),
        std::vector<std::pair<QString, Variant>>{{QStringLiteral("Campo"), Variant(campo)},
                                                 {QStringLiteral("Formula"), Variant(formula)},
                                                 {QStringLiteral("Caption"), Variant(QStringLiteral("Legenda"))},
                                                 {QStringLiteral("MostrarSeRepetir"), Variant(repeat)},
                                                 {QStringLiteral("UltimoValor"), Variant::null()},
                                                 {QStringLiteral("Formato"), Variant(formato)}}));
}

BoundControl label(const QString& tag)
{
    return BoundControl(std::make_shared<PlainControl>(
        QStringLiteral("Label"),
        std::vector<std::pair<QString, Variant>>{{QStringLiteral("Tag"), Variant(tag)},
                                                 {QStringLiteral("Caption"), Variant(QStringLiteral("Rótulo"))}}));
}

}  // namespace

TEST(FieldText, ARepeatedValueIsLeftBlankUntilAGroupStarts)
{
    Values values;
    BoundControl f = field(QStringLiteral("banco"), false, false);
    QStringList printed;
    const char* column[] = {"A", "A", "B", "B", "B"};
    for (int i = 0; i < 5; ++i) {
        values.columns[QStringLiteral("banco")] = Variant(QString::fromLatin1(column[i]));
        // With MostrarSeRepetir false, a value equal to the last printed one comes out blank while
        // repeats are suppressed. At the fourth record suppression is off, so B prints again, and
        // the fifth B is blank.
        values.suppressing = i != 3;  // a group starts at the fourth record
        printed << fieldText(f, values);
    }
    EXPECT_EQ(printed, (QStringList{"A", "", "B", "B", ""}));
}

TEST(FieldText, NullIsNeverARepeat)
{
    Values values;
    values.columns[QStringLiteral("banco")] = Variant::null();
    BoundControl f = field(QStringLiteral("banco"), false, false);
    // Null prints empty and is not kept as the last value, so a second Null is not a repeat.
    EXPECT_EQ(fieldText(f, values), "");
    EXPECT_EQ(fieldText(f, values), "");
    EXPECT_TRUE(f.get(Member::UltimoValor).isNull());
}

TEST(FieldText, ACaptionThatMustNotRepeatPrintsOnce)
{
    Values values;
    // An empty Campo prints the caption, and since the caption counts as the value, the second
    // print is blank.
    BoundControl f = field(QString(), false, false);
    EXPECT_EQ(fieldText(f, values), "Legenda");
    EXPECT_EQ(fieldText(f, values), "");
}

TEST(FieldText, WhereTheValueComesFrom)
{
    struct Case {
        const char* what;
        bool atEnd, counting;
        std::function<BoundControl()> control;
        QString text;
        QStringList asked;
    } cases[] = {
        {"a data field reads its column", false, false, [] { return field(QStringLiteral("numero")); }, "42", {}},
        {"a data field past the end prints nothing",
         true,
         false,
         [] { return field(QStringLiteral("numero")); },
         "",
         {}},
        {"a formula field is asked past the end too",
         true,
         false,
         [] { return field(QStringLiteral("Total"), true); },
         "99",
         {"Total"}},
        {"counting, a data field is asked under its name",
         false,
         true,
         [] { return field(QStringLiteral("numero")); },
         "7",
         {"numero"}},
        {"a column the recordset lacks prints nothing",
         false,
         false,
         [] { return field(QStringLiteral("falta")); },
         "",
         {}},
        {"a pattern applies to the value",
         false,
         false,
         [] { return field(QStringLiteral("numero"), false, true, QStringLiteral("000")); },
         "042",
         {}},
        {"a label with a tag reads that column",
         false,
         false,
         [] { return label(QStringLiteral("numero")); },
         "42",
         {}},
        {"counting, a label is asked under its tag",
         false,
         true,
         [] { return label(QStringLiteral("numero")); },
         "7",
         {"numero"}},
        {"a label's tag with @ is asked in both modes",
         false,
         false,
         [] { return label(QStringLiteral("@Pagina")); },
         "3",
         {"Pagina"}},
        {"a label without a tag prints its caption", false, false, [] { return label(QString()); }, "Rótulo", {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Values values;
        values.atEnd = c.atEnd;
        values.countingRecords = c.counting;
        // The column gives 42 and the host gives 7 for "numero", so the text shows which path was
        // taken, and asked shows which calls reached the host.
        values.columns[QStringLiteral("numero")] = Variant(int32_t(42));
        values.host = {{QStringLiteral("Total"), Variant(int32_t(99))},
                       {QStringLiteral("numero"), Variant(int32_t(7))},
                       {QStringLiteral("Pagina"), Variant(int32_t(3))}};
        BoundControl control = c.control();
        // The type name chosen by field() or label() decides between fieldText and labelText.
        const bool isField = control.object()->typeInfo().name() == u"ReportField";
        EXPECT_EQ(isField ? fieldText(control, values) : labelText(control, values), c.text);
        EXPECT_EQ(values.asked, c.asked);
    }
}

TEST(FieldText, ALabelPrintsItsValueInTheFormOfItsType)
{
    struct Case {
        Variant value;
        QString text;
    } cases[] = {
        {Variant(talvex::com::Currency::fromDouble(1234.5)), "1.234,50"},
        {Variant(1234.5), "1234,50"},
        {Variant(int32_t(1234)), "1234"},
        {Variant(true), "Sim"},
        {Variant(QStringLiteral("texto")), "texto"},
        {Variant::null(), ""},
        {Variant(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // labelTextOf formats by type: Currency with thousands grouping and two decimals, double
        // with two decimals and no grouping, integers as they are, true as "Sim", Null and Empty
        // as empty text.
        EXPECT_EQ(labelTextOf(c.value), c.text);
    }
}
