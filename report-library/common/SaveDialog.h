// The Save As dialog of the report library's preview, with its filter list.
#pragma once

#include <QString>
#include <cstdint>

namespace folhara {

// The Save As dialog. True when a name was chosen (fileName, fileTitle, filter, filterIndex and
// flags then describe the choice); otherwise they are cleared.
bool ShowSaveDialog(QString& fileName, QString& fileTitle, bool overwritePrompt, QString& filter, int32_t& filterIndex,
                    const QString& initialDir, const QString& title, const QString& defaultExt, int32_t hWndOwner,
                    int32_t& flags);

// The index-th description/pattern pair of a NUL-separated filter, from 1.
QString GetFilterEntry(const QString& filter, int32_t index);

}  // namespace folhara
