// Every form design of the program, loaded as the program loads it, at 96 dpi and on a screen of
// 120 dpi: each label's, check box's, button's and combo box's text fits its box at the font it
// is shown in. A design added later is checked the same way without naming it here; the lists
// the program's forms fill themselves are checked item by item, each as it shows once chosen.
#include "ChequeFormsFixture.h"

#include "FrmCliFor.h"
#include "FrmFiltroRelat.h"
#include "MDICheques.h"
#include "Tramex.h"

#include "FormsTesting.h"
#include "TestOutput.h"
#include "com/StdFont.h"
#include "forms/Forms.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <cstdlib>

using namespace talvex;
using cheques::testing::ChequeFormsTest;

namespace {

// The text as shown: an access key's "&" is not drawn, "&&" shows one "&".
QString shownText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// What a combo box's text needs in its edit field, for the text it shows and for each item that
// may be chosen; empty when every one fits.
QString comboMisfit(const QString& where, QComboBox* combo)
{
    QStringList texts{combo->currentText()};
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    int field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
    // An editable box writes inside its line edit, which keeps a margin on each side.
    if (QLineEdit* edit = combo->lineEdit()) field = edit->contentsRect().width() - 2 * 2;
    const QFontMetrics fm(combo->font());
    for (const QString& text : texts)
        if (!text.isEmpty() && fm.horizontalAdvance(text) > field)
            return QStringLiteral("%1: \"%2\" needs %3 px, the edit field has %4")
                .arg(where, text)
                .arg(fm.horizontalAdvance(text))
                .arg(field);
    return {};
}

// What a control's text needs and what its box gives, in pixels; empty when it fits.
QString misfit(forms::Control& c)
{
    QWidget* w = c.widget();
    if (!w || !c.Visible()) return {};
    const QString where =
        c.form().Name() + u'.' + c.Name() + (c.isArrayMember() ? QStringLiteral("(%1)").arg(c.Index()) : QString());
    if (auto* combo = dynamic_cast<forms::ComboBox*>(&c)) return comboMisfit(where, combo->comboWidget());
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QString text = shownText(label->text());
        if (text.trimmed().isEmpty() || label->textFormat() == Qt::RichText) return {};
        const QFontMetrics fm(label->font());
        const QRect box = label->contentsRect();
        // Labels wrap at blanks: every word must fit the width, and the lines the height.
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(word) > box.width())
                return QStringLiteral("%1: \"%2\" needs %3 px across, the box has %4")
                    .arg(where, word)
                    .arg(fm.horizontalAdvance(word))
                    .arg(box.width());
        const QRect needed = fm.boundingRect(QRect(0, 0, box.width(), 10000),
                                             (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::AlignLeft, text);
        if (needed.height() > box.height() || needed.width() > box.width())
            return QStringLiteral("%1: \"%2\" (%7 px on one line) needs %3 x %4 px, the box has %5 x %6")
                .arg(where, text)
                .arg(needed.width())
                .arg(needed.height())
                .arg(box.width())
                .arg(box.height())
                .arg(fm.horizontalAdvance(text));
        return {};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        const QString text = shownText(button->text());
        if (text.isEmpty()) return {};
        const QStyle* style = button->style();
        int chrome = 0;
        if (qobject_cast<QCheckBox*>(button))
            chrome = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
                     + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        else if (qobject_cast<QRadioButton*>(button))
            chrome = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
                     + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
        else
            chrome = 2
                     * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) / 2
                        + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
        // The focus frame around the text takes a pixel on each side.
        const int needed = chrome + QFontMetrics(button->font()).horizontalAdvance(text) + 2;
        if (needed > button->width())
            return QStringLiteral("%1: \"%2\" needs %3 px, the box has %4")
                .arg(where, text)
                .arg(needed)
                .arg(button->width());
        return {};
    }
    // A library button: its caption in its own font, inside its 3D border.
    if (com::ObjectRef object = c.object()) {
        if (!c.typeName().endsWith(u"Command", Qt::CaseInsensitive)
            && !c.typeName().endsWith(u"Button", Qt::CaseInsensitive))
            return {};
        const QString text = shownText(object->get(u"Caption").toString());
        auto font = std::dynamic_pointer_cast<com::StdFont>(object->get(u"Font").toObject());
        if (text.isEmpty() || !font) return {};
        // Drawn on the control's surface, at the 96 dpi of its pixels whatever the screen's.
        QImage surface(1, 1, QImage::Format_RGB32);
        surface.setDotsPerMeterX(3780);
        surface.setDotsPerMeterY(3780);
        const int needed = QFontMetrics(font->toQFont(), &surface).horizontalAdvance(text) + 2 * 3;
        if (needed > w->width())
            return QStringLiteral("%1: \"%2\" needs %3 px, the box has %4")
                .arg(where, text)
                .arg(needed)
                .arg(w->width());
    }
    return {};
}

