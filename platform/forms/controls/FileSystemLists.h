// The drive, folder and file lists that let the user pick a file from the disks.
#pragma once

#include "ListBox.h"
#include "forms/Control.h"

#include <QStringList>

class QComboBox;
class QListWidget;

namespace talvex::forms {

// The drives of the machine (on this system: the file-system roots).
class DriveListBox : public Control {
public:
    explicit DriveListBox(ControlHost& host);
    QString Drive() const;
    void setDrive(const QString& drive);  // raises Change; error 68 when unknown
    bool canFocus() const override { return true; }

private:
    QComboBox* combo_;
};

// The folders along a path and the sub-folders of its last folder.
class DirListBox : public Control {
public:
    explicit DirListBox(ControlHost& host);
    QString Path() const { return path_; }
    void setPath(const QString& path);  // raises Change; error 76 when missing
    int ListCount() const;
    QString List(int index) const;  // full path of an entry
    int ListIndex() const;
    bool canFocus() const override { return true; }

private:
    void fill();
    QListWidget* list_;
    QString path_;
    QStringList entries_;
};

class FileListBox : public ListBox {
public:
    explicit FileListBox(ControlHost& host);
    QString Path() const { return path_; }
    void setPath(const QString& path);  // raises PathChange
    QString Pattern() const { return pattern_; }
    void setPattern(const QString& pattern);  // "*.mdb", several joined by ";"
    QString FileName() const;                 // the chosen file, "" when none
    void Refresh() override;                  // reads the folder again
    void applyDesign(const QJsonObject& d) override;

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

}  // namespace talvex::forms
