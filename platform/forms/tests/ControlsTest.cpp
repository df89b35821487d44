// The intrinsic and common controls' members as the program's routines use them.
#include "FormsTesting.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

const char* kControlsFormDesign =
    R"({"name": "FrmControls", "caption": "Controles", "clientWidth": 9000, "clientHeight": 6000,
  "controls": [
    {"type": "ComboBox", "name": "cmbNome", "left": 120, "top": 120, "width": 3000, "height": 315, "tabIndex": 0, "items": ["ALFA", "ALTO"]},
    {"type": "TextBox", "name": "txtValor", "left": 120, "top": 600, "width": 3000, "height": 315, "tabIndex": 1, "maxLength": 5},
    {"type": "TextBox", "name": "txtObs", "multiLine": true, "left": 3300, "top": 600, "width": 3000, "height": 615, "tabIndex": 6, "maxLength": 10},
    {"type": "CheckBox", "name": "chkDescontar", "caption": "descontar", "left": 120, "top": 1000, "width": 2000, "height": 255, "tabIndex": 2},
    {"type": "ListView", "name": "lstCheques", "left": 120, "top": 1400, "width": 6000, "height": 2000, "tabIndex": 3, "checkboxes": true,
     "smallIcons": "ImageList1",
     "columns": [{"text": "", "width": 400}, {"text": "Nome", "width": 2500}, {"text": "Valor R$", "width": 1160, "alignment": 1}]},
    {"type": "ImageList", "name": "ImageList1", "imageWidth": 16, "imageHeight": 16},
    {"type": "DTPicker", "name": "dtpInicio", "left": 120, "top": 3600, "width": 1800, "height": 315, "tabIndex": 4},
    {"type": "MaskedEdit", "name": "txtcep", "mask": "#####-###", "maxLength": 9, "left": 2400, "top": 3600, "width": 1500, "height": 315, "tabIndex": 5},
    {"type": "SSTab", "name": "tabPaginas", "left": 120, "top": 4000, "width": 4000, "height": 1500, "tabs": ["Um", "Dois"], "tabStop": false},
    {"type": "Timer", "name": "tmrEspera", "interval": 10, "enabled": false},
    {"type": "FileListBox", "name": "File1", "pattern": "*.mdb", "left": 4400, "top": 4000, "width": 2000, "height": 1500}
  ]})";

class FormsControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.handle("cmbNome", "Click", [this](std::span<com::Variant>) { ++comboClicks; });
        form.handle("txtValor", "Change", [this](std::span<com::Variant>) { ++changes; });
        form.handle("chkDescontar", "Click", [this](std::span<com::Variant>) { ++checkClicks; });
    }
    void TearDown() override
    {
        form.Unload();
        settle();
    }
    ScriptedForm form{QString::fromUtf8(kControlsFormDesign)};
    int comboClicks = 0, changes = 0, checkClicks = 0;
};

TEST_F(FormsControls, ComboListIndexClickAndFreeTyping)
{
    showActive(form);
    auto& cmb = form.control<ComboBox>(u"cmbNome");
    cmb.setListIndex(1);
    EXPECT_EQ(comboClicks, 1);
    EXPECT_EQ(cmb.Text(), "ALTO");
    EXPECT_EQ(cmb.ListIndex(), 1);

    // Typing free text leaves nothing chosen in the list; the text stays.
    cmb.SetFocus();
    cmb.setSelStart(4);
    typeText("Z");
    EXPECT_EQ(cmb.Text(), "ALTOZ");
    EXPECT_EQ(cmb.ListIndex(), -1);

    // Assigning an item's text chooses it; other text chooses nothing.
    cmb.setText("alfa");
    EXPECT_EQ(cmb.ListIndex(), 0);
    cmb.setText("nada");
    EXPECT_EQ(cmb.ListIndex(), -1);

    // Filling the list the way the program does chooses nothing and keeps each item's data.
    cmb.Clear();
    for (auto [name, code] : {std::pair{"BANCO A", 7}, std::pair{"BANCO B", 9}}) {
        cmb.AddItem(QString::fromLatin1(name));
        cmb.setItemData(cmb.NewIndex(), code);
    }
    EXPECT_EQ(cmb.ListIndex(), -1);
    EXPECT_EQ(cmb.Text(), "");
    EXPECT_EQ(cmb.ItemData(1), 9);
    EXPECT_EQ(comboClicks, 1);
    EXPECT_THROW(cmb.setListIndex(5), com::RuntimeError);
}

