// Combo box, list box, the drive / folder / file lists and the masked edit box.
#include "Intrinsic.h"

#include "Form.h"
#include "Geometry.h"
#include "com/RuntimeError.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>

namespace talvex::forms {

namespace {
// Compares names ignoring case, so property lookups accept "text" or "TEXT" for "Text".
bool is(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Raises InvalidCall unless 0 <= index < count, so on an empty list every index fails.
void checkIndex(int index, int count)
{
    if (index < 0 || index >= count) com::raise(com::err::InvalidCall);
}

// Where a new item goes in a sorted list: after every item that is not greater, ignoring case.
template <class TextAt>
int sortedPosition(const QString& item, int count, TextAt textAt)
{
    // Linear scan that steps past each item comparing <= the new one, so an equal item goes after
    // its equals. For example, with "apple", "Banana", "cherry" and a new "banana", it passes
    // "apple" and "Banana" (equal ignoring case) and stops at "cherry", giving 2.
    int pos = 0;
    while (pos < count && QString::compare(textAt(pos), item, Qt::CaseInsensitive) <= 0) ++pos;
    return pos;
}
}  // namespace

// ---------------------------------------------------------------- ComboBox
//
// The list index is kept here, not in Qt's current index: typing free text leaves the list
// with nothing chosen (-1) while the text stays, as the program's handlers expect.

ComboBox::ComboBox(Form& form, int style)
    : Control(form, QStringLiteral("ComboBox"))
    , combo_(new QComboBox)
    , style_(style)
{
    setWidget(combo_);
    // The DropDownList style gets a combo with no line edit; the rest of the class tells the
    // styles apart by whether lineEdit() is null.
    combo_->setEditable(style != DropDownList);
    combo_->setMaxVisibleItems(8);
    if (QLineEdit* edit = combo_->lineEdit()) {
        combo_->setInsertPolicy(QComboBox::NoInsert);
        combo_->setCompleter(nullptr);  // completion is the program's own business
        // Qt chooses the item whose text was typed when editing ends and reports it as a
        // choice; here typed text chooses nothing until the user picks from the list.
        QObject::disconnect(edit, &QLineEdit::editingFinished, combo_, nullptr);
        // textEdited is emitted only for the user's typing, not for setText, so the program's own
        // text writes keep listIndex_.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] {
            listIndex_ = -1;
            raise(QStringLiteral("Change"));
        });
    }
    // activated is emitted for a user's pick, which is the only place here that both sets
    // listIndex_ and raises Click.
    QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) {
        listIndex_ = index;
        raise(QStringLiteral("Click"));
    });
}

QWidget* ComboBox::focusWidget() const { return combo_; }

void ComboBox::showIndex(int index)
{
    // Signals are blocked so showing a choice from code emits nothing that the handlers above
    // could turn into events.
    const QSignalBlocker block(combo_);
    combo_->setCurrentIndex(index);
    if (index < 0 && combo_->lineEdit()) combo_->lineEdit()->clear();
}

void ComboBox::AddItem(const QString& item, int index)
{
    const int count = combo_->count();
    if (index < -1 || index > count) com::raise(com::err::InvalidCall);
    // An index of -1 means the end, or the sorted position when sorted_ is set. Explicit indices
    // run from 0 to count, where count appends.
    if (index == -1)
        index = sorted_ ? sortedPosition(item, count, [this](int i) { return combo_->itemText(i); }) : count;
    // The text is saved before inserting because changing the current index can replace the edit
    // text; it is put back below.
    const QString text = Text();
    const QSignalBlocker block(combo_);
    combo_->insertItem(index, item, QVariant(int32_t(0)));
    // newIndex_ records where the item actually went, which may differ from the requested index in
    // a sorted list.
    newIndex_ = index;
    // Keeps the choice on the same item. For example, with item 2 chosen and an insert at 1,
    // listIndex_ becomes 3.
    if (listIndex_ >= index) ++listIndex_;
    // Qt makes the first item of an empty list current; adding an item leaves the choice alone.
    combo_->setCurrentIndex(listIndex_);
    if (combo_->lineEdit() && combo_->lineEdit()->text() != text) combo_->lineEdit()->setText(text);
}

