// A report field on a program's form as the run reads it: the run reads the field's own members
// through the field's getter, and the extender's (position, visibility, Tag) through the
// extender; every read answers what a late-bound read by name answers, sees a change the host
// made just before it, and fails as that read fails once the form let the field go.
#include "run/BoundControl.h"

#include "FormsTesting.h"
#include "com/RuntimeError.h"
#include "com/StdFont.h"
#include "forms/LibraryControl.h"

#include <gtest/gtest.h>

#include "testsupport/TestLibraries.h"

using namespace talvex;
using folhara::BoundControl;
using folhara::Member;

namespace {

const char* kDesign = R"({"name": "frmCampo", "clientWidth": 6000, "clientHeight": 3000, "controls": [
  {"type": "Folhara.ReportField", "name": "Campo", "left": 600, "top": 120, "width": 1200, "height": 195}]})";

// What a read gives (its type and text), a failure as its error number.
std::string outcome(const std::function<com::Variant()>& read)
{
    QString text;
    try {
        const com::Variant v = read();
        if (v.isObject()) text = QStringLiteral("object %1").arg(quintptr(v.toObject().get()));
        else text = QStringLiteral("%1 %2").arg(int(v.type())).arg(v.isNull() ? QStringLiteral("Null") : v.toString());
    } catch (const com::RuntimeError& e) {
        text = QStringLiteral("error %1").arg(e.number());
    }
    return text.toStdString();
}

// Every member the run reads of a field, with its name.
const std::pair<Member, const char16_t*> kFieldReads[] = {
    {Member::Left, u"Left"},
    {Member::Top, u"Top"},
    {Member::Width, u"Width"},
    {Member::Height, u"Height"},
    {Member::Visible, u"Visible"},
    {Member::Tag, u"Tag"},
    {Member::Font, u"Font"},
    {Member::ForeColor, u"ForeColor"},
    {Member::Alignment, u"Alignment"},
    {Member::WordWrap, u"WordWrap"},
    {Member::Mostrar, u"Mostrar"},
    {Member::Campo, u"Campo"},
    {Member::Formula, u"Formula"},
    {Member::Caption, u"Caption"},
    {Member::MostrarSeRepetir, u"MostrarSeRepetir"},
    {Member::UltimoValor, u"UltimoValor"},
    {Member::Formato, u"Formato"},
};

void expectSameReads(BoundControl& bound, const com::ObjectRef& field, const char* when)
{
    for (const auto& read : kFieldReads) {
        const Member member = read.first;
        const char16_t* name = read.second;
        EXPECT_EQ(outcome([&] { return bound.get(member); }), outcome([&] { return field->get(name); }))
            << QString::fromUtf16(name).toStdString() << ", " << when;
    }
}

}  // namespace

TEST(BoundField, ReadsAnswerAsLateBoundReadsOnAProgramsForm)
{
    talvex::test::registerLibrary(FOLHARA_LIBRARY_PATH);
    auto form = std::make_unique<forms::testing::ScriptedForm>(QString::fromUtf8(kDesign));
    form->Load();
    const com::ObjectRef field = form->control<forms::LibraryControl>(u"Campo").extenderObject();
    BoundControl bound(field);
    expectSameReads(bound, field, "as designed");

    // The host changes every member between two reads (as a FormatarControle handler may).
    const std::pair<const char16_t*, com::Variant> changes[] = {
        {u"Left", com::Variant(300)},
        {u"Top", com::Variant(60)},
        {u"Width", com::Variant(2400)},
        {u"Visible", com::Variant(false)},
        {u"Tag", com::Variant(QStringLiteral("marca"))},
        {u"ForeColor", com::Variant(int32_t(0x0000FF))},
        {u"Alignment", com::Variant::integer(1)},
        {u"WordWrap", com::Variant(true)},
        {u"Mostrar", com::Variant(false)},
        {u"Campo", com::Variant(QStringLiteral("valor"))},
        {u"Formula", com::Variant(true)},
        {u"Caption", com::Variant(QStringLiteral("Valor:"))},
        {u"MostrarSeRepetir", com::Variant(false)},
        {u"UltimoValor", com::Variant(12.5)},
        {u"Formato", com::Variant(QStringLiteral("#,##0.00"))},
    };
    for (const auto& [name, value] : changes) field->put(name, value);
    com::Variant font(com::ObjectRef(com::StdFont::create(QStringLiteral("Arial"), 12, true)));
    field->invoke(u"Font", com::PropertyPutRef, std::span<com::Variant>(&font, 1));
    expectSameReads(bound, field, "after the host changed them");
    EXPECT_EQ(bound.get(Member::Formato).toString(), u"#,##0.00");
    EXPECT_EQ(bound.get(Member::Left).toDouble(), 300);

    form.reset();  // the form lets the field go
    ASSERT_EQ(outcome([&] { return field->get(u"Campo"); }), "error 91");
    expectSameReads(bound, field, "once the field is gone");
}
