// The pack's design-time faces: every control names the standard pages its designer shows, each
// page opens in the property page dialog for two selected controls, lists the properties of its
// type, and a change made on it (a colour clicked, a font chosen, a picture file entered) reaches
// both controls when "Aplicar" is clicked. The command button's descriptions read back from its
// type information as a property browser asks for them.
#include "HostedControl.h"

#include "buttons/TovanButtons.h"
#include "copier/TovanCopyFile.h"
#include "edges/TovanLine3D.h"
#include "edges/TovanPanel3D.h"
#include "edges/TovanTBBar.h"
#include "edges/TovanTBSeparator.h"
#include "numberedit/TovanNumberEdit.h"
#include "textedit/TovanTextEdit.h"

#include "com/StdFont.h"
#include "usercontrol/PropertyPageDialog.h"
#include "usercontrol/StandardPages.h"

#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::pack;
using com::Variant;

namespace {

// The three standard pages' ProgIDs as QStrings, the form PropertyPages and Faces use.
const QString kFont = QString::fromUtf16(uc::stdpage::kFontProgId);
const QString kColor = QString::fromUtf16(uc::stdpage::kColorProgId);
const QString kPicture = QString::fromUtf16(uc::stdpage::kPictureProgId);

// What one control names: its pages in order, and the properties each standard page lists.
struct Faces {
    // In the order the control names them, which must also be the dialog's tab order; each
    // property list is in the order its page's combo box shows.
    QStringList pages;
    QStringList colours;
    QStringList fonts;
    QStringList pictures;
};

// Shared by TovanActiveCommand and TovanTBButton, whose colour and picture pages list the same
// properties.
const QStringList kButtonColours{"ForeColor",    "BackColor",     "FocusedFRColor", "FocusedBKColor",
                                 "LightColorIn", "ShadowColorIn", "LightColorOut",  "ShadowColorOut"};
const QStringList kButtonPictures{"Picture", "DisabledPicture", "DownPicture", "FocusedPicture"};

// Returns the items in order, so the comparisons check the order as well as the names.
QStringList listed(const QComboBox* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
    return names;
}

// ASSERT_GE in a void helper only leaves the helper, so a missing name is reported but the calling
// test goes on.
void choose(QComboBox* list, const QString& name)
{
    const int index = list->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    list->setCurrentIndex(index);
}

// A null point means the widget's centre, so a click at exactly (0, 0) cannot be asked for.
void click(QWidget* w, QPoint at = {})
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
}