void ComboBox::RemoveItem(int index)
{
    checkIndex(index, combo_->count());
    const QString text = Text();
    const QSignalBlocker block(combo_);
    combo_->removeItem(index);
    // Removing the chosen item leaves nothing chosen. Removing an earlier item shifts the choice
    // down, so with 3 chosen, removing 1 gives 2.
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
    combo_->setCurrentIndex(listIndex_);
    if (combo_->lineEdit()) combo_->lineEdit()->setText(listIndex_ == index ? QString() : text);
}

void ComboBox::Clear()
{
    // Signals are blocked, so clearing raises neither Click nor Change. Both indices reset to -1.
    const QSignalBlocker block(combo_);
    combo_->clear();
    listIndex_ = -1;
    newIndex_ = -1;
    if (combo_->lineEdit()) combo_->lineEdit()->clear();
}

int ComboBox::ListCount() const { return combo_->count(); }

QString ComboBox::List(int index) const
{
    // Out of range gives an empty string here, while setList, ItemData and setItemData raise
    // InvalidCall.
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
    // Reads the item's data role, which AddItem starts at 0, so an item never set reads 0.
    return combo_->itemData(index).toInt();
}

void ComboBox::setItemData(int index, int32_t data)
{
    checkIndex(index, combo_->count());
    combo_->setItemData(index, QVariant(data));
}

void ComboBox::setListIndex(int index)
{
    // -1 is allowed and chooses nothing. Click is raised for a real index even when it was already
    // chosen.
    if (index < -1 || index >= combo_->count()) com::raise(com::err::InvalidCall);
    listIndex_ = index;
    showIndex(index);
    if (index >= 0) raise(QStringLiteral("Click"));
}

QString ComboBox::Text() const
{
    // Editable styles return whatever is in the edit box; a drop-down list returns the chosen
    // item's text, or empty when nothing is chosen.
    if (combo_->lineEdit()) return combo_->lineEdit()->text();
    return listIndex_ >= 0 ? combo_->itemText(listIndex_) : QString();
}

void ComboBox::setText(const QString& text)
{
    // Chooses the item equal to the text ignoring case, or nothing (-1) when none matches.
    const int match = FindStringExact(text);
    if (!combo_->lineEdit()) {
        // A drop-down list only shows its items: 383, "'Text' property is read-only".
        if (match < 0 && !text.isEmpty()) com::raise(383);
        listIndex_ = match;
        showIndex(match);
        return;
    }
    // Compared before writing, so Change is raised only when the visible text actually differs.
    const bool changed = combo_->lineEdit()->text() != text;
    listIndex_ = match;
    {
        const QSignalBlocker block(combo_);
        // The match is chosen with signals blocked; the text written next is the caller's, keeping
        // its case even if the item's differs.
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
    // With a selection, returns its start; otherwise returns the cursor. A drop-down list always
    // reads 0.
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void ComboBox::setSelStart(int start)
{
    if (QLineEdit* e = combo_->lineEdit()) {
        e->deselect();
        // Drops any selection and clamps the cursor to 0..length; with "abc", a start of 10 puts
        // the cursor at 3.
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
        // The length is clamped so the selection stops at the end of the text: with "abcdef",
        // SelStart 4 and a length of 10, it selects 2 characters.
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
    // The flag is stored for every style, but only an editable box gets a read-only edit.
    locked_ = locked;
    if (combo_->lineEdit()) combo_->lineEdit()->setReadOnly(locked);
}

int ComboBox::FindString(const QString& prefix, int startAfter) const
{
    const int n = combo_->count();
    if (n == 0) return -1;
    // The search starts after startAfter and wraps around. A startAfter below -1 or at or past n
    // starts at 0. With n 5 and startAfter 3, it checks 4, 0, 1, 2, 3. An empty prefix matches the
    // first item checked.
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
    // Same wrap-around order as FindString, but the whole text must be equal ignoring case. An
    // empty list skips the loop and gives -1.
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
    // ButtonText is set too, because a drop-down list draws its text with that role.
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
    // sorted is read before the items, so design items are placed in sorted order as they are
    // added.
    sorted_ = d.value(u"sorted").toBool();
    const QJsonArray items = d.value(u"items").toArray();
    const QJsonArray data = d.value(u"itemData").toArray();
    for (int i = 0; i < items.size(); ++i) {
        AddItem(items[i].toString());
        // Data pairs with the design item by position, but is stored at newIndex_ because sorting
        // may have put the item elsewhere.
        if (i < data.size()) setItemData(newIndex_, data[i].toInt());
    }
    setLocked(d.value(u"locked").toBool());
    if (combo_->lineEdit()) {
        // The design text goes only to editable styles, with the edit's signals blocked so loading
        // raises no Change.
        const QSignalBlocker block(combo_->lineEdit());
        combo_->lineEdit()->setText(d.value(u"text").toString());
    }
}

com::Variant ComboBox::property(QStringView name) const
{
    if (is(name, u"Text")) return Text();
    // Indices and counts are returned as 16-bit integers. Names not handled here go to Control.
    if (is(name, u"ListIndex")) return com::Variant::integer(int16_t(listIndex_));
    if (is(name, u"ListCount")) return com::Variant::integer(int16_t(ListCount()));
    if (is(name, u"NewIndex")) return com::Variant::integer(int16_t(newIndex_));
    if (is(name, u"SelStart")) return SelStart();
    if (is(name, u"SelLength")) return SelLength();
    return Control::property(name);
}

void ComboBox::setProperty(QStringView name, const com::Variant& v)
{
    // ListCount and NewIndex are not handled here and so pass to Control::setProperty.
    if (is(name, u"Text")) return setText(v.toString());
    if (is(name, u"ListIndex")) return setListIndex(v.toInteger());
    if (is(name, u"SelStart")) return setSelStart(v.toLong());
    if (is(name, u"SelLength")) return setSelLength(v.toLong());
    Control::setProperty(name, v);
}

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(Form& form) : Control(form, QStringLiteral("ListBox")), list_(new QListWidget)
{
    setWidget(list_);
    // One row at a time; the current row is the list index.
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // currentRowChanged is also emitted for rows set from code, so setListIndex gets its Click
    // here. AddItem, RemoveItem and Clear block signals, so row shifts they cause raise nothing.
    QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int row) {
        if (row >= 0) raise(QStringLiteral("Click"));
    });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, list_, [this] { raise(QStringLiteral("DblClick")); });
}