class DesignTextFit : public ChequeFormsTest {};

TEST_F(DesignTextFit, EveryTextFitsItsBoxInEveryFormDesign)
{
    QStringList designs;
    for (QDirIterator it(QStringLiteral(":/forms"), {QStringLiteral("*.json")}); it.hasNext();) designs << it.next();
    designs.sort();
    ASSERT_GE(designs.size(), 6);
    QStringList misfits;
    for (const QString& design : designs) {
        SCOPED_TRACE(design.toStdString());
        forms::testing::ScriptedForm form(design);
        form.Show();
        // Each design as the clerk sees it, for a person to look at.
        talvex::test::saveImage(forms::testing::render(form), "design-" + QFileInfo(design).baseName() + ".png");
        for (forms::Control* c : form.Controls())
            if (const QString m = misfit(*c); !m.isEmpty()) misfits << m;
        form.Unload();
        forms::testing::settle();
    }
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join(u'\n').toStdString();
}

// The same checks on a screen of 120 dpi whose windows Qt does not scale (its rounding leaves
// them at 1, or scaling is off): the texts keep to their boxes there too. Run in this binary
// started anew at that resolution.
TEST(DesignTextFitAt120Dpi, EveryTextStillFits)
{
    const char* const variable = "TALVEX_TEST_FONT_DPI";
    if (std::getenv(variable)) GTEST_SKIP() << "already the run at one resolution";
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), QStringLiteral("120"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DesignTextFit.*")});
    ASSERT_TRUE(run.waitForFinished(600000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
}

// The program's own forms fill some combo boxes with fixed lists when they load (the report
// filter's orders in both reports, the register's "Vender"): each item, once chosen, shows whole.
TEST_F(DesignTextFit, EveryChosenItemOfAProgramsListFitsItsComboBox)
{
    abrir();
    forms::Forms::get<cheques::MDICheques>().Show();  // the filter lives inside the main window
    QStringList misfits;
    const auto checkCombos = [&misfits](forms::Form& form) {
        for (forms::Control* c : form.Controls()) {
            auto* combo = dynamic_cast<forms::ComboBox*>(c);
            if (!combo || !combo->Visible()) continue;
            for (int i = 0; i < combo->ListCount(); ++i) {
                combo->setListIndex(i);
                if (const QString m = misfit(*c); !m.isEmpty()) misfits << m;
            }
        }
    };
    int chosen = 0;
    for (const char* modo : {"relch", "relsf"}) {
        cheques::Modo = QString::fromLatin1(modo);
        auto& filtro = forms::Forms::get<cheques::FrmFiltroRelat>();
        filtro.Show();
        chosen += filtro.control<forms::ComboBox>(u"cmbordem").ListCount();
        checkCombos(filtro);
        talvex::test::saveImage(forms::testing::render(filtro), QStringLiteral("design-fit-filter-%1.png").arg(modo));
        filtro.Unload();
        forms::testing::settle();
    }
    auto& registro = forms::Forms::get<cheques::FrmCliFor>();
    registro.Show();
    chosen += registro.control<forms::ComboBox>(u"cboVender").ListCount();
    checkCombos(registro);
    registro.Unload();
    forms::testing::settle();
    EXPECT_EQ(chosen, 5 + 4 + 2);
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join(u'\n').toStdString();
}

}  // namespace
