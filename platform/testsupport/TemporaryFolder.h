// The process's temporary folder (TMPDIR, which every temporary file the program and its
// libraries make goes to), pointed at another folder for a test's scope and put back as it was
// when the scope ends, however the test leaves it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace talvex::test {

class TemporaryFolderSetTo {
public:
    explicit TemporaryFolderSetTo(const QString& folder) : before_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderSetTo()
    {
        if (before_.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", before_);
    }
    TemporaryFolderSetTo(const TemporaryFolderSetTo&) = delete;
    TemporaryFolderSetTo& operator=(const TemporaryFolderSetTo&) = delete;

private:
    QByteArray before_;
};

}  // namespace talvex::test