TEST_F(FormsControls, ComboTypedItemTextChoosesNothingWhenTheFocusLeaves)
{
    // Typing an item's exact text and leaving the box neither chooses that item nor clicks.
    showActive(form);
    auto& cmb = form.control<ComboBox>(u"cmbNome");
    cmb.SetFocus();
    typeText("ALTO");
    pressKey(Qt::Key_Tab);
    settle();
    EXPECT_EQ(form.ActiveControl(), &form.control(u"txtValor"));
    EXPECT_EQ(cmb.Text(), "ALTO");
    EXPECT_EQ(cmb.ListIndex(), -1);
    EXPECT_EQ(comboClicks, 0);
}

TEST_F(FormsControls, ComboPrefixSearchIgnoresCaseFromAStartIndex)
{
    auto& cmb = form.control<ComboBox>(u"cmbNome");
    EXPECT_EQ(cmb.FindString("alt"), 1);  // ALTO after ALFA
    EXPECT_EQ(cmb.FindString("al"), 0);
    EXPECT_EQ(cmb.FindString("AL", 0), 1);  // the search starts after the index given
    EXPECT_EQ(cmb.FindString("al", 1), 0);  // and wraps round
    EXPECT_EQ(cmb.FindString("x"), -1);
    EXPECT_EQ(cmb.FindStringExact("alto"), 1);
    EXPECT_EQ(cmb.FindString(""), 0);
}

TEST_F(FormsControls, ComboMembersCarryPrefixCompletionAsTheProgramWritesIt)
{
    // The program's completion: search text = text before the caret + the typed character.
    auto& cmb = form.control<ComboBox>(u"cmbNome");
    form.handle("cmbNome", "KeyPress", [&cmb](std::span<com::Variant> args) {
        const QString search = cmb.Text().left(cmb.SelStart()) + QChar(args[0].toInteger());
        const int found = cmb.FindString(search);
        if (found < 0) return;
        cmb.setListIndex(found);
        cmb.setText(cmb.List(found));
        cmb.setSelStart(int(search.size()));
        cmb.setSelLength(int(cmb.Text().size() - search.size()));
        args[0] = com::Variant::integer(0);
    });
    showActive(form);
    cmb.SetFocus();
    typeText("a");
    EXPECT_EQ(cmb.Text(), "ALFA");
    EXPECT_EQ(cmb.SelText(), "LFA");
    typeText("l");
    EXPECT_EQ(cmb.SelText(), "FA");
    typeText("t");
    EXPECT_EQ(cmb.Text(), "ALTO");
    EXPECT_EQ(cmb.SelText(), "O");
    EXPECT_EQ(cmb.ListIndex(), 1);
    typeText("q");
    EXPECT_EQ(cmb.Text(), "ALTq");  // no item goes on: the key replaces the selection as typed
    EXPECT_EQ(cmb.ListIndex(), -1);
}

TEST_F(FormsControls, TextBoxChangeSelectionLengthAndLock)
{
    showActive(form);
    auto& txt = form.control<TextBox>(u"txtValor");
    txt.setText("12");
    EXPECT_EQ(changes, 1);
    txt.SetFocus();
    txt.setSelStart(2);
    typeText("3456");
    EXPECT_EQ(txt.Text(), "12345");  // MaxLength 5
    EXPECT_EQ(changes, 4);
    txt.setSelStart(1);
    txt.setSelLength(2);
    EXPECT_EQ(txt.SelText(), "23");
    txt.setSelText("x");
    EXPECT_EQ(txt.Text(), "1x45");
    txt.setLocked(true);
    typeText("9");
    EXPECT_EQ(txt.Text(), "1x45");
}

TEST_F(FormsControls, MultiLineMaxLengthCountsEachLineBreakAsTwoCharacters)
{
    // The text handed back holds CR LF pairs, so the limit counts them as the column will.
    showActive(form);
    auto& obs = form.control<TextBox>(u"txtObs");
    obs.setText("ab\r\ncd\r\nefgh");
    EXPECT_EQ(obs.Text(), "ab\r\ncd\r\nef");
    obs.setText("abcdefghi\r\nj");
    EXPECT_EQ(obs.Text(), "abcdefghi");  // a break that no longer fits goes whole
    obs.SetFocus();
    obs.setSelStart(9);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(obs.Text(), "abcdefghi");
    typeText("xy");
    EXPECT_EQ(obs.Text(), "abcdefghix");
}

