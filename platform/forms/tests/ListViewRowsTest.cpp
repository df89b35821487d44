// The rows of a list view as a form fills them: thousands added in one handler reach the view in
// one batch once the handler is done and the last of them can be scrolled to and clicked; a
// sorted list is in order however its texts were set; keys stay unique; a removed item knows
// it left its list.
#include "FormsTesting.h"
#include "com/RuntimeError.h"
#include "forms/controls/CommonControls.h"
#include "testsupport/TestHelpers.h"

#include "ChequeListDesign.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

class ListViewFill : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.handle("lstCheques", "ItemClick", [this](std::span<com::Variant> args) {
            clicked << dynamic_cast<ListItem*>(args[0].toObject().get())->Text();
        });
        showActive(form);
    }
    void TearDown() override
    {
        form.Unload();
        settle();
    }
    ListView& list() { return form.control<ListView>(u"lstCheques"); }
    // The item view as it stands, without asking it to catch up first.
    QTreeView* view() { return static_cast<QTreeView*>(list().widget()); }
    QStringList column(int index)
    {
        QStringList out;
        for (int i = 1; i <= list().Count(); ++i)
            out << (index == 0 ? list().ListItems(i)->Text() : list().ListItems(i)->SubItems(index));
        return out;
    }

    ScriptedForm form{QString::fromUtf8(kChequeListDesign)};
    QStringList clicked;
};

TEST_F(ListViewFill, ThousandsOfRowsFilledInOneHandlerShowAndTheLastIsClicked)
{
    constexpr int rows = 20000;
    form.handle("lstCheques", "ColumnClick", [this](std::span<com::Variant>) {
        for (int i = 1; i <= rows; ++i) {
            ListItem* item = list().Add(-1, {}, QString::number(i));
            item->setSubItems(1, QStringLiteral("Cliente %1").arg(i));
            item->setSubItems(2, QStringLiteral("%1,00").arg(i));
        }
    });
    QTreeView* tree = view();
    QTest::mouseClick(tree->header()->viewport(), Qt::LeftButton, {},
                      QPoint(tree->header()->sectionViewportPosition(1) + 10, tree->header()->height() / 2));
    EXPECT_EQ(list().Count(), rows);
    settle();
    EXPECT_EQ(tree->model()->rowCount(), rows);  // the view learnt them once the handler was done

    tree->verticalScrollBar()->setValue(tree->verticalScrollBar()->maximum());
    settle();
    const QRect last = listRowRect(tree, rows - 1);
    ASSERT_TRUE(tree->viewport()->rect().contains(last.center())) << "the last row is not shown at the end";
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(tree->header()->sectionViewportPosition(1) + 10, last.center().y()));
    settle();
    EXPECT_EQ(clicked, QStringList{QString::number(rows)});
    EXPECT_EQ(list().SelectedItem(), list().ListItems(rows));
    EXPECT_EQ(tree->model()->index(rows - 1, 2).data().toString(), QStringLiteral("%1,00").arg(rows));
}

TEST_F(ListViewFill, ASortedListIsInOrderOnceItsTextsAreSetAndRowsInsertedOrRemovedKeepTheirPlaces)
{
    auto& lst = list();
    lst.setSortKey(1);
    lst.setSorted(true);
    // As a form fills it: the sort column's text comes after the row was added.
    for (auto [n, nome] : {std::pair{"3", "Carla"}, std::pair{"1", "ana"}, std::pair{"2", "Bruno"}})
        lst.Add(-1, {}, QString::fromLatin1(n))->setSubItems(1, QString::fromLatin1(nome));
    EXPECT_EQ(column(1), (QStringList{"Bruno", "Carla", "ana"}));  // the view's order: by code point
    EXPECT_EQ(lst.ListItems(3)->Index(), 3);
    lst.setSortOrder(1);
    EXPECT_EQ(column(0), (QStringList{"1", "3", "2"}));

    lst.setSorted(false);
    lst.Add(1, {}, QStringLiteral("0"));
    lst.Add(-1, {}, QStringLiteral("9"));
    EXPECT_EQ(column(0), (QStringList{"0", "1", "3", "2", "9"}));
    lst.Remove(2);
    EXPECT_EQ(column(0), (QStringList{"0", "3", "2", "9"}));
    for (int i = 1; i <= lst.Count(); ++i) EXPECT_EQ(lst.ListItems(i)->Index(), i);
    settle();
    EXPECT_EQ(view()->model()->index(1, 0).data().toString(), "3");
}

TEST_F(ListViewFill, KeysStayUniqueAndARemovedItemKnowsItLeftItsList)
{
    auto& lst = list();
    ListItem* a = lst.Add(-1, QStringLiteral("k1"), QStringLiteral("A"));
    lst.Add(-1, QStringLiteral("k2"), QStringLiteral("B"));
    EXPECT_EQ(test::errorOf([&] { lst.Add(-1, QStringLiteral("k1"), QStringLiteral("C")); }), 35602);
    EXPECT_EQ(lst.ListItems(QStringLiteral("k2"))->Text(), "B");
    const std::shared_ptr<com::Object> held = a->shared_from_this();  // as an event argument holds it
    lst.Remove(1);
    EXPECT_EQ(lst.ListItems(QStringLiteral("k1")), nullptr);
    EXPECT_EQ(a->Text(), "A");
    EXPECT_EQ(test::errorOf([&] { a->Index(); }), com::err::ObjectNotSet);
    EXPECT_EQ(lst.Add(-1, QStringLiteral("k1"), QStringLiteral("A2"))->Index(), 2);
    lst.Clear();
    EXPECT_EQ(lst.ListItems(QStringLiteral("k2")), nullptr);
    EXPECT_EQ(lst.Count(), 0);
    settle();
    EXPECT_EQ(view()->model()->rowCount(), 0);
}

}  // namespace