void ListBox::AddItem(const QString& item, int index)
{
    const int count = list_->count();
    if (index < -1 || index > count) com::raise(com::err::InvalidCall);
    if (index == -1)
        index = sorted_ ? sortedPosition(item, count, [this](int i) { return list_->item(i)->text(); }) : count;
    const QSignalBlocker block(list_);
    auto* it = new QListWidgetItem(item);
    it->setData(Qt::UserRole, int32_t(0));
    list_->insertItem(index, it);
    newIndex_ = index;
}

void ListBox::RemoveItem(int index)
{
    checkIndex(index, list_->count());
    const QSignalBlocker block(list_);
    // takeItem hands the item back to the caller, so it is deleted here.
    delete list_->takeItem(index);
}

void ListBox::Clear()
{
    const QSignalBlocker block(list_);
    list_->clear();
    newIndex_ = -1;
}

int ListBox::ListCount() const { return list_->count(); }
QString ListBox::List(int index) const
{
    return index >= 0 && index < list_->count() ? list_->item(index)->text() : QString();
}

int32_t ListBox::ItemData(int index) const
{
    checkIndex(index, list_->count());
    return list_->item(index)->data(Qt::UserRole).toInt();
}

void ListBox::setItemData(int index, int32_t data)
{
    checkIndex(index, list_->count());
    list_->item(index)->setData(Qt::UserRole, data);
}

int ListBox::ListIndex() const { return list_->currentRow(); }

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= list_->count()) com::raise(com::err::InvalidCall);
    // Setting the current row to itself emits no Qt signal, so Click is raised directly to match a
    // real change.
    if (index == list_->currentRow()) {
        if (index >= 0) raise(QStringLiteral("Click"));
        return;
    }
    list_->setCurrentRow(index);
    // -1 also clears the selection so no row stays highlighted.
    if (index < 0) list_->clearSelection();
}

// List returns empty for -1, so with no row chosen the text is empty.
QString ListBox::Text() const { return List(ListIndex()); }

void ListBox::applyDesign(const QJsonObject& d)
{
    applyLook(list_, d);
    sorted_ = d.value(u"sorted").toBool();
    for (const auto& v : d.value(u"items").toArray()) AddItem(v.toString());
}

