/*
 * Converts between UTF-16 text and one-byte character sets through two tables, one indexed by byte
 * and one by UTF-16 unit. Each set is built on first use and then shared. `Encode` fails on text
 * that `CanStore` refuses, so `MadeToFit` can replace such characters beforehand.
 */
#include "platform/values/code_page.h"

#include <QStringDecoder>

#include <algorithm>

#include "platform/failure.h"

namespace talo {

const CodePage& CodePage::Dos850() {
    static const CodePage page("IBM850", 0x02);
    return page;
}

const CodePage& CodePage::Windows1252() {
    static const CodePage page("windows-1252", 0x03);
    return page;
}

// Qt's converter fills two look-up tables once; calling it per field would dominate a load.
CodePage::CodePage(const char* name, char mark) : mark_(mark), bytes_(0x10000) {
    QStringDecoder decoder(name);
    if (!decoder.isValid()) {
        throw Failure(ErrorNumber::Internal, QString("Der Zeichensatz %1 fehlt.").arg(name), "code page");
    }
    for (int byte = 0; byte < 256; ++byte) {
        const char raw = static_cast<char>(byte);
        const char16_t character =
            byte < 128 ? byte : QString(decoder(QByteArrayView(&raw, 1))).at(0).unicode();
        characters_[byte] = character;
        // Zero in this table means that a character has no byte, which is why `CanStore` lets the
        // null character through by a test of its own.
        bytes_[character] = byte;
    }
}

bool CodePage::CanStore(QStringView text) const {
    return std::ranges::all_of(text, [this](QChar character) { return CanStore(character); });
}

QString CodePage::MadeToFit(QString text, int length) const {
    text.truncate(length);
    for (QChar& character : text) {
        if (!CanStore(character)) character = u'?';
    }
    return text;
}

QString CodePage::Decode(QByteArrayView bytes) const {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) *out++ = characters_[static_cast<std::uint8_t>(byte)];
    return text;
}

bool CodePage::Encode(QStringView text, char* out) const {
    for (const QChar character : text) {
        // The characters before a refused one are already written by then, so after false `out`
        // holds only part of the text.
        if (!CanStore(character)) return false;
        *out++ = static_cast<char>(bytes_[character.unicode()]);
    }
    return true;
}

}  // namespace talo
