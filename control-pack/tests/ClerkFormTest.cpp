// The three controls on a form of the forms runtime, created by prog-id from the form's design
// after the library registered itself: the access key through the form, a click, the focus
// watcher against the real form, a hidden panel, and the image of the form.
#include "FormsTesting.h"
#include "buttons/PictureButton.h"

#include "TestOutput.h"
#include "com/ClassRegistry.h"
#include "forms/LibraryControl.h"
#include "win/Window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "testsupport/TestLibraries.h"

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

void registerLibrary() { test::registerLibrary(PACK_LIBRARY_PATH); }

com::Variant arrowPicture(int direction)
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(0xFF, 0xC0, 0x80));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 128));
    p.setPen(Qt::NoPen);
    QPolygon tri = direction < 2 ? QPolygon({QPoint(11, 3), QPoint(11, 13), QPoint(4, 8)})
                                 : QPolygon({QPoint(5, 3), QPoint(5, 13), QPoint(12, 8)});
    p.drawPolygon(tri);
    if (direction == 0) p.drawRect(3, 3, 2, 10);
    if (direction == 3) p.drawRect(12, 3, 2, 10);
    return com::Variant(com::ObjectRef(com::StdPicture::fromImage(img)));
}

QJsonObject libraryControl(const QString& type, const QString& name, int left, int top, int width, int height,
                           const com::PropertyBag& bag, const QJsonObject& extra = {})
{
    QJsonObject o{{"type", type},   {"name", name},     {"left", left},       {"top", top},
                  {"width", width}, {"height", height}, {"bag", bag.toJson()}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return o;
}

QString design()
{
    QJsonArray controls;
    com::PropertyBag panel;
    panel.write(QStringLiteral("BorderIn"), com::Variant::integer(2));
    controls.append(
        libraryControl("TovanControlsLight.TovanPanel3D", "pnlFundo", 0, 0, 5400, 2400, panel, {{"tabStop", false}}));
    controls.append(QJsonObject{{"type", "Label"},
                                {"name", "lblNome"},
                                {"container", "pnlFundo"},
                                {"caption", "Nome:"},
                                {"left", 240},
                                {"top", 780},
                                {"width", 720},
                                {"height", 255},
                                {"tabIndex", 8}});
    controls.append(QJsonObject{{"type", "TextBox"},
                                {"name", "txtNome"},
                                {"container", "pnlFundo"},
                                {"left", 960},
                                {"top", 720},
                                {"width", 4080},
                                {"height", 315},
                                {"tabIndex", 0},
                                {"text", "Fulano de Tal"}});
    for (int i = 0; i < 4; ++i) {
        com::PropertyBag nav;
        nav.write(QStringLiteral("Caption"), QString());
        nav.write(QStringLiteral("BackColor"), int32_t(0x0080C0FF));
        nav.write(QStringLiteral("Picture"), arrowPicture(i));
        nav.write(QStringLiteral("PictSize"), com::Variant::integer(0));
        nav.write(QStringLiteral("Style"), com::Variant::integer(1));
        nav.write(QStringLiteral("AutoSize"), true);
        controls.append(libraryControl("TovanControlsLight.TovanTBButton", "btnNavegacao", 240 + i * 360, 240, 345, 330,
                                       nav, {{"index", i}, {"container", "pnlFundo"}, {"tabStop", false}}));
    }
    com::PropertyBag salvar;
    salvar.write(QStringLiteral("caption"), QStringLiteral("&Salvar"));
    controls.append(libraryControl("TovanControlsLight.TovanActiveCommand", "cmdSalvar", 2280, 1560, 1350, 420, salvar,
                                   {{"container", "pnlFundo"}, {"tabIndex", 1}}));
    com::PropertyBag sair;
    sair.write(QStringLiteral("caption"), QStringLiteral("Sai&r"));
    sair.write(QStringLiteral("enabled"), false);
    controls.append(libraryControl("TovanControlsLight.TovanActiveCommand", "cmdSair", 3720, 1560, 1350, 420, sair,
                                   {{"container", "pnlFundo"}, {"tabIndex", 2}}));
    const QJsonObject form{{"name", "FrmCadastro"},
                           {"caption", "Cadastro"},
                           {"clientWidth", 5400},
                           {"clientHeight", 2400},
                           {"controls", controls}};
    return QString::fromUtf8(QJsonDocument(form).toJson());
}

pack::PictureButton& button(Form& form, const char16_t* name, int index = -1)
{
    auto* b = dynamic_cast<pack::PictureButton*>(form.control(name, index).object().get());
    if (!b) throw std::runtime_error("not a picture button");
    return *b;
}

}  // namespace