// ---------------------------------------------------------------- DriveListBox

DriveListBox::DriveListBox(Form& form) : Control(form, QStringLiteral("DriveListBox")), combo_(new QComboBox)
{
    setWidget(combo_);
    // The drives are listed once, at construction, in native separators.
    for (const QFileInfo& drive : QDir::drives()) combo_->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()));
    QObject::connect(combo_, &QComboBox::activated, combo_, [this] { raise(QStringLiteral("Change")); });
}

QString DriveListBox::Drive() const { return combo_->currentText(); }

void DriveListBox::setDrive(const QString& drive)
{
    for (int i = 0; i < combo_->count(); ++i) {
        // Matches in either direction, ignoring case: "c:" matches an item "C:\" because the item
        // starts with it, and "C:\Temp" matches because it starts with the item. An empty string
        // matches the first item.
        if (drive.startsWith(combo_->itemText(i), Qt::CaseInsensitive)
            || combo_->itemText(i).startsWith(drive, Qt::CaseInsensitive)) {
            if (combo_->currentIndex() != i) {
                combo_->setCurrentIndex(i);
            }
            // Change is raised even when the drive was already current.
            raise(QStringLiteral("Change"));
            return;
        }
    }
    com::raise(68);  // Device unavailable
}

// ---------------------------------------------------------------- DirListBox

DirListBox::DirListBox(Form& form) : Control(form, QStringLiteral("DirListBox")), list_(new QListWidget)
{
    setWidget(list_);
    // Starts at the process's current directory.
    path_ = QDir::currentPath();
    fill();
    QObject::connect(list_, &QListWidget::itemDoubleClicked, list_,
                     [this](QListWidgetItem* item) { setPath(entries_.value(list_->row(item))); });
    QObject::connect(list_, &QListWidget::itemClicked, list_, [this] { raise(QStringLiteral("Click")); });
}

void DirListBox::fill()
{
    const QSignalBlocker block(list_);
    list_->clear();
    entries_.clear();
    // The open folders from the root down, then the sub-folders of the last one, indented.
    QStringList chain;
    // Climbs with cdUp until the root, prepending each folder, so chain runs from the root down to
    // path_.
    for (QDir d(path_);;) {
        chain.prepend(d.absolutePath());
        if (!d.cdUp()) break;
    }
    int depth = 0;
    for (const QString& p : chain) {
        // The root has an empty dirName, so its full path is shown instead.
        const QString name = QDir(p).dirName().isEmpty() ? p : QDir(p).dirName();
        // Each level is indented two spaces. For /a/b the rows are "/", "  a", "    b", and its
        // sub-folders get six spaces.
        list_->addItem(QString(depth * 2, u' ') + name);
        entries_ << p;
        ++depth;
    }
    // The open folder, the last in the chain, becomes the current row.
    list_->setCurrentRow(int(chain.size()) - 1);
    const QStringList subs = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& s : subs) {
        list_->addItem(QString(depth * 2, u' ') + s);
        entries_ << QDir(path_).absoluteFilePath(s);
    }
}

void DirListBox::setPath(const QString& path)
{
    const QFileInfo info(path);
    // The path must be an existing folder, or PathNotFound is raised. A relative path is resolved
    // against the current directory.
    if (!info.isDir()) com::raise(com::err::PathNotFound);
    const QString abs = info.absoluteFilePath();
    // The same folder again changes nothing and raises no Change.
    if (abs == path_) return;
    path_ = abs;
    fill();
    raise(QStringLiteral("Change"));
}

int DirListBox::ListCount() const { return int(entries_.size()); }
// Gives the full path, not the indented text shown. An out-of-range index gives an empty string.
QString DirListBox::List(int index) const { return entries_.value(index); }
int DirListBox::ListIndex() const { return list_->currentRow(); }

// ---------------------------------------------------------------- FileListBox

FileListBox::FileListBox(Form& form) : ListBox(form)
{
    typeName_ = QStringLiteral("FileListBox");
    // Refresh adds rows straight to the widget in QDir's case-insensitive name order, not through
    // AddItem.
    sorted_ = true;
    path_ = QDir::currentPath();
}

