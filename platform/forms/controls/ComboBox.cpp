// ComboBox: items, list index, text and selection, searching, the late-bound members.
#include "ComboBox.h"

#include "EntrySelection.h"
#include "ListPositions.h"
#include "com/RuntimeError.h"
#include "forms/Form.h"
#include "forms/Geometry.h"
#include "forms/Look.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace talvex::forms {

namespace {
// A drop-down list shows its focus whenever it has it, however it came (the style shows it
// only after a key moved the focus); the editable styles show it through their text box.
class ComboWidget : public QComboBox {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        if (hasFocus()) option.state |= QStyle::State_KeyboardFocusChange;
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }

    // The list drops down at least as wide as its longest item, so no item shows cut short
    // in a narrow box.
    void showPopup() override
    {
        QAbstractItemView* list = view();
        const int itemsWidth = list->sizeHintForColumn(modelColumn()) + 2 * list->frameWidth()
                               + list->verticalScrollBar()->sizeHint().width();
        list->setMinimumWidth(std::max(width(), itemsWidth));
        QComboBox::showPopup();
    }
};
}  // namespace

// The list index is kept here, not in Qt's current index: typing free text leaves the list
// with nothing chosen (-1) while the text stays, as the program's handlers expect.

ComboBox::ComboBox(ControlHost& host, int style)
    : Control(host, QStringLiteral("ComboBox"))
    , combo_(new ComboWidget)
    , style_(style)
{
    setWidget(combo_);
    combo_->setEditable(style != DropDownList);
    combo_->setMaxVisibleItems(8);
    if (QLineEdit* edit = combo_->lineEdit()) {
        combo_->setInsertPolicy(QComboBox::NoInsert);
        combo_->setCompleter(nullptr);  // completion is the program's own business
        entry_ = new EntrySelection(edit, combo_);
        // Qt chooses the item whose text was typed when editing ends and reports it as a
        // choice; here typed text chooses nothing until the user picks from the list.
        QObject::disconnect(edit, &QLineEdit::editingFinished, combo_, nullptr);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] {
            listIndex_ = -1;
            raise(QStringLiteral("Change"));
        });
    }
    QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) {
        listIndex_ = index;
        raise(QStringLiteral("Click"));
    });
}

QWidget* ComboBox::focusWidget() const { return combo_; }

void ComboBox::focusSetByCode(bool held)
{
    if (entry_) entry_->focusSetByCode(held);
}

void ComboBox::showIndex(int index)
{
    const QSignalBlocker block(combo_);
    combo_->setCurrentIndex(index);
    if (index < 0 && combo_->lineEdit()) combo_->lineEdit()->clear();
}

void ComboBox::AddItem(const QString& item, int index)
{
    const int count = combo_->count();
    if (index < -1 || index > count) com::raise(com::err::InvalidCall);
    if (index == -1)
        index = sorted_ ? sortedPosition(item, count, [this](int i) { return combo_->itemText(i); }) : count;
    const QString text = Text();
    const QSignalBlocker block(combo_);
    combo_->insertItem(index, item);  // no item data yet: it reads as 0
    newIndex_ = index;
    if (listIndex_ >= index) ++listIndex_;
    // Qt keeps its current item across an insert, except that it makes the first item of an
    // empty list current; adding an item leaves the choice and the text alone. Checked, not
    // reset, so a long fill does no work per item for it.
    if (combo_->currentIndex() == listIndex_) return;
    combo_->setCurrentIndex(listIndex_);
    if (combo_->lineEdit() && combo_->lineEdit()->text() != text) combo_->lineEdit()->setText(text);
}

void ComboBox::RemoveItem(int index)
{
    checkIndex(index, combo_->count());
    const QString text = Text();
    const QSignalBlocker block(combo_);
    combo_->removeItem(index);
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
    combo_->setCurrentIndex(listIndex_);
    if (combo_->lineEdit()) combo_->lineEdit()->setText(listIndex_ == index ? QString() : text);
}

void ComboBox::Clear()
{
    const QSignalBlocker block(combo_);
    combo_->clear();
    listIndex_ = -1;
    newIndex_ = -1;
    if (combo_->lineEdit()) combo_->lineEdit()->clear();
}

int ComboBox::ListCount() const { return combo_->count(); }

QString ComboBox::List(int index) const
{
    if (index < 0 || index >= combo_->count()) return {};
    return combo_->itemText(index);
}

void ComboBox::setList(int index, const QString& text)
{
    checkIndex(index, combo_->count());
    combo_->setItemText(index, text);
}

int32_t ComboBox::ItemData(int index) const
{
    checkIndex(index, combo_->count());
    return combo_->itemData(index).toInt();
}