// Two controls of one class on two stand-in forms, selected together, their pages opened in the
// dialog; each page gets one change and "Aplicar" is clicked.
template <class Control>
void checkFaces(const Faces& want, QSize pixels = QSize(120, 30))
{
    pack::test::HostedControl<Control> one(pixels), two(pixels);
    // The names a control gives are checked first, before the dialog builds any pages from them.
    EXPECT_EQ(one.control->PropertyPages(), want.pages);
    // The extenders of both sites form the selection, so an Apply must reach both controls.
    const std::vector<com::ObjectRef> selected{one.site.extender(), two.site.extender()};
    auto pages = uc::PropertyPageDialog::pagesFor(selected);
    ASSERT_EQ(pages.size(), static_cast<size_t>(want.pages.size()));
    // A control naming no pages, such as TovanPanel3D or TovanLine3D, ends here and no dialog is
    // built.
    if (pages.empty()) return;
    uc::PropertyPageDialog dialog(pages, selected, QStringLiteral("Propriedades"));
    dialog.resize(640, 560);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(dialog.tabs()->count(), want.pages.size());

    // A 20 by 12 PNG for the picture page; both controls must later report this size.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("figura.png"));
    QImage image(20, 12, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(file));

    const auto both = [&](const QString& name) { return std::pair{one.control->get(name), two.control->get(name)}; };
    for (size_t i = 0; i < pages.size(); ++i) {
        dialog.tabs()->setCurrentIndex(static_cast<int>(i));
        if (auto* page = dynamic_cast<uc::StandardColorPage*>(pages[i].get())) {
            SCOPED_TRACE("colour page");
            EXPECT_EQ(listed(page->properties()), want.colours);
            // The last colour property is changed; clicking the item named Lima must store
            // 0x00FF00 in both controls.
            const QString name = want.colours.last();
            choose(page->properties(), name);
            QListWidget* colours = page->colours();
            QListWidgetItem* lime = colours->findItems(QStringLiteral("Lima"), Qt::MatchExactly).value(0);
            ASSERT_NE(lime, nullptr);
            colours->scrollToItem(lime);
            click(colours->viewport(), colours->visualItemRect(lime).center());
            // Choosing a colour is enough to enable Aplicar before it is clicked.
            EXPECT_TRUE(dialog.applyButton()->isEnabled());
            click(dialog.applyButton());
            const auto [a, b] = both(name);
            EXPECT_EQ(a.toLong(), 0x00FF00) << name.toStdString();
            EXPECT_EQ(b.toLong(), 0x00FF00) << name.toStdString();
        } else if (auto* page = dynamic_cast<uc::StandardFontPage*>(pages[i].get())) {
            SCOPED_TRACE("font page");
            EXPECT_EQ(listed(page->properties()), want.fonts);
            choose(page->properties(), QStringLiteral("Font"));
            // The family is kept and only the size changes to 17, so the size check proves the
            // change arrived.
            QFont chosen = page->fontDialog()->currentFont();
            chosen.setPointSize(17);
            page->fontDialog()->setCurrentFont(chosen);
            click(dialog.applyButton());
            const auto [a, b] = both(QStringLiteral("Font"));
            const auto fa = com::fontOf(a), fb = com::fontOf(b);
            ASSERT_TRUE(fa && fb);
            EXPECT_EQ(fa->size, 17);
            EXPECT_EQ(fa->name, page->fontDialog()->currentFont().family());
            EXPECT_TRUE(fa->sameAs(*fb));
            // The two fonts are equal in content but separate objects, so changing one control's
            // font cannot change the other's.
            EXPECT_NE(fa.get(), fb.get());  // each control its own font
        } else if (auto* page = dynamic_cast<uc::StandardPicturePage*>(pages[i].get())) {
            SCOPED_TRACE("picture page");
            EXPECT_EQ(listed(page->properties()), want.pictures);
            // The second picture property is chosen, so the change lands on a property other than
            // the first one listed.
            const QString name = want.pictures.at(1);
            choose(page->properties(), name);
            page->fileName()->setFocus();
            QTest::keyClicks(page->fileName(), file);
            QTest::keyClick(page->fileName(), Qt::Key_Return);
            click(dialog.applyButton());
            const auto [a, b] = both(name);
            for (const Variant& v : {a, b}) {
                const auto picture = com::pictureOf(v);
                ASSERT_TRUE(picture) << name.toStdString();
                EXPECT_EQ(picture->image().size(), QSize(20, 12));
            }
        } else {
            ADD_FAILURE() << "a page of no standard kind";
        }
        // After each Apply the button is disabled again: nothing is left pending on any page.
        EXPECT_FALSE(dialog.applyButton()->isEnabled());
    }
}

}  // namespace

// The empty Faces for TovanPanel3D and TovanLine3D mean they name no pages.
TEST(DesignPages, EveryControlOpensItsPagesAndTheyChangeEverySelectedControl)
{
    checkFaces<TovanActiveCommand>({{kFont, kColor, kPicture}, kButtonColours, {"Font"}, kButtonPictures});
    checkFaces<TovanTBButton>({{kColor, kPicture}, kButtonColours, {}, kButtonPictures});
    // The bar and separator are hosted at their own sizes rather than the 120 by 30 default.
    checkFaces<TovanTBBar>({{kColor}, {"Light3DColor", "Shadow3DColor", "BackColor"}, {}, {}}, QSize(200, 28));
    checkFaces<TovanTBSeparator>({{kColor}, {"Light3DColor", "Shadow3DColor", "BackColor"}, {}, {}}, QSize(8, 28));
    checkFaces<TovanCopyFile>({{kColor}, {"ForeColor"}, {}, {}});
    checkFaces<TovanNumberEdit>(
        {{kFont, kColor}, {"ShadowColor", "BackColor", "ForeColor", "NegativeColor"}, {"Font"}, {}});
    checkFaces<TovanTextEdit>(
        {{kFont, kColor}, {"ShadowColor", "BackColor", "ForeColor", "SelectColor"}, {"Font"}, {}});
    checkFaces<TovanPanel3D>({});
    checkFaces<TovanLine3D>({});
}

