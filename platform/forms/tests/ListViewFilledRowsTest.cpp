// Rows a form adds in bulk and fills only when they are needed: the view asks for the rows it
// shows and no others, each row is filled once and keeps what it was given, an edit after the
// row was shown reaches the screen, and sorting by a header, selection, keys, ticks and the
// items handed to handlers see the same texts as rows added one by one.
#include "FormsTesting.h"
#include "com/RuntimeError.h"
#include "forms/controls/CommonControls.h"
#include "testsupport/TestHelpers.h"

#include "ChequeListDesign.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <numeric>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

class FilledRows : public ::testing::Test {
protected:
    void SetUp() override { showActive(form); }
    void TearDown() override
    {
        form.Unload();
        settle();
    }
    ListView& list() { return form.control<ListView>(u"lstCheques"); }
    QTreeView* view() { return static_cast<QTreeView*>(list().widget()); }

    // `count` rows: the entry number, names[row] and the amount; the tag holds the number.
    void addNumbered(int count)
    {
        fills.assign(size_t(count), 0);
        list().addRows(count, [this](int row, ListItem& item) {
            ++fills[size_t(row)];
            item.setText(QString::number(row + 1));
            item.setSubItems(1, names.at(row));
            item.setSubItems(2, QStringLiteral("%1,00").arg(row + 1));
            item.setTag(QString::number(row + 1));
        });
    }
    int totalFills() const { return std::accumulate(fills.begin(), fills.end(), 0); }
    // What the view shows in a cell, once it caught up and painted.
    QString shown(int row, int column)
    {
        settle();
        view()->viewport()->repaint();
        return view()->model()->index(row, column).data().toString();
    }
    void paint()
    {
        settle();
        view()->viewport()->repaint();
    }
    QStringList column(int index)
    {
        QStringList out;
        for (int i = 1; i <= list().Count(); ++i)
            out << (index == 0 ? list().ListItems(i)->Text() : list().ListItems(i)->SubItems(index));
        return out;
    }
    void clickRow(int row)
    {
        const QRect r = listRowRect(view(), row);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                          QPoint(view()->header()->sectionViewportPosition(1) + 10, r.center().y()));
        settle();
    }

    ScriptedForm form{QString::fromUtf8(kChequeListDesign)};
    QStringList names;
    std::vector<int> fills;  // per row, how often its fill ran
};

TEST_F(FilledRows, ABigFillAsksOnlyForTheRowsShownAndKeepsWhatEachWasGiven)
{
    constexpr int rows = 50000;
    for (int i = 1; i <= rows; ++i) names << QStringLiteral("Cliente %1").arg(i);
    addNumbered(rows);
    EXPECT_EQ(list().Count(), rows);
    EXPECT_EQ(totalFills(), 0);

    paint();
    EXPECT_EQ(view()->model()->rowCount(), rows);
    EXPECT_EQ(fills[0], 1);
    const int firstPage = totalFills();
    EXPECT_LT(firstPage, 60) << "the view asked for rows it does not show";
    EXPECT_EQ(view()->model()->index(0, 1).data().toString(), "Cliente 1");

    // Each row is filled once: painting again, reading from code or a change of the data the
    // fill reads does not ask again.
    names[0] = QStringLiteral("Outro");
    paint();
    EXPECT_EQ(shown(0, 1), "Cliente 1");
    EXPECT_EQ(list().ListItems(40000)->SubItems(1), "Cliente 40000");
    EXPECT_EQ(list().ListItems(40000)->Tag(), "40000");
    EXPECT_EQ(list().ListItems(40000)->Text(), "40000");
    EXPECT_EQ(fills[39999], 1);
    EXPECT_EQ(totalFills(), firstPage + 1);

    // The last page, scrolled to, is filled and shown.
    view()->verticalScrollBar()->setValue(view()->verticalScrollBar()->maximum());
    EXPECT_EQ(shown(rows - 1, 2), "50000,00");
    EXPECT_EQ(fills[rows - 1], 1);
    EXPECT_LT(totalFills(), 2 * firstPage + 1);
}

TEST_F(FilledRows, ARowEditedAfterItWasShownShowsItsNewTextAndOneEditedBeforeKeepsTheEdit)
{
    for (int i = 1; i <= 1000; ++i) names << QStringLiteral("Cliente %1").arg(i);
    addNumbered(1000);
    paint();
    ASSERT_EQ(fills[0], 1);

    // Shown, then edited: the view is told and reads the new text, not the one it was filled with.
    QSignalSpy told(view()->model(), &QAbstractItemModel::dataChanged);
    list().ListItems(1)->setSubItems(1, QStringLiteral("Renomeado"));
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.at(0).at(0).value<QModelIndex>(), view()->model()->index(0, 1));
    EXPECT_EQ(shown(0, 1), "Renomeado");
    list().ListItems(2)->setText(QStringLiteral("X2"));
    EXPECT_EQ(shown(1, 0), "X2");
    EXPECT_EQ(fills[0], 1);

    // Never shown, then edited: the fill runs first, so the edit is what stays and the rest of
    // the row is the fill's.
    ASSERT_EQ(fills[799], 0);
    list().ListItems(800)->setSubItems(1, QStringLiteral("Antes"));
    EXPECT_EQ(fills[799], 1);
    view()->scrollTo(view()->model()->index(799, 0));
    EXPECT_EQ(shown(799, 1), "Antes");
    EXPECT_EQ(shown(799, 2), "800,00");
    EXPECT_EQ(fills[799], 1);
}

