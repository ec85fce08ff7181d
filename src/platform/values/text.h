#pragma once

#include <QString>
#include <QStringList>

namespace talo {

QString TrimmedRight(QString text);
QString Centred(const QString& text, int width);
// `text`, or `fallback` when it holds nothing but blanks.
QString TextOr(const QString& text, const QString& fallback);
// Breaks between words and at the text's own line breaks; a word longer than a line is cut.
QStringList WrapLines(const QString& text, int width);

}  // namespace talo
