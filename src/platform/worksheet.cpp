/*
 * Builds a worksheet in memory as a sequence of records and returns its bytes. EncodeWorksheet
 * puts the preamble first, since the cells refer to its number formats and styles by index, then
 * the column widths, the dimensions, the headings as row 0, the data and the end record. Cell
 * picks the record type and style from the kind of value it is given.
 */
#include "platform/worksheet.h"

#include <QtEndian>

#include <array>
#include <bit>
#include <tuple>

#include "platform/values/code_page.h"

namespace talo {
namespace {

enum class RecordType : quint16 {
    Dimensions = 0x00,
    NumberCell = 0x03,
    TextCell = 0x04,
    BeginOfFile = 0x09,
    EndOfFile = 0x0A,
    NumberFormat = 0x1E,
    ColumnWidth = 0x24,
    Font = 0x31,
    CodePage = 0x42,
    CellStyle = 0x43,
};

// Each has a number format and a cell style of the same index.
enum class Style { General, Whole, TwoPlaces, Date };
// The order must match Style, whose values serve as indexes into the formats written by Preamble.
constexpr std::array kNumberFormats{"General", "0", "0.00", "dd\\.mm\\.yyyy"};

constexpr int kFormatVersion = 2;
constexpr int kWorksheetStream = 0x10;
constexpr int kTenPoints = 200;
constexpr int kUnitsPerCharacter = 256;
constexpr int kLongestText = 255;

template <class Integer>
QByteArray LittleEndian(Integer number) {
    QByteArray bytes(sizeof number, 0);
    qToLittleEndian(number, bytes.data());
    return bytes;
}

QByteArray Byte(size_t number) { return LittleEndian(static_cast<quint8>(number)); }
QByteArray Word(size_t number) { return LittleEndian(static_cast<quint16>(number)); }

// The length counts the body without the four bytes of type and length before it.
QByteArray Record(RecordType type, const QByteArray& body = {}) {
    return Word(static_cast<size_t>(type)) + Word(body.size()) + body;
}

QByteArray CountedText(const QString& text) {
    const CodePage& codePage = CodePage::Windows1252();
    // The length goes out as a single byte, so the text is fitted to 255 characters before it is
    // encoded.
    const QString fitting = codePage.MadeToFit(text, kLongestText);
    QByteArray bytes(fitting.size(), 0);
    std::ignore = codePage.Encode(fitting, bytes.data());
    return Byte(bytes.size()) + bytes;
}

QByteArray Cell(size_t row, size_t column, const Value& value) {
    const auto cell = [&](RecordType type, Style style, const QByteArray& content) {
        // One index serves for both the cell style and the number format, so it is written twice,
        // followed by a zero byte.
        const QByteArray index = Byte(static_cast<size_t>(style));
        return Record(type, Word(row) + Word(column) + index + index + Byte(0) + content);
    };
    const auto numberCell = [&](Style style, Number number) {
        // The format knows binary fractions only; one division gives the nearest of them.
        const double nearest =
            static_cast<double>(number.units) / static_cast<double>(PowerOfTen(number.places));
        return cell(RecordType::NumberCell, style, LittleEndian(std::bit_cast<quint64>(nearest)));
    };

    if (const auto* number = std::get_if<Number>(&value)) {
        // Numbers with neither zero nor two places, such as a rate with five, take the general
        // format and show the decimals they need.
        const Style fraction = number->places == 2 ? Style::TwoPlaces : Style::General;
        return numberCell(number->places == 0 ? Style::Whole : fraction, *number);
    }
    if (const auto* date = std::get_if<QDate>(&value)) {
        if (date->isNull()) return {};
        // The format counts a 29 February 1900, so only later days have a number that all readers agree on.
        if (*date >= QDate(1900, 3, 1)) return numberCell(Style::Date, QDate(1899, 12, 30).daysTo(*date));
    }
    const QString text = ToText(value);
    // Logicals arrive here too and are written as .T. or .F. An empty text produces no record at
    // all.
    return text.isEmpty() ? QByteArray() : cell(RecordType::TextCell, Style::General, CountedText(text));
}

QByteArray Preamble() {
    QByteArray bytes = Record(RecordType::BeginOfFile, Word(kFormatVersion) + Word(kWorksheetStream));
    bytes += Record(RecordType::CodePage, Word(1252));
    bytes += Record(RecordType::Font, Word(kTenPoints) + Word(0) + CountedText("Arial"));
    // The records carry no index of their own: a format's number is its position in this sequence,
    // and the same holds for the cell styles below.
    for (const char* format : kNumberFormats) bytes += Record(RecordType::NumberFormat, CountedText(format));
    for (size_t format = 0; format < kNumberFormats.size(); ++format)
        bytes += Record(RecordType::CellStyle, Word(0) + Byte(format) + Byte(0));
    return bytes;
}

}  // namespace

QByteArray EncodeWorksheet(const std::vector<WorksheetColumn>& columns,
                           const std::vector<std::vector<Value>>& rows) {
    QByteArray bytes = Preamble();
    for (size_t column = 0; column < columns.size(); ++column) {
        // The record covers a range of columns, here from a column to itself. Widths count 1/256
        // of a character, so 10 characters are written as 2560.
        bytes += Record(RecordType::ColumnWidth,
                        Byte(column) + Byte(column) + Word(columns[column].width * kUnitsPerCharacter));
    }
    // First row, one past the last row, first column, one past the last column. The heading makes
    // the extra row: 20 data rows give 0 and 21.
    bytes += Record(RecordType::Dimensions, Word(0) + Word(rows.size() + 1) + Word(0) + Word(columns.size()));
    for (size_t column = 0; column < columns.size(); ++column)
        bytes += Cell(0, column, columns[column].heading);
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < rows[row].size(); ++column)
            bytes += Cell(row + 1, column, rows[row][column]);
    }
    return bytes + Record(RecordType::EndOfFile);
}

}  // namespace talo
