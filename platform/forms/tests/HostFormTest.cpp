// The host form as a library control sees it: Extender.Parent, the Controls collection walked
// late-bound, every control's object face with its members in two scale modes, a line that
// draws nothing with BorderStyle 0, and the extender's Align laying the control out.
#include "FormsTesting.h"
#include "ProbeControl.h"
#include "forms/LibraryControl.h"
#include "forms/controls/Intrinsic.h"

#include "com/RuntimeError.h"
#include "com/StdFont.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

// One control of each kind the report library reads, a library control holding a text box, and
// a control array of two labels.
const char* kHostFormDesign = R"({"name": "FrmRelatorio", "caption": "Host", "clientWidth": 7200, "clientHeight": 4320,
  "backColor": 16777215,
  "controls": [
    {"type": "TalvexTest.Probe", "name": "prbBanda", "left": 0, "top": 0, "width": 7200, "height": 1440},
    {"type": "Label", "name": "lblTitulo", "container": "prbBanda", "left": 120, "top": 240, "width": 2835, "height": 300,
     "caption": "Cheques", "alignment": 2, "wordWrap": false, "autoSize": false, "tag": "@Titulo", "foreColor": 255,
     "font": {"name": "Arial", "size": 12, "bold": true, "strikethrough": true}},
    {"type": "Line", "name": "linSeparador", "x1": 0, "y1": 1800, "x2": 5670, "y2": 1800,
     "borderStyle": 2, "borderWidth": 2, "borderColor": 16711680, "drawMode": 13},
    {"type": "Shape", "name": "shpMoldura", "left": 1440, "top": 2160, "width": 1440, "height": 720,
     "shape": 4, "fillColor": 65280, "fillStyle": 0, "borderStyle": 3, "borderWidth": 1, "borderColor": 0},
    {"type": "Image", "name": "imgLogo", "left": 3600, "top": 2160, "width": 960, "height": 480, "stretch": true,
     "visible": false},
    {"type": "PictureBox", "name": "picFundo", "left": 4800, "top": 2160, "width": 960, "height": 480, "tag": "STRETCH"},
    {"type": "TextBox", "name": "txtDentro", "container": "prbBanda", "left": 3000, "top": 240, "width": 1500, "height": 315},
    {"type": "Label", "name": "lblColuna", "index": 0, "left": 120, "top": 3000, "width": 1000, "height": 240, "caption": "A"},
    {"type": "Label", "name": "lblColuna", "index": 1, "left": 1200, "top": 3000, "width": 1000, "height": 240, "caption": "B"}
  ]})";

class HostForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProbeControl::registerClass();
        // ProbeControl::registerClass runs before the form is built, because the design names the
        // TalvexTest.Probe type; a type nobody registered makes Load throw CantCreateObject, as
        // the hosting tests show.
        form_ = std::make_unique<ScriptedForm>(QString::fromUtf8(kHostFormDesign));
        form_->Load();
        // The design gives neither picture control a picture, so both get the same 64 by 32 blue
        // image after Load. KindMembersReadBackAsDesigned later reads it back through the Picture
        // handle, the picture's width and a pixel colour.
        QImage logo(64, 32, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        form_->control<PictureBox>(u"imgLogo").setPicture(logo);
        form_->control<PictureBox>(u"picFundo").setPicture(logo);
        // library_ is the user control inside prbBanda; every face below is reached from its
        // extender's Parent, as a library control would reach it, not through form_.
        library_ = form_->control<LibraryControl>(u"prbBanda").userControl();
    }
    void TearDown() override { form_->Unload(); }

    // What a library control reaches: its extender's Parent.
    com::ObjectRef hostForm() const { return library_->Extender()->get(u"Parent").toObject(); }
    // The collection is fetched again through Parent on each call, so every lookup travels the
    // late-bound path a library control would use.
    com::ObjectRef controls() const { return hostForm()->get(u"Controls").toObject(); }
    com::ObjectRef item(const com::Variant& key) const
    {
        com::Variant arg = key;
        // invoke takes a span of mutable Variants, since a callee may write back by-reference
        // arguments, so the const key is copied into a local first. The key may be a number, which
        // is a design-order position, or a name.
        return controls()->invoke(u"Item", com::PropertyGet, std::span<com::Variant>(&arg, 1)).toObject();
    }
    // Geometry is read as a double because any scale mode other than twips gives fractional
    // values.
    static double number(const com::ObjectRef& o, QStringView member) { return o->get(member).toDouble(); }

    std::unique_ptr<ScriptedForm> form_;
    uc::UserControl* library_ = nullptr;
};

