// Property pages: the selection handed to a page, Changed enabling the host's Apply, and apply
// writing to the first selected control only.
#include "usercontrol/PropertyPageDialog.h"

#include "com/RuntimeError.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvex;

namespace {

// A selected control as a page sees it: a Caption read and written late-bound.
class Captioned : public com::Object {
public:
    explicit Captioned(QString caption) : caption(std::move(caption)) {}
    QString caption;
    const com::TypeInfo& typeInfo() const override
    {
        // One property, DispId 1, that can be read and written; invoke rejects every other DispId.
        static const com::TypeInfo info(
            QStringLiteral("Captioned"), QUuid(),
            {{1, QStringLiteral("Caption"), com::PropertyGet | com::PropertyPut, {}, com::VarType::String}});
        return info;
    }
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override
    {
        if (id != 1) com::raiseNotSupported();
        // For a put, the new value is the last argument; the comma expression stores it and
        // returns an empty Variant.
        if (kind & com::PropertyPut) return caption = args.back().toString(), com::Variant();
        return caption;
    }
};

// A page with one text box for the first selected control's Caption.
class CaptionPage : public uc::PropertyPage {
public:
    // The caption set here becomes the text of the page's tab.
    CaptionPage() { setCaption(QStringLiteral("Geral")); }
    QLineEdit* edit = nullptr;
    // Set while the page fills the edit from the selection; the textEdited handler ignores edits
    // made during it.
    bool loading = false;
    int selections = 0;

    void UserControl_Initialize() override
    {
        edit = new QLineEdit(widget());
        // textEdited comes only from user edits, not from setText, so typing is what marks the
        // page changed.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] {
            if (!loading) setChanged(true);
        });
    }
    // Runs when a selection is handed to the page; only the first selected control's Caption is
    // read.
    void PropertyPage_SelectionChanged() override
    {
        ++selections;
        loading = true;
        edit->setText(SelectedControls().front()->get(u"Caption").toString());
        loading = false;
    }
    // Writes the edit's text back to the first selected control only.
    void PropertyPage_ApplyChanges() override { SelectedControls().front()->put(u"Caption", edit->text()); }
};

TEST(PropertyPages, APageAppliesItsChangeToTheFirstSelectedControl)
{
    const auto first = std::make_shared<Captioned>(QStringLiteral("Um"));
    const auto second = std::make_shared<Captioned>(QStringLiteral("Dois"));
    const auto page = std::make_shared<CaptionPage>();
    // The dialog builds one tab per page and hands the selection to each page, which reads it
    // once.
    uc::PropertyPageDialog dialog({page}, {first, second}, QStringLiteral("Propriedades"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(dialog.tabs()->count(), 1);
    EXPECT_EQ(dialog.tabs()->tabText(0), "Geral");
    EXPECT_EQ(page->selections, 1);
    EXPECT_EQ(page->edit->text(), "Um") << "the page reads the first selected control";
    EXPECT_FALSE(page->Changed());
    EXPECT_FALSE(dialog.applyButton()->isEnabled()) << "nothing to apply yet";

    page->edit->setFocus();
    page->edit->selectAll();
    // Typing raises textEdited, which sets Changed and so enables Apply.
    QTest::keyClicks(page->edit, QStringLiteral("Novo"));
    EXPECT_TRUE(page->Changed());
    EXPECT_TRUE(dialog.applyButton()->isEnabled());

    // Apply writes through the page, then clears Changed and disables Apply again.
    QTest::mouseClick(dialog.applyButton(), Qt::LeftButton);
    EXPECT_EQ(first->caption, "Novo");
    EXPECT_EQ(second->caption, "Dois") << "only the first selected control changes";
    EXPECT_FALSE(page->Changed());
    EXPECT_FALSE(dialog.applyButton()->isEnabled());
    EXPECT_TRUE(dialog.applied());
}

TEST(PropertyPages, OkAppliesAndCancelLeavesTheControlAlone)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancelar");
        const auto control = std::make_shared<Captioned>(QStringLiteral("Um"));
        const auto page = std::make_shared<CaptionPage>();
        uc::PropertyPageDialog dialog({page}, {control}, QStringLiteral("Propriedades"));
        dialog.show();
        // setText alone does not mark the page, so Changed is set by hand.
        page->edit->setText(QStringLiteral("Outro"));
        page->setChanged(true);
        // OK applies the pending change before accepting; reject leaves it unwritten.
        if (ok) QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        else dialog.reject();
        EXPECT_EQ(control->caption, ok ? "Outro" : "Um");
        EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST(PropertyPages, ApplyWhileUnchangedWritesNothing)
{
    const auto control = std::make_shared<Captioned>(QStringLiteral("Um"));
    const auto page = std::make_shared<CaptionPage>();
    uc::PropertyPageDialog dialog({page}, {control}, QStringLiteral("Propriedades"));
    page->edit->setText(QStringLiteral("Ignorado"));  // set by code: the page is not changed
    // applyChanges skips a page whose Changed is false, so nothing is written and applied stays
    // false.
    dialog.applyChanges();
    EXPECT_EQ(control->caption, "Um");
    EXPECT_FALSE(dialog.applied());
}

}  // namespace
