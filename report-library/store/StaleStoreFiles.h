// The page store's temporary files that a process left behind when it ended without releasing
// its store (killed, the power gone): found by their names ("qzd", "qzs", "qzf", "qzp" and four
// hex digits) in the temporary folder and removed when no living store holds them. A living store
// keeps a lock on its item, string and list files for as long as it lives; its list names its
// picture files and a report file it is writing beside its final name, which go with it. Files
// younger than `minimumAge` stay (a store being made has not locked them yet); a picture file no
// list names waits a day.
#pragma once

#include <QString>
#include <chrono>

namespace folhara {

void RemoveStaleStoreFiles(const QString& folder, std::chrono::seconds minimumAge);
// The system's temporary folder, files older than a minute; once per process, by the first store.
void RemoveStaleStoreFilesOnce();

}  // namespace folhara
