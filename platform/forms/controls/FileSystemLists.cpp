// Drive, folder and file lists: filling them from the file system and their Change events.
#include "FileSystemLists.h"

#include "com/RuntimeError.h"
#include "forms/Form.h"
#include "forms/Look.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStringList>

namespace talvex::forms {

DriveListBox::DriveListBox(ControlHost& host) : Control(host, QStringLiteral("DriveListBox")), combo_(new QComboBox)
{
    setWidget(combo_);
    // One entry is added per file-system root that QDir::drives() reports, in native separators.
    // The list is read only here, so a root that appears later is not shown.
    for (const QFileInfo& drive : QDir::drives()) combo_->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()));
    // Only a choice made by the user in the combo raises Change. setDrive raises Change itself
    // when code sets the drive.
    QObject::connect(combo_, &QComboBox::activated, combo_, [this] { raise(QStringLiteral("Change")); });
}

QString DriveListBox::Drive() const { return combo_->currentText(); }

void DriveListBox::setDrive(const QString& drive)
{
    // Items are matched by prefix in either direction, ignoring case, and the first match wins.
    // "c:" matches the item "C:\" because the item starts with it, and "C:\Data" matches "C:\"
    // because it starts with the item.
    for (int i = 0; i < combo_->count(); ++i) {
        if (drive.startsWith(combo_->itemText(i), Qt::CaseInsensitive)
            || combo_->itemText(i).startsWith(drive, Qt::CaseInsensitive)) {
            if (combo_->currentIndex() != i) {
                combo_->setCurrentIndex(i);
            }
            // Change is raised on every match, even when the item was already selected.
            raise(QStringLiteral("Change"));
            return;
        }
    }
    // Nothing matched, so the selection is left as it was.
    com::raise(com::err::DeviceUnavailable);
}

DirListBox::DirListBox(ControlHost& host) : Control(host, QStringLiteral("DirListBox")), list_(new QListWidget)
{
    setWidget(list_);
    // The list starts at the process's current directory.
    path_ = QDir::currentPath();
    fill();
    // Double-clicking a row opens the full path stored at that row of entries_. Double-clicking
    // the folder that is already open returns early in setPath, so no Change is raised.
    QObject::connect(list_, &QListWidget::itemDoubleClicked, list_,
                     [this](QListWidgetItem* item) { setPath(entries_.value(list_->row(item))); });
    // A single click raises only Click. Path stays unchanged until a double-click.
    QObject::connect(list_, &QListWidget::itemClicked, list_, [this] { raise(QStringLiteral("Click")); });
}

void DirListBox::fill()
{
    // The list's signals are held while it is cleared and rebuilt.
    const QSignalBlocker block(list_);
    list_->clear();
    entries_.clear();
    // The open folders from the root down, then the sub-folders of the last one, indented.
    QStringList chain;
    // The loop walks up with cdUp until it fails at the root, prepending each step so the chain
    // runs root first. For example, "/usr/local/lib" gives "/", "/usr", "/usr/local",
    // "/usr/local/lib".
    for (QDir d(path_);;) {
        chain.prepend(d.absolutePath());
        if (!d.cdUp()) break;
    }
    int depth = 0;
    for (const QString& p : chain) {
        // A root has an empty dirName, so its full path is shown instead.
        const QString name = QDir(p).dirName().isEmpty() ? p : QDir(p).dirName();
        list_->addItem(QString(depth * 2, u' ') + name);
        // entries_ holds one full path per row, in row order. List(), ListCount() and the
        // double-click handler all rely on row i matching entries_[i].
        entries_ << p;
        ++depth;
    }
    // The open folder, the last entry of the chain, becomes the selected row.
    list_->setCurrentRow(int(chain.size()) - 1);
    // Sub-folders are listed by name, ignoring case, without "." and "..". They are indented one
    // level deeper than the open folder.
    const QStringList subs = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& s : subs) {
        list_->addItem(QString(depth * 2, u' ') + s);
        entries_ << QDir(path_).absoluteFilePath(s);
    }
}

void DirListBox::setPath(const QString& path)
{
    const QFileInfo info(path);
    // A missing path, or a path that is not a folder, raises the error before any state changes.
    if (!info.isDir()) com::raise(com::err::PathNotFound);
    const QString abs = info.absoluteFilePath();
    // A relative path is resolved against the current directory before this comparison. The same
    // folder again returns with no refill and no Change.
    if (abs == path_) return;
    path_ = abs;
    fill();
    raise(QStringLiteral("Change"));
}

int DirListBox::ListCount() const { return int(entries_.size()); }
// An index outside the rows returns an empty string, not an error.
QString DirListBox::List(int index) const { return entries_.value(index); }
int DirListBox::ListIndex() const { return list_->currentRow(); }

FileListBox::FileListBox(ControlHost& host) : ListBox(host)
{
    typeName_ = QStringLiteral("FileListBox");
    sorted_ = true;
    // The constructor reads no folder. The list stays empty until Refresh, setPath, setPattern or
    // applyDesign runs.
    path_ = QDir::currentPath();
}

void FileListBox::Refresh()
{
    Clear();
    // Several patterns are split on ";" and empty parts are dropped, so "*.mdb;;*.txt" gives two
    // filters.
    const QStringList patterns = pattern_.split(u';', Qt::SkipEmptyParts);
    QDir dir(path_);
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    const QSignalBlocker block(list_);
    // Rows hold bare file names from entryList, not joined with path_.
    for (const QString& f : dir.entryList()) list_->addItem(f);
}

void FileListBox::setPath(const QString& path)
{
    if (!QFileInfo(path).isDir()) com::raise(com::err::PathNotFound);
    // path_ changes only after the folder check passes.
    path_ = QFileInfo(path).absoluteFilePath();
    Refresh();
    // PathChange is raised even when the folder is the same as before.
    raise(QStringLiteral("PathChange"));
}

void FileListBox::setPattern(const QString& pattern)
{
    // An empty pattern falls back to "*.*".
    pattern_ = pattern.isEmpty() ? QStringLiteral("*.*") : pattern;
    Refresh();
    raise(QStringLiteral("PatternChange"));
}

QString FileListBox::FileName() const { return Text(); }

void FileListBox::applyDesign(const QJsonObject& d)
{
    applyLook(list_, d);
    // A design sets the pattern but not the folder, and raises no PatternChange.
    pattern_ = d.value(u"pattern").toString(QStringLiteral("*.*"));
    Refresh();
}

}  // namespace talvex::forms
