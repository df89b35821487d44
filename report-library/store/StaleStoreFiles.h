// The page store's temporary files that a process left behind when it ended without releasing
// its store (killed, the power gone): found by their names ("qzd", "qzs", "qzf", "qzp" and four
// hex digits) in the temporary folder and removed at once when no living store holds them. A
// living store keeps a lock on its item, string and list files for as long as it lives; its list
// names its picture files and a report file it is writing beside its final name, which go with
// a dead store when they are in the same folder. The temporary folder may be shared by every
// user of the machine, so only this user's own regular files of that folder are ever removed:
// never a link, never what a list of another user or a linked list names, never a path outside
// the folder. A picture no list names waits a day.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace folhara {

// The names a store's list of its files holds, one quoted name a line.
QStringList NamesInStoreList(const QByteArray& list);

void RemoveStaleStoreFiles(const QString& folder);
// The system's temporary folder; once per process, by the first store.
void RemoveStaleStoreFilesOnce();

}  // namespace folhara
