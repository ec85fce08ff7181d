#pragma once

#include <QString>

#include <concepts>
#include <cstdint>

namespace talo {

// A text that is mostly short and mostly read once, such as a cell of a printed line: up to 15 bytes of
// UTF-8 stay within the object itself, and only a longer text takes memory of its own. A printout of many
// pages holds hundreds of thousands of them, so this saves most of its memory and allocations.
class CompactText {
public:
    CompactText() noexcept { bytes_[kFlag] = 0; }
    CompactText(QStringView text);
    template <class Text>
    requires std::convertible_to<const Text&, QString> CompactText(const Text& text)
        : CompactText(QStringView(QString(text))) {}
    CompactText(const CompactText& other);
    CompactText(CompactText&& other) noexcept;
    CompactText& operator=(const CompactText& other) { return *this = CompactText(other); }
    CompactText& operator=(CompactText&& other) noexcept;
    ~CompactText();

    QString ToString() const { return QString::fromUtf8(Data(), Size()); }
    QByteArrayView Utf8() const { return {Data(), Size()}; }
    operator QString() const { return ToString(); }
    bool isEmpty() const { return Size() == 0; }
    QString trimmed() const { return ToString().trimmed(); }

    friend bool operator==(const CompactText& text, const CompactText& other) {
        return QByteArrayView(text.Data(), text.Size()) == QByteArrayView(other.Data(), other.Size());
    }

private:
    static constexpr int kSize = 16;
    static constexpr int kFlag = kSize - 1;  // the length of an inline text, or kOnHeap
    static constexpr char kOnHeap = char(0x80);

    bool OnHeap() const { return bytes_[kFlag] == kOnHeap; }
    const char* Data() const;
    qsizetype Size() const;
    void Adopt(const char* data, qsizetype size);

    // Inline: the bytes, then the length in the last byte. On the heap: a pointer and a 32-bit length.
    alignas(void*) char bytes_[kSize];
};

}  // namespace talo