TEST_F(FilledRows, SortingByAHeaderSelectionAndKeysSeeTheFilledTexts)
{
    // The names run backwards, so a sort by name turns the rows around.
    for (int i = 0; i < 100; ++i) names << QStringLiteral("Nome %1").arg(99 - i, 2, 10, QLatin1Char('0'));
    QStringList clicked;
    form.handle("lstCheques", "ColumnClick", [this](std::span<com::Variant> args) {
        auto* header = dynamic_cast<ColumnHeader*>(args[0].toObject().get());
        list().setSortKey(header->Index() - 1);
        list().setSorted(true);
    });
    form.handle("lstCheques", "ItemClick", [&clicked](std::span<com::Variant> args) {
        clicked << dynamic_cast<ListItem*>(args[0].toObject().get())->Text();
    });
    addNumbered(100);
    paint();

    QTest::mouseClick(view()->header()->viewport(), Qt::LeftButton, {},
                      QPoint(view()->header()->sectionViewportPosition(1) + 10, view()->header()->height() / 2));
    settle();
    EXPECT_EQ(totalFills(), 100);  // a sort needs every row's text
    EXPECT_EQ(list().Count(), 100);
    EXPECT_EQ(column(1).first(), "Nome 00");
    EXPECT_EQ(column(1).last(), "Nome 99");
    EXPECT_EQ(column(0).first(), "100");
    EXPECT_EQ(shown(0, 2), "100,00");

    clickRow(1);
    EXPECT_EQ(clicked, QStringList{"99"});
    EXPECT_EQ(list().SelectedItem()->SubItems(1), "Nome 01");
    pressKey(Qt::Key_Down);
    EXPECT_EQ(list().SelectedItem()->Text(), "98");
    EXPECT_TRUE(list().ListItems(3)->Selected());
    pressKey(Qt::Key_End);
    EXPECT_EQ(list().SelectedItem()->Index(), 100);
    EXPECT_EQ(list().SelectedItem()->SubItems(1), "Nome 99");
    EXPECT_EQ(shown(99, 0), "1");
}

TEST_F(FilledRows, TicksTotalsAndItemsHeldByHandlersCarryTheFilledTexts)
{
    for (int i = 1; i <= 10; ++i) names << QStringLiteral("Cliente %1").arg(i);
    int total = 0;
    form.handle("lstCheques", "ItemCheck", [&total](std::span<com::Variant> args) {
        auto* item = dynamic_cast<ListItem*>(args[0].toObject().get());
        total += (item->Checked() ? 1 : -1) * item->Tag().toInt();
    });
    addNumbered(10);
    paint();
    clickRow(2);
    pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(total, 3 + 4);
    EXPECT_TRUE(list().ListItems(4)->Checked());
}

TEST_F(FilledRows, ItemsThatOutliveTheirRowsKeepTheirTextsAndTheRestMoveUp)
{
    for (int i = 1; i <= 1000; ++i) names << QStringLiteral("Cliente %1").arg(i);
    addNumbered(1000);
    paint();
    // Held as an event argument holds it: the item is made, its fill has not run.
    const std::shared_ptr<com::Object> held = list().ListItems(900)->shared_from_this();
    auto* item = dynamic_cast<ListItem*>(held.get());
    EXPECT_EQ(fills[899], 0);
    list().Remove(900);
    EXPECT_EQ(fills[899], 1);
    EXPECT_EQ(item->Text(), "900");
    EXPECT_EQ(item->Tag(), "900");
    EXPECT_EQ(test::errorOf([&] { item->Index(); }), com::err::ObjectNotSet);
    EXPECT_EQ(list().Count(), 999);
    EXPECT_EQ(list().ListItems(900)->Text(), "901");
    EXPECT_EQ(list().ListItems(900)->Index(), 900);

    const std::shared_ptr<com::Object> kept = list().ListItems(500)->shared_from_this();
    const int before = totalFills();
    list().Clear();
    EXPECT_EQ(totalFills(), before + 1);  // only the held one: the other rows go unfilled
    EXPECT_EQ(dynamic_cast<ListItem*>(kept.get())->Text(), "500");
    EXPECT_EQ(list().Count(), 0);
    paint();
    EXPECT_EQ(view()->model()->rowCount(), 0);
}

TEST_F(FilledRows, AFillThatFailsIsReportedAfterThePaintOrRaisedToTheCodeThatReads)
{
    MessageBoxRecorder boxes;
    list().addRows(1000, [](int row, ListItem& item) {
        item.setText(QString::number(row + 1));
        if (row == 1 || row == 3 || row == 999) com::raise(com::err::TypeMismatch);
        item.setSubItems(1, QStringLiteral("ok"));
    });
    paint();
    settle();
    paint();
    ASSERT_EQ(boxes.count(), 1);  // one report for the two rows of the page that failed
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("Erro 13"))) << boxes.last().prompt.toStdString();
    EXPECT_EQ(shown(1, 0), "2");  // what it set before it failed
    EXPECT_EQ(shown(1, 1), "");
    EXPECT_EQ(shown(2, 1), "ok");
    EXPECT_EQ(boxes.count(), 1);  // not asked again at each paint

    EXPECT_EQ(test::errorOf([&] { list().ListItems(1000)->SubItems(1); }), com::err::TypeMismatch);
    EXPECT_EQ(boxes.count(), 1);
}

}  // namespace
