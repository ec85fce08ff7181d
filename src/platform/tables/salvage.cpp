#include "platform/tables/salvage.h"

#include <QtEndian>

namespace talo {
namespace {

constexpr char kUnreadable = '\x7F';

// The records after `header`, as many as there are, each with a valid flag.
QByteArray Reassembled(QByteArray header, QByteArray records, qint64 recordLength, Salvage salvage) {
    if (records.endsWith(dbf::kEndOfFile)) records.chop(1);
    const qint64 count =
        (records.size() + (salvage == Salvage::ReadableFields ? recordLength - 1 : 0)) / recordLength;
    records = records.leftJustified(count * recordLength, ' ', true);
    for (qint64 at = 0; at < records.size(); at += recordLength) {
        if (records[at] == dbf::kDeletedRecord || records[at] == dbf::kLiveRecord) continue;
        // Zeroed blocks would read as blank rows; this makes them fail like any other garbled row.
        if (salvage == Salvage::WholeRows)
            records.replace(at, recordLength, QByteArray(recordLength, kUnreadable));
        records[at] = dbf::kLiveRecord;
    }
    qToLittleEndian<quint32>(count, header.data() + dbf::kCountOffset);
    return header + records;
}

}  // namespace

Wreck OpenWreck(const Files& files, const QString& path, const RecordFormat& format, Salvage salvage) {
    const QByteArray bytes = files.Exists(path) ? files.Disk().Read(files.Resolve(path)) : QByteArray();
    const auto open = [&](const QByteArray& header, qint64 recordLength) {
        return DbfReader(
            path, FileBytes::InMemory(Reassembled(header, bytes.mid(header.size()), recordLength, salvage)),
            [&files, path] { return BytesOf(files, MemoPath(path)); }, format);
    };
    if (DbfReader::LooksLikeTable(bytes)) {
        const qint64 headerLength = qFromLittleEndian<quint16>(bytes.constData() + dbf::kHeaderLengthOffset);
        const qint64 recordLength = qFromLittleEndian<quint16>(bytes.constData() + dbf::kRecordLengthOffset);
        const qint64 declared = qFromLittleEndian<quint32>(bytes.constData() + dbf::kCountOffset);
        try {
            DbfReader reader = open(bytes.left(headerLength), std::max<qint64>(recordLength, 1));
            // A file that still has its end mark was not cut off: its count is what is wrong.
            const qint64 cutOff =
                bytes.endsWith(dbf::kEndOfFile) ? 0 : std::max<qint64>(declared - reader.RecordCount(), 0);
            return {std::move(reader), cutOff};
        } catch (const Failure&) {
            // The header is what is damaged.
        }
    }
    return {open(DbfWriter(format, 0).Finish(QDate(2000, 1, 1)).table.left(format.HeaderLength()),
                 format.RecordLength())};
}

}  // namespace talo
