/*
 * Lays a table out in one buffer, made of header, fixed-length records and a closing byte, while
 * memo entries grow in a second one. Records are encoded into blanks, so an encoder writes just
 * the bytes its value needs, and numbers and dates are set from right to left. The header comes
 * last, in `Finish`, which moves the image out: `Records` has to be called before that, and
 * nothing can be added after it.
 */
#include "platform/tables/dbf_writer.h"

#include <QtEndian>

#include <cstring>

namespace talo {
namespace {

// Writes backwards from `end`, at least `minimum` digits, and returns where they begin.
char* PutDigits(char* end, std::int64_t number, int minimum) {
    // Zero with a minimum of 1 still yields one digit; 42 with a minimum of 4 yields 0042.
    for (; minimum > 0 || number > 0; --minimum, number /= 10) *--end = static_cast<char>('0' + number % 10);
    return end;
}

}  // namespace

DbfWriter::DbfWriter(const RecordFormat& format, size_t recordCount) : DbfWriter(format, recordCount, {}) {
    std::memset(out_, ' ', format.RecordLength() * static_cast<qint64>(recordCount));
}

// `image_` is declared before `out_`, so the buffer exists when `out_` is pointed at its first
// record. The one byte beyond the records is for the end mark.
DbfWriter::DbfWriter(const RecordFormat& format, size_t recordCount, Unblanked)
    : format_(format),
      recordCount_(recordCount),
      image_{QByteArray(format.HeaderLength() + format.RecordLength() * static_cast<qint64>(recordCount) + 1,
                        Qt::Uninitialized),
             QByteArray(format.HasMemo() ? dbf::kMemoHeaderSize : 0, '\0')},
      out_(image_.table.data() + format.HeaderLength()) {
    std::memset(image_.table.data(), ' ', format.HeaderLength());
    image_.table.back() = ' ';
}

QByteArray DbfWriter::Records() const { return image_.table.sliced(format_.HeaderLength()).chopped(1); }

TableImage DbfWriter::Finish(QDate today) {
    PutHeader(today);
    image_.table.back() = dbf::kEndOfFile;
    if (format_.HasMemo()) {
        qToBigEndian<quint32>(image_.memo.size() / dbf::kMemoBlockSize, image_.memo.data());
        qToBigEndian<quint16>(dbf::kMemoBlockSize, image_.memo.data() + dbf::kMemoBlockSizeOffset);
    }
    return std::move(image_);
}

QByteArray DbfWriter::Stamp(QDate today, size_t recordCount) {
    QByteArray stamp(7, '\0');
    stamp[0] = static_cast<char>(today.year() - 1900);
    stamp[1] = static_cast<char>(today.month());
    stamp[2] = static_cast<char>(today.day());
    qToLittleEndian<quint32>(recordCount, stamp.data() + dbf::kCountOffset - dbf::kDateOffset);
    return stamp;
}

// Built for no records, so that a large count costs no memory; the count is put in afterwards,
// just for the header.
QByteArray DbfWriter::Head(const RecordFormat& format, QDate today, size_t recordCount) {
    DbfWriter writer(format, 0);
    writer.recordCount_ = recordCount;
    writer.PutHeader(today);
    return writer.image_.table.first(format.HeaderLength());
}

void DbfWriter::PutHeader(QDate today) {
    char* const header = image_.table.data();
    std::memset(header, 0, format_.HeaderLength());
    header[0] = format_.HasMemo() ? dbf::kTableWithMemo : dbf::kPlainTable;
    std::ranges::copy(Stamp(today, recordCount_), header + dbf::kDateOffset);
    qToLittleEndian<quint16>(format_.HeaderLength(), header + dbf::kHeaderLengthOffset);
    qToLittleEndian<quint16>(format_.RecordLength(), header + dbf::kRecordLengthOffset);
    header[dbf::kCodePageOffset] = format_.codePage->Mark();

    char* descriptor = header + dbf::kPrefixSize;
    // Counted from the start of the record, whose first byte is the deletion flag: fields of
    // widths 10 and 8 lie at 1 and 11.
    quint32 position = 1;
    for (const FieldDefinition& field : format_.fields) {
        // Cut one short of its slot, so that a zero from the cleared header ends even the longest
        // name.
        std::ranges::copy(field.name.toUpper().toLatin1().left(dbf::kNameSize - 1), descriptor);
        descriptor[dbf::kTypeOffset] = static_cast<char>(field.type);
        qToLittleEndian(position, descriptor + dbf::kPositionOffset);
        descriptor[dbf::kWidthOffset] = static_cast<char>(field.width);
        descriptor[dbf::kPlacesOffset] = static_cast<char>(field.places);
        descriptor += dbf::kDescriptorSize;
        position += field.width;
    }
    *descriptor = dbf::kEndOfHeader;
}

void DbfWriter::Put(const FieldDefinition& field, const Value& value, char* out) {
    bool fits = true;
    switch (field.type) {
        case FieldType::Text: fits = PutText(field, std::get<QString>(value), out); break;
        case FieldType::Number: fits = PutNumber(field, std::get<Number>(value), out); break;
        case FieldType::Date: fits = PutDate(std::get<QDate>(value), out); break;
        case FieldType::Logical: *out = std::get<bool>(value) ? 'T' : 'F'; break;
        case FieldType::Memo: fits = PutMemo(field, std::get<QString>(value), out); break;
    }
    if (!fits) {
        // Both arguments go in at one pass, so a value that itself contains %2 is shown as it is.
        throw Failure(
            ErrorNumber::ValueDoesNotFit,
            QString("Der Wert \"%1\" passt nicht in das Feld %2.").arg(ToText(value).left(200), field.name),
            "encode");
    }
}

bool DbfWriter::PutText(const FieldDefinition& field, QStringView text, char* out) const {
    // Blanks beyond the width do not count as content: "ab" with three blanks after it goes into a
    // field of width 2.
    const CodePage& codePage = *format_.codePage;
    while (text.size() > field.width && text.back() == u' ') text.chop(1);
    if (text.size() <= field.width && codePage.Encode(text, out)) return true;
    return format_.unfitTexts == UnfitTexts::MadeToFit &&
           codePage.Encode(codePage.MadeToFit(text.toString(), field.width), out);
}

bool DbfWriter::PutNumber(const FieldDefinition& field, Number number, char* out) {
    if (!field.Holds(number)) return false;
    // At two places -0.05 is -5 units: 05, the point, a 0 from the minimum of one digit, then the
    // sign, taken from `units` since `rest` has lost it.
    const std::int64_t units = number.UnitsAt(field.places);
    std::int64_t rest = std::abs(units);
    char* at = out + field.width;
    for (int place = 0; place < field.places; ++place, rest /= 10) *--at = static_cast<char>('0' + rest % 10);
    if (field.places > 0) *--at = '.';
    at = PutDigits(at, rest, 1);
    if (units < 0) *--at = '-';
    return true;
}

bool DbfWriter::PutDate(QDate date, char* out) {
    // An invalid date stands for none and leaves the column blank.
    if (!date.isValid()) return true;
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999) return false;
    // Year, month and day as one number: 7 March 987 gives 9870307, padded to 09870307.
    PutDigits(out + 8, year * 10000 + month * 100 + day, 8);
    return true;
}

bool DbfWriter::PutMemo(const FieldDefinition& field, QString text, char* out) {
    if (text.isEmpty()) return true;
    text.replace("\n", "\r\n");
    const qint64 blocks =
        (dbf::kMemoEntryPrefixSize + text.size() + dbf::kMemoBlockSize - 1) / dbf::kMemoBlockSize;
    QByteArray entry(blocks * dbf::kMemoBlockSize, '\0');
    qToBigEndian<quint32>(dbf::kMemoText, entry.data());
    qToBigEndian<quint32>(text.size(), entry.data() + 4);
    // Up to here neither the column nor the memo image has changed, so a text that cannot be
    // encoded leaves no stray entry.
    if (!format_.codePage->Encode(text, entry.data() + dbf::kMemoEntryPrefixSize)) return false;

    // Taken before the entry is appended: the old size in blocks is the number of the block where
    // it begins.
    PutDigits(out + field.width, image_.memo.size() / dbf::kMemoBlockSize, 1);
    image_.memo += entry;
    return true;
}

}  // namespace talo
