#include "platform/tables/salvage.h"

#include <QtEndian>

namespace talo {
namespace {

constexpr char kUnreadable = '\x7F';

// The records that follow the first `header.size()` bytes of the file, as many as there are, each with a
// valid flag, behind that header with their count. Read piece by piece, like the file itself.
FileBytes Reassembled(QByteArray header, const FileBytes& file, qint64 recordLength, Salvage salvage) {
    const qint64 start = header.size();
    qint64 available = std::max<qint64>(file.size - start, 0);
    if (available > 0 && file.read(file.size - 1, 1) == QByteArrayView(&dbf::kEndOfFile, 1)) --available;
    const qint64 count =
        (available + (salvage == Salvage::ReadableFields ? recordLength - 1 : 0)) / recordLength;
    qToLittleEndian<quint32>(count, header.data() + dbf::kCountOffset);

    const auto records = [=](qint64 first, qint64 last) {
        QByteArray bytes =
            file.read(start + first * recordLength,
                      std::min((last - first) * recordLength, available - first * recordLength));
        bytes = bytes.leftJustified((last - first) * recordLength, ' ', true);
        for (qint64 at = 0; at < bytes.size(); at += recordLength) {
            if (bytes[at] == dbf::kDeletedRecord || bytes[at] == dbf::kLiveRecord) continue;
            // Zeroed blocks would read as blank rows; this makes them fail like any other garbled row.
            if (salvage == Salvage::WholeRows)
                bytes.replace(at, recordLength, QByteArray(recordLength, kUnreadable));
            bytes[at] = dbf::kLiveRecord;
        }
        return bytes;
    };
    const qint64 size = start + count * recordLength;
    return {size, [=](qint64 offset, qint64 length) {
                QByteArray bytes = header.mid(offset, length);
                const qint64 from = std::max(offset, start) - start;
                const qint64 to = std::min(offset + length, size) - start;
                if (to > from) {
                    const qint64 first = from / recordLength;
                    bytes += records(first, (to + recordLength - 1) / recordLength)
                                 .mid(from - first * recordLength, to - from);
                }
                return bytes;
            }};
}

}  // namespace

Wreck OpenWreck(const Files& files, const QString& path, const RecordFormat& format, Salvage salvage) {
    const FileBytes file = files.Exists(path) ? BytesOf(files, path) : FileBytes::InMemory({});
    const auto open = [&](const QByteArray& header, qint64 recordLength) {
        return DbfReader(
            path, Reassembled(header, file, recordLength, salvage),
            [&files, path] { return BytesOf(files, MemoPath(path)); }, format);
    };
    const QByteArray prefix = file.read(0, dbf::kPrefixSize);
    if (DbfReader::LooksLikeTable(prefix)) {
        const qint64 headerLength = qFromLittleEndian<quint16>(prefix.constData() + dbf::kHeaderLengthOffset);
        const qint64 recordLength = qFromLittleEndian<quint16>(prefix.constData() + dbf::kRecordLengthOffset);
        const qint64 declared = qFromLittleEndian<quint32>(prefix.constData() + dbf::kCountOffset);
        try {
            DbfReader reader = open(file.read(0, headerLength), std::max<qint64>(recordLength, 1));
            // A file that still has its end mark was not cut off: its count is what is wrong.
            const bool endMark =
                file.size > 0 && file.read(file.size - 1, 1) == QByteArrayView(&dbf::kEndOfFile, 1);
            const qint64 cutOff = endMark ? 0 : std::max<qint64>(declared - reader.RecordCount(), 0);
            return {std::move(reader), cutOff};
        } catch (const Failure&) {
            // The header is what is damaged.
        }
    }
    return {open(DbfWriter(format, 0).Finish(QDate(2000, 1, 1)).table.left(format.HeaderLength()),
                 format.RecordLength())};
}

}  // namespace talo
