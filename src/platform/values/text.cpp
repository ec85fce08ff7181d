/*
 * Trims, centres and wraps text for output in fixed widths, counting characters and not their
 * printed size.
 */
#include "platform/values/text.h"

namespace talo {

QString TrimmedRight(QString text) {
    qsizetype length = text.size();
    while (length > 0 && text.at(length - 1) == u' ') --length;
    if (length < text.size()) text.truncate(length);
    return text;
}

QString Centred(const QString& text, int width) {
    return (QString(std::max<qsizetype>(0, width - text.size()) / 2, u' ') + text).leftJustified(width);
}

QString TextOr(const QString& text, const QString& fallback) {
    return text.trimmed().isEmpty() ? fallback : text;
}

QStringList WrapLines(const QString& text, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split('\n')) {
        QString rest = TrimmedRight(paragraph);
        while (rest.size() > width) {
            // The search includes index `width`, so a word that ends exactly at the limit stays
            // whole: "abc def" in 3 gives "abc" and "def". A blank at index 0 is no use as a cut,
            // because it would take nothing off.
            const qsizetype blank = rest.lastIndexOf(u' ', width);
            const qsizetype cut = blank > 0 ? blank : width;
            lines << TrimmedRight(rest.left(cut));
            rest = rest.mid(cut).trimmed();
        }
        lines << rest;
    }
    return lines;
}

}  // namespace talo