TEST(DesignPages, AnUnreadablePictureFileChangesNothing)
{
    pack::test::HostedControl<TovanActiveCommand> one(QSize(120, 30));
    const std::vector<com::ObjectRef> selected{one.site.extender()};
    auto pages = uc::PropertyPageDialog::pagesFor(selected);
    uc::PropertyPageDialog dialog(pages, selected, QStringLiteral("Propriedades"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Index 2 is the picture page, third in the order TovanActiveCommand gives: font, colour,
    // picture.
    dialog.tabs()->setCurrentIndex(2);
    auto* page = dynamic_cast<uc::StandardPicturePage*>(pages.at(2).get());
    ASSERT_NE(page, nullptr);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("nada.png"));
    QFile bad(file);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    QTest::keyClicks(page->fileName(), file);
    QTest::keyClick(page->fileName(), Qt::Key_Return);
    // A file that does not load as a picture leaves the page unchanged, with nothing to apply,
    // while its status text names the file.
    EXPECT_FALSE(page->Changed());
    EXPECT_TRUE(page->status()->text().contains(QStringLiteral("nada.png")));
}

TEST(DesignPages, TheCommandButtonDescribesItsPropertiesToABrowser)
{
    // Asked through the type information a host reads, by the property's name.
    const com::TypeInfo& info = TovanActiveCommand().typeInfo();
    // Descriptions are compared exactly, text and spacing as stored; hwnd and XFocus have empty
    // ones.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Caption", u"Text displayed in the control. (Texto exibido no controle)"},
        {u"Enabled", u"Enabled ou disabled the control focus. (Habilita ou desabilita o controle)"},
        {u"Font", u"Font object. (Fonte de caracteres)"},
        {u"ForeColor", u"Foreground color. (Cor do primeiro plano - Texto)"},
        {u"BackColor", u"Background color. (Cor do segundo plano - Fundo)"},
        {u"FocusedFRColor", u"Focused foreground color. (Cor do primeiro plano ao ser focado)"},
        {u"FocusedBKColor", u"Focused background color. (Cor do segundo plano ao ser focado)"},
        {u"LightColorIn", u"Light color in 3D effect. (Cor da luz no efeito 3D)"},
        {u"LightColorOut", u"Light color in 3D effect. (Cor da luz no efeito 3D)"},
        {u"ShadowColorIn", u"Shadow color in 3D effect. (Cor da sombra no efeito 3D)"},
        {u"ShadowColorOut", u"Shadow color in 3D effect. (Cor da sombra no efeito 3D)"},
        {u"Picture", u"Default picture. (Figura padrão)"},
        {u"DisabledPicture", u"Disabled picture. (Figura que será exibida quando o controle estiver desabilitado)"},
        {u"DownPicture", u"Down picture (Figura que será exibida quando o controle estiver pressionado)"},
        {u"FocusedPicture", u"Focused picture. (Figura que será exibida ao ser focado)"},
        {u"PictSize", u"Picture size. (Tamanho da figura)"},
        {u"PictPosition", u"Picture position. (Posição da figura)"},
        {u"Margin", u"Initial margin to draw picture or caption. (Margem inicial para desenhar a figura ou texto)"},
        {u"Distance", u"Distance between picture and caption. (Distância entre a figura e o texto)"},
        {u"FocusedBold", u"Focused font bold effect. (Deixa a fonte negritada ao ser focado)"},
        {u"FocusedUnderline", u"Focused font underline effect. (Deixa a fonte sublinhada ao ser focado)"},
        {u"ActiveBorder", u"Determines wich control is mouse sensible. (Determina se o controle é sensível ao mouse)"},
        {u"Style", u"Button style. (Estilo do botão)"},
        {u"hwnd", u""},
        {u"XFocus", u""},
    };
    for (const auto& [name, text] : cases) {
        // Looked up by name; ASSERT_NE ends the test at the first member not found.
        const com::MemberInfo* m = info.find(QStringView(name));
        ASSERT_NE(m, nullptr) << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(m->description, QString::fromUtf16(text)) << QString::fromUtf16(name).toStdString();
    }
    // Every event of the command button has an empty description.
    for (const com::MemberInfo& e : commandButtonIdentity().classInfo.events->members())
        EXPECT_EQ(e.description, QString()) << e.name.toStdString();
}