TEST_F(FormsControls, MultiLineSelectionCountsInTheTextItHandsBack)
{
    auto& obs = form.control<TextBox>(u"txtObs");
    obs.setText("ab\r\ncd");
    obs.setSelStart(0);
    obs.setSelLength(int(obs.Text().size()));  // the whole text, as a got-focus handler selects it
    EXPECT_EQ(obs.SelLength(), 6);
    EXPECT_EQ(obs.SelText(), "ab\r\ncd");
    obs.setSelStart(4);
    EXPECT_EQ(obs.SelStart(), 4);
    obs.setSelLength(2);
    EXPECT_EQ(obs.SelText(), "cd");
    obs.setSelText("x\r\ny");
    EXPECT_EQ(obs.Text(), "ab\r\nx\r\ny");
}

TEST_F(FormsControls, CheckBoxValuesAndClick)
{
    showActive(form);
    auto& chk = form.control<CheckBox>(u"chkDescontar");
    chk.setValue(1);
    EXPECT_EQ(checkClicks, 1);
    chk.setValue(2);
    EXPECT_EQ(chk.Value(), 2);
    QTest::mouseClick(chk.widget(), Qt::LeftButton);
    EXPECT_EQ(chk.Value(), 1);  // a click never makes it grey
    QTest::mouseClick(chk.widget(), Qt::LeftButton);
    EXPECT_EQ(chk.Value(), 0);
    EXPECT_EQ(checkClicks, 4);
    EXPECT_THROW(chk.setValue(3), com::RuntimeError);
}