void ComboBox::setItemData(int index, int32_t data)
{
    checkIndex(index, combo_->count());
    combo_->setItemData(index, QVariant(data));
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= combo_->count()) com::raise(com::err::InvalidCall);
    listIndex_ = index;
    showIndex(index);
    if (index >= 0) raise(QStringLiteral("Click"));
}

QString ComboBox::Text() const
{
    if (combo_->lineEdit()) return combo_->lineEdit()->text();
    return listIndex_ >= 0 ? combo_->itemText(listIndex_) : QString();
}

void ComboBox::setText(const QString& text)
{
    const int match = FindStringExact(text);
    if (!combo_->lineEdit()) {
        // A drop-down list only shows its items: 383, "'Text' property is read-only".
        if (match < 0 && !text.isEmpty()) com::raise(com::err::ReadOnlyProperty);
        listIndex_ = match;
        showIndex(match);
        return;
    }
    const bool changed = combo_->lineEdit()->text() != text;
    listIndex_ = match;
    {
        const QSignalBlocker block(combo_);
        combo_->setCurrentIndex(match);
    }
    combo_->lineEdit()->setText(text);
    combo_->lineEdit()->setCursorPosition(0);
    if (changed) raise(QStringLiteral("Change"));
}

int ComboBox::SelStart() const
{
    const QLineEdit* e = combo_->lineEdit();
    if (!e) return 0;
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void ComboBox::setSelStart(int start)
{
    if (QLineEdit* e = combo_->lineEdit()) {
        e->deselect();
        e->setCursorPosition(std::clamp(start, 0, int(e->text().size())));
    }
}

int ComboBox::SelLength() const
{
    const QLineEdit* e = combo_->lineEdit();
    return e ? int(e->selectedText().size()) : 0;
}

void ComboBox::setSelLength(int length)
{
    if (QLineEdit* e = combo_->lineEdit()) {
        const int start = SelStart();
        e->setSelection(start, std::clamp(length, 0, int(e->text().size()) - start));
    }
}

QString ComboBox::SelText() const
{
    const QLineEdit* e = combo_->lineEdit();
    return e ? e->selectedText() : QString();
}

void ComboBox::setLocked(bool locked)
{
    locked_ = locked;
    if (combo_->lineEdit()) combo_->lineEdit()->setReadOnly(locked);
}

int ComboBox::FindString(const QString& prefix, int startAfter) const
{
    const int n = combo_->count();
    if (n == 0) return -1;
    const int first = (startAfter < -1 || startAfter >= n) ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (combo_->itemText(i).startsWith(prefix, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

int ComboBox::FindStringExact(const QString& text, int startAfter) const
{
    const int n = combo_->count();
    const int first = (startAfter < -1 || startAfter >= n) ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (QString::compare(combo_->itemText(i), text, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

void ComboBox::setForeColor(uint32_t ole)
{
    QPalette pal = combo_->palette();
    pal.setColor(QPalette::Text, colorFromOle(ole));
    pal.setColor(QPalette::ButtonText, colorFromOle(ole));
    combo_->setPalette(pal);
}

void ComboBox::setBackColor(uint32_t ole)
{
    QPalette pal = combo_->palette();
    pal.setColor(QPalette::Base, colorFromOle(ole));
    combo_->setPalette(pal);
}

void ComboBox::applyDesign(const QJsonObject& d)
{
    applyLook(combo_, d);
    sorted_ = d.value(u"sorted").toBool();
    const QJsonArray items = d.value(u"items").toArray();
    const QJsonArray data = d.value(u"itemData").toArray();
    for (int i = 0; i < items.size(); ++i) {
        AddItem(items[i].toString());
        if (i < data.size()) setItemData(newIndex_, data[i].toInt());
    }
    setLocked(d.value(u"locked").toBool());
    if (combo_->lineEdit()) {
        const QSignalBlocker block(combo_->lineEdit());
        combo_->lineEdit()->setText(d.value(u"text").toString());
    }
}

com::Variant ComboBox::property(QStringView name) const
{
    if (sameName(name, u"Text")) return Text();
    if (sameName(name, u"ListIndex")) return com::Variant::integer(int16_t(listIndex_));
    if (sameName(name, u"ListCount")) return com::Variant::integer(int16_t(ListCount()));
    if (sameName(name, u"NewIndex")) return com::Variant::integer(int16_t(newIndex_));
    if (sameName(name, u"SelStart")) return SelStart();
    if (sameName(name, u"SelLength")) return SelLength();
    return Control::property(name);
}

void ComboBox::setProperty(QStringView name, const com::Variant& v)
{
    if (sameName(name, u"Text")) return setText(v.toString());
    if (sameName(name, u"ListIndex")) return setListIndex(v.toInteger());
    if (sameName(name, u"SelStart")) return setSelStart(v.toLong());
    if (sameName(name, u"SelLength")) return setSelLength(v.toLong());
    Control::setProperty(name, v);
}

}  // namespace talvex::forms
