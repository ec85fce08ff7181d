#pragma once

#include <QByteArray>

#include "platform/in_parts.h"

namespace talo {

// The bytes of a table file and, when the table has a memo field, of its memo file.
struct TableImage {
    QByteArray table;
    QByteArray memo;
};

// The byte layout that reader and writer share; docs/files.md describes it.
namespace dbf {

constexpr qint64 kPrefixSize = 32;
constexpr qint64 kDateOffset = 1;
constexpr qint64 kCountOffset = 4;
constexpr qint64 kHeaderLengthOffset = 8;
constexpr qint64 kRecordLengthOffset = 10;
constexpr qint64 kCodePageOffset = 29;

constexpr qint64 kDescriptorSize = 32;
constexpr qint64 kNameSize = 11;
constexpr qint64 kTypeOffset = 11;
constexpr qint64 kPositionOffset = 12;
constexpr qint64 kWidthOffset = 16;
constexpr qint64 kPlacesOffset = 17;

constexpr char kPlainTable = '\x03';
constexpr char kTableWithMemo = '\xF5';
constexpr char kEndOfHeader = '\x0D';
constexpr char kEndOfFile = '\x1A';
constexpr char kLiveRecord = ' ';
constexpr char kDeletedRecord = '*';

constexpr qint64 kMemoHeaderSize = 512;
constexpr qint64 kMemoBlockSizeOffset = 6;
constexpr qint64 kMemoBlockSize = 64;
constexpr qint64 kMemoEntryPrefixSize = 8;  // type and length
constexpr quint32 kMemoText = 1;

}  // namespace dbf

// Runs `work(first, end)` over the records from 0 to before `count`, parted among threads where there are
// enough of them to be worth a thread each (`InParts`).
template <class Work>
auto InRecordParts(qint64 count, Work work) {
    constexpr qint64 kRecordsForAThread = 16384;
    return InParts(count, kRecordsForAThread, std::move(work));
}

}  // namespace talo
