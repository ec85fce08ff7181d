#pragma once

#include <QByteArrayView>
#include <QDate>

#include <optional>

#include "platform/values/value.h"

// How the reader understands the bytes of one field; shared by its general way and by the direct way of
// a field that the file defines exactly as we do.
namespace talo::dbf {

QByteArrayView WithoutTrailingBlanks(QByteArrayView bytes);
std::optional<Number> DecodeNumber(QByteArrayView bytes);
std::optional<QDate> DecodeDate(QByteArrayView bytes);
std::optional<bool> DecodeLogical(char byte);

}  // namespace talo::dbf