void FileListBox::Refresh()
{
    Clear();
    // Several patterns are separated by ';' with empty parts dropped, for example "*.txt;*.csv".
    const QStringList patterns = pattern_.split(u';', Qt::SkipEmptyParts);
    QDir dir(path_);
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    const QSignalBlocker block(list_);
    for (const QString& f : dir.entryList()) list_->addItem(f);
}

void FileListBox::setPath(const QString& path)
{
    if (!QFileInfo(path).isDir()) com::raise(com::err::PathNotFound);
    path_ = QFileInfo(path).absoluteFilePath();
    Refresh();
    // PathChange is raised even when the folder is unchanged.
    raise(QStringLiteral("PathChange"));
}

void FileListBox::setPattern(const QString& pattern)
{
    // An empty pattern becomes "*.*".
    pattern_ = pattern.isEmpty() ? QStringLiteral("*.*") : pattern;
    Refresh();
    raise(QStringLiteral("PatternChange"));
}

QString FileListBox::FileName() const { return Text(); }

void FileListBox::applyDesign(const QJsonObject& d)
{
    applyLook(list_, d);
    pattern_ = d.value(u"pattern").toString(QStringLiteral("*.*"));
    Refresh();
}

// ---------------------------------------------------------------- MaskedEdit
//
// The mask goes to Qt's input mask: "#" is an optional digit there ("0"), other characters
// are literals (escaped where Qt's mask language would read them).

MaskedEdit::MaskedEdit(Form& form) : Control(form, QStringLiteral("MaskedEdit")), edit_(new QLineEdit)
{
    setWidget(edit_);
    // textChanged is emitted for changes made from code too, so setText raises Change; applyDesign
    // blocks it.
    QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] { raise(QStringLiteral("Change")); });
}

QString MaskedEdit::Text() const
{
    if (mask_.isEmpty()) return edit_->text();
    // Nothing typed reads as empty; otherwise what the box shows, blanks as spaces.
    QString shown = edit_->displayText();
    bool typed = false;
    for (int i = 0; i < mask_.size() && i < shown.size(); ++i) {
        if (mask_[i] == u'#' && shown[i] != u'_') typed = true;
        if (mask_[i] == u'#' && shown[i] == u'_') shown[i] = u' ';
    }
    return typed ? shown.trimmed() : QString();
}

void MaskedEdit::setText(const QString& text)
{
    edit_->setText(text);
    edit_->setCursorPosition(0);
}

void MaskedEdit::setMask(const QString& mask)
{
    mask_ = mask;
    if (mask.isEmpty()) {
        edit_->setInputMask({});
        return;
    }
    QString qt;
    for (QChar c : mask) {
        // '#' becomes Qt's '0', an optional digit. Characters that Qt's mask language treats as
        // codes are escaped with a backslash so they show as literals.
        if (c == u'#') qt += u'0';
        else if (QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(c)) qt += u'\\', qt += c;
        else qt += c;
    }
    // '_' is the blank character, which is what Text() looks for.
    edit_->setInputMask(qt + QStringLiteral(";_"));
}

void MaskedEdit::setMaxLength(int length)
{
    maxLength_ = std::max(0, length);
    // Negative lengths become 0. The limit applies only without a mask, and 0 means QLineEdit's
    // largest length of 32767.
    if (mask_.isEmpty()) edit_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void MaskedEdit::setBackColor(uint32_t ole)
{
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Base, colorFromOle(ole));
    edit_->setPalette(pal);
}

void MaskedEdit::applyDesign(const QJsonObject& d)
{
    applyLook(edit_, d);
    const QSignalBlocker block(edit_);
    // The mask is set before the text so the text is fitted to it. The blocker keeps loading from
    // raising Change.
    setMask(d.value(u"mask").toString());
    setMaxLength(d.value(u"maxLength").toInt());
    setText(d.value(u"text").toString());
}

com::Variant MaskedEdit::property(QStringView name) const
{
    if (is(name, u"Text")) return Text();
    if (is(name, u"Mask")) return mask_;
    if (is(name, u"MaxLength")) return maxLength_;
    return Control::property(name);
}

void MaskedEdit::setProperty(QStringView name, const com::Variant& v)
{
    if (is(name, u"Text")) return setText(v.toString());
    if (is(name, u"Mask")) return setMask(v.toString());
    if (is(name, u"MaxLength")) return setMaxLength(v.toLong());
    Control::setProperty(name, v);
}

}  // namespace talvex::forms
