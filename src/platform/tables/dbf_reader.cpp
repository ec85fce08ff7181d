/*
 * Reads a table file into typed values and checks it against the fields that the program wants.
 * The constructor parses the header, pairs the file's columns with the wanted fields by name and
 * checks the file's length, in that order, since each step uses the sizes found before. Records
 * are then loaded in pieces and either decoded value by value through `Read` or checked in bulk by
 * `ReadsStraight`, whose bytes can be taken as they stand. Contradictory or unreadable content
 * ends in an exception from `Damaged`; what is merely cut or skipped is noted and told by
 * `Losses`.
 */
#include "platform/tables/dbf_reader.h"

#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#include "platform/tables/dbf_format.h"
#include "platform/tables/dbf_values.h"

namespace talo {
namespace {

bool IsBlank(char byte) { return byte == ' ' || byte == '\0'; }

QByteArrayView WithoutBlanks(QByteArrayView bytes) {
    while (!bytes.isEmpty() && IsBlank(bytes.front())) bytes = bytes.sliced(1);
    return dbf::WithoutTrailingBlanks(bytes);
}

}  // namespace

namespace dbf {

QByteArrayView WithoutTrailingBlanks(QByteArrayView bytes) {
    while (!bytes.isEmpty() && IsBlank(bytes.back())) bytes.chop(1);
    return bytes;
}

// Collects the digits as one integer and counts those after the point: "-12.50" gives units -1250
// and places 2. A blank field gives 0 with no places. A second point, a blank between digits or
// any other character makes the field invalid.
std::optional<Number> DecodeNumber(QByteArrayView bytes) {
    bytes = WithoutBlanks(bytes);
    const bool negative = bytes.startsWith('-');
    if (negative || bytes.startsWith('+')) bytes = bytes.sliced(1);

    Number number;
    bool inFraction = false;
    for (const char byte : bytes) {
        if (byte == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        // Another digit is taken only while the units are below 10^17, so the result stays below
        // 10^18 and fits in 64 bits.
        if (byte < '0' || byte > '9' || number.units >= PowerOfTen(17) || number.places >= 18)
            return std::nullopt;
        number.units = number.units * 10 + (byte - '0');
        number.places += inFraction ? 1 : 0;
    }
    if (negative) number.units = -number.units;
    return number;
}

// Splits the date as a number: 19991231 / 10000 is 1999, 19991231 / 100 % 100 is 12 and 19991231 %
// 100 is 31. A blank or zero field gives a null `QDate`, which is a valid empty date, while an
// empty optional means that the bytes are no date.
std::optional<QDate> DecodeDate(QByteArrayView bytes) {
    const std::optional<Number> number = DecodeNumber(bytes);
    if (!number || number->places > 0 || number->units < 0) return std::nullopt;
    if (number->units == 0) return QDate();
    // Fits an `int` because `CanFeed` admits only date fields of 8 bytes.
    const int digits = static_cast<int>(number->units);
    const QDate date(digits / 10000, digits / 100 % 100, digits % 100);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<bool> DecodeLogical(char byte) {
    if (QByteArrayView("TtYyJj").contains(byte)) return true;
    // An undecided or blank field reads as false; only an unknown letter is an error.
    if (QByteArrayView("FfNn?").contains(byte) || IsBlank(byte)) return false;
    return std::nullopt;
}

}  // namespace dbf

namespace {

using namespace dbf;

// Keeps the two kinds of nothing apart: an empty optional stays invalid, while a null date becomes
// a value.
template <class T>
std::optional<Value> AsValue(std::optional<T> decoded) {
    return decoded ? std::optional<Value>(*decoded) : std::nullopt;
}

// Decides which field types of the file may fill a wanted field. The fixed widths for dates and
// logicals matter to the decoders, which rely on at most 8 digits and on a single byte. A wanted
// memo may also come from a plain text field.
bool CanFeed(const FieldDefinition& found, FieldType wanted) {
    switch (wanted) {
        case FieldType::Text: return found.type == FieldType::Text;
        case FieldType::Number: return found.type == FieldType::Number || found.type == FieldType{'F'};
        case FieldType::Date: return found.type == FieldType::Date && found.width == 8;
        case FieldType::Logical: return found.type == FieldType::Logical && found.width == 1;
        case FieldType::Memo: return found.type == FieldType::Memo || found.type == FieldType::Text;
    }
    return false;
}

bool IsFieldName(QByteArrayView name) {
    // Bytes from 0x80 up fail whether `char` is signed or not: they are either negative or above
    // 0x7F.
    return !name.isEmpty() && std::ranges::all_of(name, [](char c) { return c > ' ' && c < '\x7F'; });
}

// Whether the bytes of a field that the file defines as we do are valid and fit as they stand, so that
// `Field::readAsIs` takes them straight into the row.
bool IsStraight(QByteArrayView bytes, const FieldDefinition& definition) {
    switch (definition.type) {
        case FieldType::Text: return true;
        case FieldType::Number: {
            const std::optional<Number> number = DecodeNumber(bytes);
            // The places must agree exactly. In a field with 2 places "12.5" is valid but not
            // straight, and has to go through `Decode`.
            return number && number->places == definition.places;
        }
        case FieldType::Date: return DecodeDate(bytes).has_value();
        case FieldType::Logical: return DecodeLogical(bytes.front()).has_value();
        // The field holds only a block number; the text has to be fetched from the memo file.
        case FieldType::Memo: return false;
    }
    return false;
}

// Large enough that reading costs no more than reading all at once.
constexpr qint64 kPieceSize = 1 << 20;

}  // namespace

// The read function owns the bytes and hands out views without copying, so a result must not
// outlive that function. A range beyond the end is clamped and comes back shorter than asked,
// which callers detect by its size.
FileBytes FileBytes::InMemory(QByteArray bytes) {
    const qint64 size = bytes.size();
    return {size, [bytes = std::move(bytes), size](qint64 offset, qint64 length) {
                const qint64 from = std::clamp<qint64>(offset, 0, size);
                return QByteArray::fromRawData(bytes.constData() + from,
                                               std::clamp<qint64>(length, 0, size - from));
            }};
}

DbfReader::DbfReader(QString fileName, FileBytes table, std::function<FileBytes()> openMemo,
                     const RecordFormat& wanted)
    : fileName_(std::move(fileName)),
      table_(std::move(table)),
      openMemo_(std::move(openMemo)),
      wanted_(wanted) {
    MatchColumns(ReadHeader());
    CheckLength();
}

// The size is tested first because the other tests read inside the prefix. A header longer than
// the prefix also ensures that `ReadHeader` finds at least one byte where the field list starts.
bool DbfReader::LooksLikeTable(QByteArrayView prefix) {
    return prefix.size() >= dbf::kPrefixSize &&
           QByteArrayView("\x03\x30\x31\x83\xF5\xFB").contains(prefix[0]) &&
           qFromLittleEndian<quint16>(prefix.data() + dbf::kHeaderLengthOffset) > dbf::kPrefixSize;
}

std::vector<DbfReader::Column> DbfReader::ReadHeader() {
    const QByteArray prefix = table_.read(0, dbf::kPrefixSize);
    if (!LooksLikeTable(prefix)) Damaged("Sie ist keine Tabelle.");
    recordCount_ = qFromLittleEndian<quint32>(prefix.constData() + dbf::kCountOffset);
    headerLength_ = qFromLittleEndian<quint16>(prefix.constData() + dbf::kHeaderLengthOffset);
    recordLength_ = qFromLittleEndian<quint16>(prefix.constData() + dbf::kRecordLengthOffset);
    if (headerLength_ > table_.size) Damaged("Der Dateikopf ist unvollständig.");
    const QByteArray header = table_.read(0, headerLength_);
    if (header.size() < headerLength_) Damaged("Der Dateikopf ist unvollständig.");
    const char* const bytes = header.constData();

    std::vector<Column> columns;
    // Field data starts at 1, since byte 0 of each record is the deletion flag.
    qint64 offset = 1;
    for (qint64 at = dbf::kPrefixSize; bytes[at] != dbf::kEndOfHeader; at += dbf::kDescriptorSize) {
        // Ensures that this descriptor is complete and that a byte follows it for the loop to
        // test. A header of 97 bytes holds two descriptors, at 32 and 64, and the end mark at 96;
        // without the mark, 96 + 32 >= 97 stops here.
        if (at + dbf::kDescriptorSize >= headerLength_) Damaged("Die Feldliste hat kein Ende.");
        // A name of full length has no terminating zero, hence the bounded search.
        const QByteArrayView name(bytes + at, static_cast<qsizetype>(strnlen(bytes + at, dbf::kNameSize)));
        const FieldDefinition definition{QString::fromLatin1(name), FieldType{bytes[at + dbf::kTypeOffset]},
                                         static_cast<quint8>(bytes[at + dbf::kWidthOffset]),
                                         static_cast<quint8>(bytes[at + dbf::kPlacesOffset])};
        if (!IsFieldName(name) || definition.width == 0) Damaged("Die Feldliste ist unlesbar.");
        columns.push_back({definition, offset});
        offset += definition.width;
    }
    // Also guarantees a record length of at least 1, by which other methods divide.
    if (offset != recordLength_) Damaged("Die Satzlänge passt nicht zu den Feldern.");
    return columns;
}

// Only by the size: no record has been read yet.
void DbfReader::CheckLength() {
    const qint64 end = headerLength_ + recordCount_ * recordLength_;
    if (end > table_.size) Damaged("Sie ist kürzer, als ihr Dateikopf angibt.");
    if (end == table_.size) return;
    const bool endMark = table_.read(end, 1) == QByteArrayView(&dbf::kEndOfFile, 1);
    // Without an end mark, a rest as long as a record or longer counts as uncounted records and is
    // an error. A shorter rest, or whatever follows an end mark, is only reported as unread bytes.
    if (!endMark && table_.size - end >= recordLength_)
        Damaged("Sie enthält mehr Datensätze, als ihr Dateikopf angibt.");
    bytesAfterEnd_ = table_.size - end - (endMark ? 1 : 0);
}

void DbfReader::ReadPiece(qint64 first) {
    // As many whole records as fit into the piece size, but not beyond the last one: at 100 bytes
    // a record that is 1048576 / 100 = 10485 records.
    const qint64 count = std::min(std::max<qint64>(kPieceSize / recordLength_, 1), recordCount_ - first);
    piece_ = table_.read(headerLength_ + first * recordLength_, count * recordLength_);
    if (piece_.size() < count * recordLength_) Damaged("Sie ist kürzer, als ihr Dateikopf angibt.");
    pieceStart_ = first;
    pieceEnd_ = first + count;
    // They pointed into the piece before.
    for (std::optional<Column>& column : columns_) {
        if (column) column->lastBytes = {};
    }
}

void DbfReader::MatchColumns(const std::vector<Column>& found) {
    // Starts from the sizes and is narrowed in the loop: the format is our own only if each field
    // is present, in the same place and defined alike. The extra 1 allows for the end mark.
    ownFormat_ = headerLength_ == wanted_.HeaderLength() && found.size() == wanted_.fields.size() &&
                 table_.size <= headerLength_ + recordCount_ * recordLength_ + 1;
    for (const FieldDefinition& wanted : wanted_.fields) {
        const auto isNamesake = [&](const Column& column) {
            return column.definition.name.compare(wanted.name, Qt::CaseInsensitive) == 0;
        };
        const auto column = std::ranges::find_if(found, isNamesake);
        if (column == found.end()) {
            // No column has been matched yet, so it is the first wanted field that is missing,
            // which is taken as the sign of a different table. A later field may be missing: it
            // gets an empty slot, so that `columns_` keeps the same indexes as `wanted_.fields`.
            if (columns_.empty())
                Damaged("Das Feld " + wanted.name + " fehlt; sie enthält eine andere Tabelle.");
            columns_.emplace_back();
            ownFormat_ = false;
            continue;
        }
        // Two fields whose names differ at most in case would make the match ambiguous.
        if (!CanFeed(column->definition, wanted.type) || std::ranges::count_if(found, isNamesake) > 1) {
            Damaged("Das Feld " + wanted.name + " ist falsch definiert.");
        }
        Column& matched = columns_.emplace_back(*column).value();
        matched.asIs = matched.definition.type == wanted.type && matched.definition.width == wanted.width &&
                       matched.definition.places == wanted.places;
        ownFormat_ = ownFormat_ && column - found.begin() == std::ssize(columns_) - 1 && matched.asIs;
    }
}

bool DbfReader::IsDeleted(qint64 record) {
    const char flag = *Record(record);
    if (flag != dbf::kLiveRecord && flag != dbf::kDeletedRecord) {
        Damaged(QString("Datensatz %1 ist unlesbar.").arg(record + 1));
    }
    const bool deleted = flag == dbf::kDeletedRecord;
    // Counts a deleted record once, even when the same record is asked about again.
    if (record >= flagsRead_) {
        flagsRead_ = record + 1;
        deletedRecords_ += deleted ? 1 : 0;
    }
    return deleted;
}

// Column by column: the work for each is then the same from record to record, and a value is mostly as in
// the record before. The records are parted among threads, since a journal has a hundred thousand of them
// and the load waits for the answer.
bool DbfReader::ReadsStraight(QByteArrayView records) const {
    Require(records.size() % recordLength_ == 0, "check whole records");
    std::vector<const Column*> checked;
    for (const std::optional<Column>& column : columns_) {
        // One field that is missing or defined differently rules out taking the records as they
        // stand.
        if (!column || !column->asIs) return false;
        if (column->definition.type != FieldType::Text) checked.push_back(&*column);
    }
    const auto straight = [&](qint64 first, qint64 end) {
        const char* const at = records.data();
        for (qint64 record = first; record < end; ++record) {
            if (at[record * recordLength_] != dbf::kLiveRecord) return false;
        }
        for (const Column* column : checked) {
            const qsizetype width = column->definition.width;
            for (qint64 record = first; record < end; ++record) {
                const char* const value = at + record * recordLength_ + column->offset;
                // Equal bytes were checked one record earlier. The first record of a part is
                // always checked itself, as the one before it belongs to another part or does not
                // exist.
                if (record > first && std::memcmp(value - recordLength_, value, width) == 0) continue;
                if (!IsStraight(QByteArrayView(value, width), column->definition)) return false;
            }
        }
        return true;
    };
    return std::ranges::all_of(InRecordParts(records.size() / recordLength_, straight), std::identity());
}

// The field must be present in the file, because its column is used without a test.
Value DbfReader::Read(qint64 record, size_t field) {
    Column& column = *columns_[field];
    const QByteArrayView bytes(Record(record) + column.offset, column.definition.width);
    // The two lines of a booking agree in most fields: they share the work and the text's memory.
    if (column.lastBytes.isNull() || std::memcmp(bytes.data(), column.lastBytes.data(), bytes.size()) != 0) {
        std::optional<Value> value = Decode(bytes, column, wanted_.fields[field]);
        if (!value) {
            Damaged(QString("Datensatz %1 enthält im Feld %2 einen ungültigen Wert.")
                        .arg(record + 1)
                        .arg(wanted_.fields[field].name));
        }
        // This is a view into the current piece, not a copy. `ReadPiece` clears it, and the null
        // view makes the next call decode afresh.
        column.lastBytes = bytes;
        column.lastValue = std::move(*value);
    }
    return column.lastValue;
}

// Goes by the type in the file, not the wanted one; number types share the code after the switch.
// An empty result means invalid bytes, which `Read` turns into an exception.
std::optional<Value> DbfReader::Decode(QByteArrayView bytes, Column& column, const FieldDefinition& wanted) {
    switch (column.definition.type) {
        case FieldType::Date: return AsValue(DecodeDate(bytes));
        case FieldType::Logical: return AsValue(DecodeLogical(bytes.front()));
        case FieldType::Memo: return DecodeMemo(bytes);
        case FieldType::Text: {
            QByteArrayView text = WithoutTrailingBlanks(bytes);
            // Measured without trailing blanks, so padding is no loss: 5 letters in a field of 20
            // fit a width of 10 unharmed. Text that feeds a memo is not cut.
            if (wanted.type == FieldType::Text && text.size() > wanted.width) {
                column.shortened = true;
                text = WithoutTrailingBlanks(text.first(wanted.width));
            }
            return text.isEmpty() ? QString() : wanted_.codePage->Decode(text);
        }
        default: break;
    }
    const std::optional<Number> number = DecodeNumber(bytes);
    if (!number) return std::nullopt;
    // Adding places multiplies the units, which must stay below 10^18. Going from 2 places to 4
    // means a factor of 100, so the units have to be below 10^16.
    const bool overflows = number->places < wanted.places &&
                           std::abs(number->units) >= PowerOfTen(18 - (wanted.places - number->places));
    if (overflows || !wanted.Holds(*number)) return std::nullopt;
    // Only digits other than zero count as a loss: for 2 places, 12.500 has 12500 % 10 = 0 and
    // loses nothing, while 12.345 leaves 5.
    if (number->places > wanted.places && number->units % PowerOfTen(number->places - wanted.places) != 0) {
        column.shortened = true;
    }
    return Number(number->UnitsAt(wanted.places), wanted.places);
}

std::optional<Value> DbfReader::DecodeMemo(QByteArrayView pointer) {
    const bool binary = pointer.size() == 4;
    // A pointer of 4 bytes is a binary number, any other width holds digits. Four spaces must go
    // to `DecodeNumber`, which gives 0; read as binary they would be block 538976288.
    const std::optional<Number> block = binary && !WithoutBlanks(pointer).isEmpty()
                                            ? Number(qFromLittleEndian<quint32>(pointer.data()))
                                            : DecodeNumber(pointer);
    // The limit of 10^10 keeps the product with a 16-bit block size far inside 64 bits.
    if (!block || block->places > 0 || block->units < 0 || block->units >= PowerOfTen(10))
        return std::nullopt;
    // Block 0 means no text. It returns before the memo file is opened, so a table whose memos are
    // all empty never needs that file.
    if (block->units == 0) return QString();

    if (!memo_) memo_ = openMemo_();
    if (memo_->size < dbf::kMemoHeaderSize) Damaged("Ihre Memo-Datei ist unvollständig.");
    // The block size comes from the memo file's own header: block 9 at 64 bytes starts at 576, its
    // length stands at 580 and its text at 584.
    const qint64 entry =
        block->units * qFromBigEndian<quint16>(ReadMemo(dbf::kMemoBlockSizeOffset, 2).constData());
    const qint64 text = entry + dbf::kMemoEntryPrefixSize;
    if (entry < dbf::kMemoHeaderSize || text > memo_->size) Damaged("Ihre Memo-Datei passt nicht zu ihr.");
    const qint64 length = qFromBigEndian<quint32>(ReadMemo(entry + 4, 4).constData());
    // Checked before reading, so that a wrong length does not ask for bytes beyond the file.
    if (text + length > memo_->size) Damaged("Ihre Memo-Datei ist unvollständig.");
    return wanted_.codePage->Decode(ReadMemo(text, length)).replace("\r\n", "\n");
}

QByteArray DbfReader::ReadMemo(qint64 offset, qint64 length) {
    QByteArray bytes = memo_->read(offset, length);
    if (bytes.size() < length) Damaged("Ihre Memo-Datei ist unvollständig.");
    return bytes;
}

// Lists shortened fields first, then deleted records, then unread bytes. Only wanted text and
// number fields are ever marked as shortened, so whatever is not text is told in decimal places.
QStringList DbfReader::Losses() const {
    QStringList losses;
    for (size_t field = 0; field < columns_.size(); ++field) {
        if (!Has(field) || !columns_[field]->shortened) continue;
        const FieldDefinition& definition = wanted_.fields[field];
        losses << QString("%1: Werte im Feld %2 wurden auf %3 gekürzt.")
                      .arg(fileName_, definition.name,
                           definition.type == FieldType::Text
                               ? QString("%1 Zeichen").arg(definition.width)
                               : QString("%1 Nachkommastellen").arg(definition.places));
    }
    if (deletedRecords_ == 1) {
        losses << fileName_ + ": 1 als gelöscht markierter Datensatz wurde nicht gelesen.";
    } else if (deletedRecords_ > 1) {
        losses << QString("%1: %2 als gelöscht markierte Datensätze wurden nicht gelesen.")
                      .arg(fileName_, QLocale(QLocale::English).toString(deletedRecords_));
    }
    if (bytesAfterEnd_ > 0) {
        losses << QString("%1: Nach dem Ende ihrer Datensätze folgen %2 Bytes, die nicht gelesen wurden.")
                      .arg(fileName_, QLocale(QLocale::English).toString(bytesAfterEnd_));
    }
    return losses;
}

// Merges what another reader of the same table has noted. Deleted records are added up, so the two
// readers must have gone through different records. The bytes after the end are left alone, since
// each reader finds them by itself from the file size.
void DbfReader::AddLossesOf(const DbfReader& other) {
    Require(other.columns_.size() == columns_.size(), "add the losses of the same table");
    for (size_t field = 0; field < columns_.size(); ++field) {
        if (Has(field) && other.Has(field) && other.columns_[field]->shortened)
            columns_[field]->shortened = true;
    }
    deletedRecords_ += other.deletedRecords_;
}

// Always throws, so code after a failed check can rely on the condition that was checked.
void DbfReader::Damaged(const QString& why, std::source_location where) const {
    throw Failure(ErrorNumber::DamagedFile, "Die Datei " + fileName_ + " ist beschädigt. " + why,
                  "read table", where);
}

}  // namespace talo
