// A reader of report files for the tests: parses the header, names, page index and every
// page's records, and can load them into a page store to replay them.
#pragma once

#include "store/ExportHeader.h"
#include "store/FlxFile.h"

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

namespace folhara::test {

struct QzvItem {
    int32_t position = 0;  // of the record, from 1
    PageItemRecord item;   // geometry, pens, fonts
    int32_t dataLength = 0;
    int32_t dataOffset = 0;
    int32_t nextOffset = 0;
    QString text;
    QByteArray picture;
};

struct QzvFile {
    ExportHeader header;
    QString signature;
    QString printerName;
    QStringList fonts;  // font index n is fonts[n - 1]
    std::vector<int32_t> pageIndex;
    std::vector<std::vector<QzvItem>> pages;
};

// Parses the bytes of a report file; nothing, with the reason in `why`, for a damaged one (a
// position or length outside the file, a record that does not move on, an unknown kind): the
// reader never reads outside the bytes and always ends.
std::optional<QzvFile> tryParseQzv(const QByteArray& bytes, QString* why = nullptr);
// Parses the bytes of a report file; fails the current test on a damaged file.
QzvFile parseQzv(const QByteArray& bytes);
// Puts the pages of a parsed file into a store (pictures into its temporary files).
void loadIntoStore(const QzvFile& file, FlxFile& store);

}  // namespace folhara::test