TEST_F(FormsControls, ListViewColumnsItemsChecksClicksAndSorting)
{
    QStringList log;
    form.handle("lstCheques", "ItemClick", [&](std::span<com::Variant> args) {
        log << "click " + dynamic_cast<ListItem*>(args[0].toObject().get())->Text();
    });
    form.handle("lstCheques", "ItemCheck", [&](std::span<com::Variant> args) {
        auto* item = dynamic_cast<ListItem*>(args[0].toObject().get());
        log << QStringLiteral("check %1 %2").arg(item->Text()).arg(item->Checked());
    });
    form.handle("lstCheques", "ColumnClick", [&](std::span<com::Variant> args) {
        log << "column " + dynamic_cast<ColumnHeader*>(args[0].toObject().get())->Text();
    });
    auto& images = form.control<ImageList>(u"ImageList1");
    QImage pic(16, 16, QImage::Format_RGB32);
    pic.fill(Qt::green);
    images.Add("codigo", pic);
    showActive(form);

    auto& lst = form.control<ListView>(u"lstCheques");
    EXPECT_EQ(lst.ColumnCount(), 3);
    QTreeView* tree = lst.tree();
    EXPECT_EQ(lst.tree()->header()->sectionSize(1), 167);  // 2500 twips
    lst.ColumnHeaders(1)->setWidth(250);
    EXPECT_EQ(lst.ColumnHeaders(1)->Width(), 255);  // whole pixels
    for (auto [n, name, valor] : {std::tuple{"12", "Beatriz", "1.234,56"}, std::tuple{"7", "Ana", "10,00"}}) {
        ListItem* item = lst.Add(-1, {}, QString::fromLatin1(n), {}, QStringLiteral("codigo"));
        item->setSubItems(1, QString::fromUtf8(name));
        item->setSubItems(2, QString::fromUtf8(valor));
    }
    EXPECT_EQ(lst.Count(), 2);
    EXPECT_EQ(lst.ListItems(1)->SubItems(2), "1.234,56");
    EXPECT_THROW(lst.ListItems(1)->SubItems(3), com::RuntimeError);
    EXPECT_FALSE(tree->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

    // A click on a row, a tick in a row's box by the user, a click on a header.
    const QRect row = listRowRect(tree, 0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row.center() + QPoint(60, 0));
    // What the view does on a click in the box.
    tree->model()->setData(tree->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    lst.ListItems(1)->setChecked(true);  // the program's own tick raises nothing
    const int x = tree->header()->sectionViewportPosition(1) + 10;
    QTest::mouseClick(tree->header()->viewport(), Qt::LeftButton, {}, QPoint(x, tree->header()->height() / 2));
    EXPECT_EQ(log, (QStringList{"click 12", "check 7 1", "column Nome"}));
    EXPECT_TRUE(lst.ListItems(1)->Checked());

    // Sorting by a column the program chose.
    lst.setSortKey(1);
    lst.setSorted(true);
    EXPECT_EQ(lst.ListItems(1)->Text(), "7");
    EXPECT_EQ(lst.ListItems(1)->SubItems(1), "Ana");
    EXPECT_EQ(lst.ListItems(1)->Index(), 1);
    lst.Clear();
    EXPECT_EQ(lst.Count(), 0);
}

TEST_F(FormsControls, DatePickerTabbedDialogTimerImagesFilesAndMaskedEdit)
{
    showActive(form);
    // Date picker: today at load, a date by code, the keyboard moves it.
    auto& dtp = form.control<DTPicker>(u"dtpInicio");
    EXPECT_EQ(dtp.Value(), com::Date::today());
    dtp.setValue(com::Date::fromYmd(2024, 2, 28));
    dtp.SetFocus();
    pressKey(Qt::Key_Up);
    EXPECT_EQ(dtp.date().year(), 2024);
    EXPECT_NE(dtp.date(), QDate(2024, 2, 28));
    EXPECT_EQ(dtp.property(u"Value").toDate().hasTime(), false);

    // Tabbed dialog: Click with the previous page.
    int previous = -1;
    form.handle("tabPaginas", "Click", [&](std::span<com::Variant> args) { previous = args[0].toInteger(); });
    auto& tab = form.control<SSTab>(u"tabPaginas");
    tab.setTab(1);
    EXPECT_EQ(previous, 0);
    EXPECT_EQ(tab.Tab(), 1);
    EXPECT_THROW(tab.setTab(2), com::RuntimeError);

    // Timer: ticks only while enabled with an interval.
    int ticks = 0;
    form.handle("tmrEspera", "Timer", [&](std::span<com::Variant>) { ++ticks; });
    auto& tmr = form.control<Timer>(u"tmrEspera");
    tmr.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }, 60000));  // a slow run waits longer, never fails
    tmr.setInterval(0);
    const int stopped = ticks;
    QTest::qWait(30);
    EXPECT_EQ(ticks, stopped);

    // Image list: by key and by index; the mask colour becomes transparent.
    auto& images = form.control<ImageList>(u"ImageList1");
    QImage pic(16, 16, QImage::Format_RGB32);
    pic.fill(QColor(192, 192, 192));
    pic.setPixel(0, 0, qRgb(255, 0, 0));
    images.Add("k", pic);
    EXPECT_EQ(images.picture(QStringLiteral("k")).toImage().pixelColor(5, 5).alpha(), 0);
    EXPECT_EQ(images.picture(1).toImage().pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_THROW(images.picture(QStringLiteral("nada")), com::RuntimeError);

    // File list with a pattern.
    QTemporaryDir dir;
    for (const char* name : {"automacao.mdb", "leia.txt", "Outra.MDB"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto& files = form.control<FileListBox>(u"File1");
    files.setPath(dir.path());
    ASSERT_EQ(files.ListCount(), 2);  // names match without regard to case
    EXPECT_EQ(files.List(0), "automacao.mdb");
    EXPECT_EQ(files.List(1), "Outra.MDB");
    files.setPattern("*.txt;*.doc");
    EXPECT_EQ(files.ListCount(), 1);
    EXPECT_THROW(files.setPath(dir.filePath("nada")), com::RuntimeError);

    // Masked edit: empty until something is typed, digits only in "#" places.
    auto& cep = form.control<MaskedEdit>(u"txtcep");
    EXPECT_EQ(cep.Text(), "");
    cep.SetFocus();
    typeText("12a345678");
    EXPECT_EQ(cep.Text(), "12345-678");
    cep.setText("");
    EXPECT_EQ(cep.Text(), "");
    cep.setText("01310-100");
    EXPECT_EQ(cep.Text(), "01310-100");
}

}  // namespace

// A narrow combo box drops its list down wide enough for its longest item.
TEST(FormsComboList, DropsDownAsWideAsItsLongestItem)
{
    ScriptedForm form{QStringLiteral(
        R"({"name": "FrmOrdem", "caption": "Ordem", "clientWidth": 3000, "clientHeight": 2000,
  "controls": [{"type": "ComboBox", "name": "cmbordem", "left": 120, "top": 120, "width": 1155, "height": 315,
                "items": ["Banco", "Número", "Cliente", "Emissão", "Vencimento dos cheques"]}]})")};
    showActive(form);
    auto* combo = qobject_cast<QComboBox*>(form.control(u"cmbordem").widget());
    ASSERT_NE(combo, nullptr);
    const QRect box = combo->rect();
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(box.right() - 5, box.center().y()));
    settle();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible()) << "a click on the arrow drops the list down";
    const int longest = list->fontMetrics().horizontalAdvance(QStringLiteral("Vencimento dos cheques"));
    EXPECT_GT(list->viewport()->width(), longest);
    EXPECT_GE(list->width(), combo->width());
    combo->hidePopup();
    form.Unload();
}

