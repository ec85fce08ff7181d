#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace talo {

// A one-byte character set of table files, with the mark that names it in a table's header.
class CodePage {
public:
    static const CodePage& Dos850();
    static const CodePage& Windows1252();

    char Mark() const { return mark_; }
    bool CanStore(QChar character) const { return character.isNull() || bytes_[character.unicode()] != 0; }
    bool CanStore(QStringView text) const;
    // Cut to that length, and with "?" for each character that has no byte.
    QString MadeToFit(QString text, int length) const;

    QString Decode(QByteArrayView bytes) const;
    // Writes one byte per character; false when a character has none.
    [[nodiscard]] bool Encode(QStringView text, char* out) const;

private:
    CodePage(const char* name, char mark);

    char mark_;
    std::array<char16_t, 256> characters_{};
    std::vector<std::uint8_t> bytes_;
};

}  // namespace talo
