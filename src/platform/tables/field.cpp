/*
 * Derives header and record lengths from the field list and judges whether a number fits its
 * column.
 */
#include "platform/tables/field.h"

#include "platform/tables/dbf_format.h"

namespace talo {

bool FieldDefinition::Holds(Number number) const {
    const std::int64_t units = number.UnitsAt(places);
    // The point takes one place and a minus another: width 6 with 2 places goes up to 999.99 but
    // down to -99.99.
    const int digits = width - (places > 0 ? 1 : 0);
    return units < PowerOfTen(digits) && units > -PowerOfTen(digits - 1);
}

bool RecordFormat::HasMemo() const {
    return std::ranges::find(fields, FieldType::Memo, &FieldDefinition::type) != fields.end();
}

qint64 RecordFormat::HeaderLength() const {
    return dbf::kPrefixSize + dbf::kDescriptorSize * std::ssize(fields) + 1;
}

qint64 RecordFormat::RecordLength() const {
    qint64 length = 1;
    for (const FieldDefinition& field : fields) length += field.width;
    return length;
}

}  // namespace talo