// A list filled as the program fills one: each item's data stays with its text wherever a sorted
// list puts it, and moves with it when items are inserted before it or removed; the fill itself
// chooses nothing and raises no Click, and the clerk's click then chooses a row.
TEST(FormsListBox, EachItemKeepsItsDataWhereverItLands)
{
    ScriptedForm form{QStringLiteral(
        R"({"name": "FrmLista", "caption": "Lista", "clientWidth": 4000, "clientHeight": 3000,
  "controls": [{"type": "ListBox", "name": "lstSorted", "sorted": true, "left": 120, "top": 120, "width": 1800, "height": 2000},
               {"type": "ListBox", "name": "lstPlain", "left": 2040, "top": 120, "width": 1800, "height": 2000}]})")};
    int clicks = 0;
    form.handle("lstSorted", "Click", [&](std::span<com::Variant>) { ++clicks; });
    showActive(form);
    auto& sorted = form.control<ListBox>(u"lstSorted");
    auto& plain = form.control<ListBox>(u"lstPlain");
    struct Added {
        const char* text;
        int32_t data;
        int sortedAt, plainAt;  // NewIndex in each list
    };
    for (const Added& a : {Added{"Paulo", 10, 0, 0}, Added{"ana", 20, 0, 1}, Added{"Maria", 30, 1, 2},
                           Added{"ANA", 40, 1, 3}, Added{"Zé", 50, 4, 4}}) {
        SCOPED_TRACE(a.text);
        for (auto [list, at] : {std::pair{&sorted, a.sortedAt}, std::pair{&plain, a.plainAt}}) {
            list->AddItem(QString::fromUtf8(a.text));
            EXPECT_EQ(list->NewIndex(), at);
            list->setItemData(list->NewIndex(), a.data);
        }
    }
    plain.AddItem(QStringLiteral("primeiro"), 0);  // an item put first moves the others down
    plain.setItemData(plain.NewIndex(), 60);
    plain.RemoveItem(2);  // "ana"
    const auto contents = [](const ListBox& list) {
        std::vector<std::pair<std::string, int32_t>> rows;
        rows.reserve(size_t(list.ListCount()));
        for (int i = 0; i < list.ListCount(); ++i) rows.emplace_back(list.List(i).toStdString(), list.ItemData(i));
        return rows;
    };
    using Rows = std::vector<std::pair<std::string, int32_t>>;
    EXPECT_EQ(contents(sorted), (Rows{{"ana", 20}, {"ANA", 40}, {"Maria", 30}, {"Paulo", 10}, {"Zé", 50}}));
    EXPECT_EQ(contents(plain), (Rows{{"primeiro", 60}, {"Paulo", 10}, {"Maria", 30}, {"ANA", 40}, {"Zé", 50}}));
    EXPECT_EQ(sorted.ListIndex(), -1);
    EXPECT_EQ(clicks, 0);
    EXPECT_THROW(sorted.ItemData(5), com::RuntimeError);

    auto* view = static_cast<QAbstractItemView*>(sorted.widget());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 0)).center());
    settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sorted.ListIndex(), 2);
    EXPECT_EQ(sorted.Text(), "Maria");
    EXPECT_EQ(sorted.ItemData(sorted.ListIndex()), 30);
    sorted.Clear();
    EXPECT_EQ(sorted.ListCount(), 0);
    EXPECT_EQ(sorted.NewIndex(), -1);
    form.Unload();
}