TEST_F(HostForm, ControlsWalkInDesignOrderByIndexByNameAndByEnumeration)
{
    const com::ObjectRef form = hostForm();
    EXPECT_EQ(form->typeInfo().name(), "Form");
    EXPECT_EQ(form->get(u"Name").toString(), "FrmRelatorio");
    // Two walks through Parent must yield the identical object, not a fresh wrapper each time.
    EXPECT_EQ(form, hostForm()) << "one object per form";

    const com::ObjectRef list = controls();
    // The count is 9 because both members of the lblColuna array are counted along with the seven
    // other controls.
    ASSERT_EQ(list->get(u"Count").toLong(), 9);
    const QStringList expected = {"Probe",      "Label",   "Line",  "Shape", "Image",
                                  "PictureBox", "TextBox", "Label", "Label"};
    QStringList typeNames, names;
    for (int i = 0; i < 9; ++i) {
        const com::ObjectRef c = item(i);
        typeNames << c->typeInfo().name();
        names << c->get(u"Name").toString();
    }
    EXPECT_EQ(typeNames, expected);
    EXPECT_EQ(names, (QStringList{"prbBanda", "lblTitulo", "linSeparador", "shpMoldura", "imgLogo", "picFundo",
                                  "txtDentro", "lblColuna", "lblColuna"}));
    // A lookup by name ignores case: "LINSEPARADOR" finds linSeparador, the third control in
    // design order.
    EXPECT_EQ(item(QStringLiteral("LINSEPARADOR")), item(2)) << "by name, without case, the same face";
    EXPECT_EQ(item(0), library_->Extender()) << "a library control's item is its extender";

    const com::Variant all = list->get(u"_NewEnum");
    ASSERT_TRUE(all.isArray());
    EXPECT_EQ(all.toArray().size(), 9u);
    EXPECT_EQ(all.toArray()[3].toObject(), item(3));

    // Valid positions run from 0 to 8, so position 9 throws, and so does a name the design lacks.
    EXPECT_THROW(item(9), com::RuntimeError);
    EXPECT_THROW(item(QStringLiteral("semNome")), com::RuntimeError);
}

TEST_F(HostForm, EveryFaceAnswersNameIndexContainerVisibleAndTag)
{
    EXPECT_EQ(item(7)->get(u"Index").toInteger(), 0);
    EXPECT_EQ(item(8)->get(u"Index").toInteger(), 1);
    // Only the two lblColuna entries carry an index. Reading Index from the single label must
    // throw NotAnArray, and reaching ADD_FAILURE means it returned instead.
    try {
        item(1)->get(u"Index");
        ADD_FAILURE() << "a control outside an array has no Index";
    } catch (const com::RuntimeError& e) {
        EXPECT_EQ(e.number(), com::err::NotAnArray);
    }
    // A control inside the library control has it as its container; one on the form the form.
    EXPECT_EQ(item(1)->get(u"Container").toObject(), item(0));
    // lblTitulo's design names prbBanda as its container, so its Container is that control's face
    // and reports the Probe type. linSeparador names no container and gets the form.
    EXPECT_EQ(item(1)->get(u"Container").toObject()->typeInfo().name(), "Probe");
    EXPECT_EQ(item(2)->get(u"Container").toObject(), hostForm());
    EXPECT_EQ(item(1)->get(u"Tag").toString(), "@Titulo");
    // The upper-casing makes this check hold whatever case the face returns the tag in.
    EXPECT_EQ(item(5)->get(u"Tag").toString().toUpper(), "STRETCH");
    EXPECT_FALSE(item(4)->get(u"Visible").toBool());
    // Writes through the face must land on the underlying control, which is checked here through
    // form_ rather than through the face.
    item(4)->put(u"Visible", true);
    EXPECT_TRUE(form_->control(u"imgLogo").Visible());
    item(1)->put(u"Tag", QStringLiteral("novo"));
    EXPECT_EQ(form_->control(u"lblTitulo").Tag(), "novo");
}

