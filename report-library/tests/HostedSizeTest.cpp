// The report controls on a program's form, through the registered library: a size a control
// gives itself is the size its form and its extender hold, on a form that is never shown (as a
// report's host form is not), so the run reads the size the control has.
#include "FormsTesting.h"
#include "com/ClassRegistry.h"
#include "com/StdFont.h"
#include "forms/LibraryControl.h"
#include "usercontrol/UserControl.h"

#include <gtest/gtest.h>

#include "testsupport/TestLibraries.h"

using namespace talvex;

namespace {

const char* kDesign = R"({"name": "frmTamanhos", "clientWidth": 6000, "clientHeight": 3000, "controls": [
  {"type": "Folhara.ReportMain", "name": "Relatorio", "left": 0, "top": 0, "width": 480, "height": 480},
  {"type": "Folhara.ReportField", "name": "Campo", "left": 600, "top": 0, "width": 1200, "height": 195}]})";

// One size three ways: the control's own, its extender's and the form's item's, in twips.
struct Sizes {
    int control, extender, item;
};

Sizes heightsOf(forms::Form& form, const char16_t* name)
{
    forms::LibraryControl& hosted = form.control<forms::LibraryControl>(QStringView(name));
    com::Variant arg(QString::fromUtf16(name));
    const com::ObjectRef item = form.formObject()
                                    ->get(u"Controls")
                                    .toObject()
                                    ->invoke(u"Item", com::PropertyGet, std::span<com::Variant>(&arg, 1))
                                    .toObject();
    return {hosted.userControl()->Height(), hosted.extenderObject()->get(u"Height").toLong(),
            item->get(u"Height").toLong()};
}

}  // namespace

TEST(HostedReportControls, ASizeTheControlGivesItselfIsTheOneItsFormHolds)
{
    test::registerLibrary(FOLHARA_LIBRARY_PATH);
    forms::testing::ScriptedForm form{QString::fromUtf8(kDesign)};
    form.Load();
    ASSERT_FALSE(form.existingWindow() && form.existingWindow()->isVisible());
    const com::ObjectRef field = form.control<forms::LibraryControl>(u"Campo").extenderObject();
    form.formObject()->put(u"ScaleMode", com::Variant::integer(1));  // twips (the report control chose millimetres)

    const Sizes oneLine = heightsOf(form, u"Campo");
    EXPECT_EQ(oneLine.extender, oneLine.control);
    EXPECT_EQ(oneLine.item, oneLine.control);

    field->put(u"Linhas", com::Variant::byte(3));
    const Sizes threeLines = heightsOf(form, u"Campo");
    EXPECT_GT(threeLines.control, 2 * oneLine.control) << "three lines tall";
    EXPECT_EQ(threeLines.extender, threeLines.control);
    EXPECT_EQ(threeLines.item, threeLines.control);

    // A bigger font: the height snaps to whole lines of it.
    com::Variant font(com::ObjectRef(com::StdFont::create(QStringLiteral("Arial"), 24, true)));
    field->invoke(u"Font", com::PropertyPutRef, std::span<com::Variant>(&font, 1));
    const Sizes bigger = heightsOf(form, u"Campo");
    EXPECT_NE(bigger.control, threeLines.control);
    EXPECT_EQ(bigger.extender, bigger.control);
    EXPECT_EQ(bigger.item, bigger.control);

    // The report control keeps its icon's size, in whatever unit the form reads it.
    const com::ObjectRef report = form.control<forms::LibraryControl>(u"Relatorio").extenderObject();
    form.formObject()->put(u"ScaleMode", com::Variant::integer(6));  // millimetres
    report->put(u"Width", 35.0);
    EXPECT_NEAR(report->get(u"Width").toDouble(), 480 / 56.6929, 0.001);
    EXPECT_EQ(form.control(u"Relatorio").Width(), 480);
    EXPECT_EQ(form.control<forms::LibraryControl>(u"Relatorio").userControl()->Width(), 480);
    form.Unload();
}