TEST(ClerkForm, AccessKeyClickWatcherAndLooks)
{
    registerLibrary();
    ScriptedForm form{design()};
    QStringList clicks;
    form.handle("cmdSalvar", "Click", [&](std::span<com::Variant>) { clicks << "salvar"; });
    form.handle("cmdSair", "Click", [&](std::span<com::Variant>) { clicks << "sair"; });
    form.handle("btnNavegacao", "Click",
                [&](std::span<com::Variant> a) { clicks << QStringLiteral("nav %1").arg(a[0].toInteger()); });
    showActive(form);

    // The navigation buttons sized themselves to 23 × 22 pixels.
    EXPECT_EQ(form.control(u"btnNavegacao", 2).widget()->size(), QSize(23, 22));

    // Alt+S clicks the enabled button; Alt+R on the disabled one does nothing.
    pressKey(Qt::Key_S, Qt::AltModifier);
    pressKey(Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(clicks, QStringList{"salvar"});

    // A click on a navigation button leaves the focus in the text box.
    QTest::mouseClick(form.control(u"btnNavegacao", 2).widget(), Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    EXPECT_EQ(clicks.last(), "nav 2");
    EXPECT_EQ(form.ActiveControl()->Name(), "txtNome");

    // A click on the command button gives it the focus.
    QTest::mouseClick(form.control(u"cmdSalvar").widget(), Qt::LeftButton, {}, QPoint(20, 10));
    settle();
    EXPECT_EQ(clicks.last(), "salvar");
    pack::PictureButton& salvar = button(form, u"cmdSalvar");
    EXPECT_TRUE(salvar.state().hasFocus);
    EXPECT_EQ(form.ActiveControl()->Name(), "cmdSalvar");
    const QImage focused = render(form);
    talvex::test::saveImage(focused, QStringLiteral("control-pack-clerk-form.png"));

    // Another window takes the activation: the watcher takes the focus look away; back on the
    // form, XFocus on the active control brings it back.
    const win::HWND formWindow = win::handleOf(form.window()->window());
    win::seam::setActiveWindow(formWindow + 1000);
    salvar.watcher().tick();
    EXPECT_FALSE(salvar.state().hasFocus);
    win::seam::setActiveWindow(formWindow);
    salvar.watcher().tick();
    EXPECT_TRUE(salvar.state().hasFocus);
    win::seam::setActiveWindow(std::nullopt);

    // Hiding the panel hides every control it holds.
    form.control<LibraryControl>(u"pnlFundo").extenderObject()->put(u"Visible", false);
    EXPECT_FALSE(form.control(u"cmdSalvar").widget()->isVisible());
    EXPECT_FALSE(form.control(u"txtNome").widget()->isVisible());
    // ... and its access keys press nothing.
    clicks.clear();
    pressKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(clicks.isEmpty()) << clicks.join(u',').toStdString();
    form.Unload();
}

// A clerk clicks the command button as soon as another window closes, before the watcher's next
// tick has seen the form active again: the press gives the button the focus and the click goes
// through. A right or middle press on it moves no focus and clicks nothing.
TEST(ClerkForm, ClickRightAfterAnotherWindowClosedPressesTheButton)
{
    registerLibrary();
    ScriptedForm form{design()};
    QStringList clicks;
    form.handle("cmdSalvar", "Click", [&](std::span<com::Variant>) { clicks << "salvar"; });
    showActive(form);
    QWidget* salvarWidget = form.control(u"cmdSalvar").widget();
    pack::PictureButton& salvar = button(form, u"cmdSalvar");

    // The clerk had clicked the button, which opened a message; the watcher saw it take the
    // activation.
    QTest::mouseClick(salvarWidget, Qt::LeftButton, {}, QPoint(20, 10));
    settle();
    ASSERT_EQ(clicks, QStringList{"salvar"});
    QWidget message;
    message.resize(200, 80);
    activate(&message);
    salvar.watcher().tick();
    ASSERT_FALSE(salvar.state().hasFocus);

    // The message closes; the clerk clicks again before the watcher ticks.
    message.close();
    activate(form.window()->window());
    QTest::mousePress(salvarWidget, Qt::RightButton, {}, QPoint(20, 10));
    QTest::mouseRelease(salvarWidget, Qt::RightButton, {}, QPoint(20, 10));
    settle();
    EXPECT_EQ(clicks.size(), 1) << "a right press clicks nothing";
    QTest::mouseClick(salvarWidget, Qt::LeftButton, {}, QPoint(20, 10));
    settle();
    EXPECT_EQ(clicks, (QStringList{"salvar", "salvar"}));
    EXPECT_TRUE(salvar.state().hasFocus);
    EXPECT_EQ(form.ActiveControl()->Name(), "cmdSalvar");

    // From the text box: a right press on the button leaves the focus where the clerk typed.
    form.control(u"txtNome").SetFocus();
    settle();
    QTest::mousePress(salvarWidget, Qt::MiddleButton, {}, QPoint(20, 10));
    QTest::mouseRelease(salvarWidget, Qt::MiddleButton, {}, QPoint(20, 10));
    settle();
    EXPECT_EQ(form.ActiveControl()->Name(), "txtNome");
    EXPECT_FALSE(salvar.state().hasFocus);
    form.Unload();
}