TEST_F(HostForm, KindMembersReadBackAsDesigned)
{
    const com::ObjectRef label = item(1);
    EXPECT_EQ(label->get(u"Caption").toString(), "Cheques");
    EXPECT_EQ(label->get(u"Alignment").toLong(), 2);
    EXPECT_FALSE(label->get(u"WordWrap").toBool());
    EXPECT_FALSE(label->get(u"AutoSize").toBool());
    EXPECT_EQ(label->get(u"ForeColor").toLong(), 255);
    const auto font = com::fontOf(label->get(u"Font"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "Arial");
    EXPECT_DOUBLE_EQ(font->size, 12);
    EXPECT_TRUE(font->bold);
    EXPECT_TRUE(font->strikethrough);

    const com::ObjectRef line = item(2);
    EXPECT_EQ(line->get(u"BorderStyle").toLong(), 2);
    EXPECT_EQ(line->get(u"BorderWidth").toLong(), 2);
    EXPECT_EQ(line->get(u"BorderColor").toLong(), 16711680);
    EXPECT_EQ(line->get(u"DrawMode").toLong(), 13);
    // A missing member yields a false lookup, so this checks that Line exposes no Left at all.
    EXPECT_FALSE(line->typeInfo().find(u"Left")) << "a line is placed by its ends";

    const com::ObjectRef shape = item(3);
    EXPECT_EQ(shape->get(u"Shape").toLong(), 4);
    EXPECT_EQ(shape->get(u"FillColor").toLong(), 65280);
    EXPECT_EQ(shape->get(u"FillStyle").toLong(), 0);
    EXPECT_EQ(shape->get(u"BorderStyle").toLong(), 3);
    // The shape's design sets no drawMode, so the 13 read here is the value the control reports by
    // default.
    EXPECT_EQ(shape->get(u"DrawMode").toLong(), 13);

    const com::ObjectRef image = item(4);
    EXPECT_TRUE(image->get(u"Stretch").toBool());
    const com::ObjectRef picture = image->get(u"Picture").toObject();
    ASSERT_TRUE(picture);
    EXPECT_NE(picture->get(u"Handle").toLong(), 0);
    // Two separate reads of Picture must give the same handle, not a new one per read.
    EXPECT_EQ(picture->get(u"Handle").toLong(), image->get(u"Picture").toObject()->get(u"Handle").toLong())
        << "the same picture keeps its handle";
    // The width is expected in hundredths of a millimetre at 96 pixels per inch. In integer
    // arithmetic 64 * 2540 / 96 = 162560 / 96 = 1693.
    EXPECT_EQ(picture->get(u"Width").toLong(), 64 * 2540 / 96);

    const com::ObjectRef box = item(5);
    EXPECT_NE(box->get(u"Picture").toObject()->get(u"Handle").toLong(), 0);
    // The picture box's Image is read as a persistent picture, and pixel (4, 4) must still be the
    // blue from SetUp.
    const auto persistent = com::pictureOf(box->get(u"Image"));
    ASSERT_TRUE(persistent);
    EXPECT_EQ(persistent->image().pixelColor(4, 4), QColor(Qt::blue));

    // Assigned through the face, kept by the control.
    label->put(u"Caption", QStringLiteral("Recebidos"));
    EXPECT_EQ(form_->control<Label>(u"lblTitulo").Caption(), "Recebidos");
    shape->put(u"FillColor", 255);
    EXPECT_EQ(shape->get(u"FillColor").toLong(), 255);
    com::Variant none{com::ObjectRef(com::StdPicture::fromImage(QImage()))};
    // The empty picture is assigned by reference, using PropertyPutRef as an object assignment
    // requires, and afterwards the control must report handle 0.
    image->invoke(u"Picture", com::PropertyPutRef, std::span<com::Variant>(&none, 1));
    EXPECT_EQ(image->get(u"Picture").toObject()->get(u"Handle").toLong(), 0) << "an empty picture has handle 0";
}

TEST_F(HostForm, GeometryReadsAndWritesInTheFormsScaleMode)
{
    struct Case {
        int scaleMode;
        double unitTwips;
    };
    // Each case pairs a ScaleMode with the twips in one of its units. For mode 6, millimetres, the
    // shape's Left of 1440 twips reads as 1440 / (1440 / 25.4) = 25.4.
    for (const Case& c : {Case{1, 1.0}, Case{6, 1440.0 / 25.4}, Case{3, 15.0}, Case{2, 20.0}}) {
        SCOPED_TRACE(c.scaleMode);
        hostForm()->put(u"ScaleMode", com::Variant::integer(int16_t(c.scaleMode)));
        EXPECT_EQ(hostForm()->get(u"ScaleMode").toInteger(), c.scaleMode);
        EXPECT_NEAR(number(item(3), u"Left"), 1440 / c.unitTwips, 1e-3);
        EXPECT_NEAR(number(item(3), u"Top"), 2160 / c.unitTwips, 1e-3);
        EXPECT_NEAR(number(item(3), u"Width"), 1440 / c.unitTwips, 1e-3);
        EXPECT_NEAR(number(item(3), u"Height"), 720 / c.unitTwips, 1e-3);
        EXPECT_NEAR(number(item(2), u"X2"), 5670 / c.unitTwips, 1e-3);
        EXPECT_NEAR(number(item(2), u"Y1"), 1800 / c.unitTwips, 1e-3);
        // lblTitulo's Top stays 240 twips relative to prbBanda; the conversion does not add the
        // container's offset.
        EXPECT_NEAR(number(item(1), u"Top"), 240 / c.unitTwips, 1e-3) << "inside its container";
        EXPECT_NEAR(number(item(0), u"Width"), 7200 / c.unitTwips, 1e-3) << "the extender converts too";
        // ScaleWidth is the client width of 7200 twips converted into the current unit.
        EXPECT_NEAR(number(hostForm(), u"ScaleWidth"), 7200 / c.unitTwips, 1e-3);
    }
    // Written in millimetres, kept in twips.
    hostForm()->put(u"ScaleMode", com::Variant::integer(6));
    item(3)->put(u"Left", 50.0);
    // Values written are rounded to the nearest twip. 50 mm is 50 * 1440 / 25.4 = 2834.6 twips,
    // which is kept as 2835, and 10 mm is 566.9, kept as 567.
    EXPECT_EQ(form_->control(u"shpMoldura").Left(), 2835);
    item(2)->put(u"Y2", 10.0);
    EXPECT_EQ(form_->control<Line>(u"linSeparador").Y2(), 567);

    // A user scale: the client area is 100 units wide, starting at 10.
    hostForm()->put(u"ScaleWidth", 100.0);
    hostForm()->put(u"ScaleLeft", 10.0);
    // Setting ScaleWidth or ScaleLeft switches the form to the user scale, ScaleMode 0.
    EXPECT_EQ(hostForm()->get(u"ScaleMode").toInteger(), 0);
    // The 7200-twip client area now spans 100 units starting at 10. The first lblColuna's Left of
    // 120 twips therefore reads 10 + 120 * 100 / 7200 = 11.667, and its Width of 1000 twips reads
    // 13.889.
    EXPECT_NEAR(number(item(7), u"Left"), 10 + 120 * 100.0 / 7200, 1e-3);
    EXPECT_NEAR(number(item(7), u"Width"), 1000 * 100.0 / 7200, 1e-3);

    for (int bad : {-1, 8}) {
        // Both -1 and 8 lie outside the accepted modes, so each must throw.
        EXPECT_THROW(hostForm()->put(u"ScaleMode", com::Variant::integer(int16_t(bad))), com::RuntimeError);
    }
}

TEST_F(HostForm, ALineWithBorderStyleZeroDrawsNothing)
{
    // The form is shown first so that render draws a laid-out window.
    showActive(*form_);
    auto lineDrawn = [&] {
        const QImage shot = render(*form_);
        // The scan runs along pixel row 1800 / 15 = 120 and over x from 2 to 375, which stays
        // inside the line's 5670 / 15 = 378 pixels. A pixel counts when its red is low or its blue
        // clearly exceeds its red.
        const int y = 1800 / 15;
        int dark = 0;
        for (int x = 2; x < 5670 / 15 - 2; ++x)
            if (qRed(shot.pixel(x, y)) < 128 || qBlue(shot.pixel(x, y)) > qRed(shot.pixel(x, y)) + 64) ++dark;
        return dark;
    };
    item(2)->put(u"BorderStyle", com::Variant::integer(1));
    // More than 300 of the 374 scanned pixels must be hit for the line to count as drawn across.
    EXPECT_GT(lineDrawn(), 300) << "a solid line across";
    item(2)->put(u"BorderStyle", com::Variant::integer(0));
    EXPECT_EQ(lineDrawn(), 0);
}

TEST_F(HostForm, AlignTopKeepsTheControlAtTheTopAsTheFormResizes)
{
    showActive(*form_);
    const com::ObjectRef band = library_->Extender();
    band->put(u"Top", 600);
    // Top is set to 600 first, so a widget found at y 0 proves that Align overrode Top.
    band->put(u"Align", com::Variant::integer(1));
    EXPECT_EQ(band->get(u"Align").toInteger(), 1);
    QWidget* widget = form_->control(u"prbBanda").widget();
    EXPECT_EQ(widget->y(), 0);
    form_->setWidth(form_->Width() + 1500);
    // The layout follows the resize only after events are processed, so settle must come before
    // the checks.
    settle();
    EXPECT_EQ(widget->y(), 0);
    EXPECT_EQ(widget->width(), form_->clientArea()->width());
    // The extender reports the laid-out position and width, not the 600 written earlier.
    EXPECT_EQ(band->get(u"Top").toDouble(), 0) << "the position read back is the one laid out";
    EXPECT_EQ(band->get(u"Width").toDouble(), form_->ScaleWidth());

    band->put(u"Align", com::Variant::integer(0));
    EXPECT_EQ(band->get(u"Align").toInteger(), 0);
    // Align goes back to 0 without error, while 5 is rejected.
    EXPECT_THROW(band->put(u"Align", com::Variant::integer(5)), com::RuntimeError);
}

TEST_F(HostForm, TopZeroMovesATopAlignedControlAboveTheOthers)
{
    // Two bands stacked at the top: the second given Top 0 takes the first place.
    const char* twoBands = R"({"name": "FrmBandas", "clientWidth": 6000, "clientHeight": 3000, "controls": [
      {"type": "TalvexTest.Probe", "name": "prbA", "align": 1, "height": 600},
      {"type": "TalvexTest.Probe", "name": "prbB", "align": 1, "height": 900}]})";
    ScriptedForm form{QString::fromUtf8(twoBands)};
    form.Load();
    Control& a = form.control(u"prbA");
    Control& b = form.control(u"prbB");
    EXPECT_EQ(a.Top(), 0);
    // Both bands are top-aligned, so they stack in design order: prbB starts just below prbA's 600
    // twips.
    EXPECT_EQ(b.Top(), 600);
    // Top 0 given to a top-aligned band moves it to the head of the stack. prbA then moves down by
    // prbB's 900 twips, which is 900 / 15 = 60 pixels for its widget.
    b.face()->put(u"Top", 0);
    EXPECT_EQ(b.Top(), 0);
    EXPECT_EQ(a.Top(), 900);
    EXPECT_EQ(a.widget()->y(), 60);
    // This form is local rather than the fixture's, so the test unloads it itself.
    form.Unload();
}

}  // namespace
