/*
 * Keeps a text as UTF-8 in a 16-byte object, a longer one in a heap block that the object owns
 * alone. The last byte tells the two forms apart, and `Data` and `Size` read whichever applies.
 * Copying, moving and destroying hinge on that byte: the object that holds the heap mark frees the
 * block.
 */
#include "platform/values/compact_text.h"

#include <cstring>
#include <utility>

namespace talo {
namespace {

// The bytes of the text as UTF-8; a lone surrogate becomes U+FFFD, as QString::toUtf8 makes it.
qsizetype EncodeUtf8(QStringView text, char* out) {
    qsizetype size = 0;
    const auto put = [&](char32_t code) {
        if (code < 0x80) {
            if (out) out[size] = static_cast<char>(code);
            size += 1;
            return;
        }
        const int count = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (out) {
            static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
            // Fills from the last byte back, six bits at a time, until only the bits of the lead
            // byte remain: U+20AC gives AC, then 82, then the lead E2.
            for (int i = count - 1; i > 0; --i, code >>= 6)
                out[size + i] = static_cast<char>(0x80 | (code & 0x3F));
            out[size] = static_cast<char>(kLead[count] | code);
        }
        size += count;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            put(QChar::surrogateToUcs4(unit, text[++i].unicode()));
        } else {
            put(QChar::isSurrogate(unit) ? char32_t(0xFFFD) : char32_t(unit));
        }
    }
    return size;
}

}  // namespace

CompactText::CompactText(QStringView text) {
    bytes_[kFlag] = 0;
    bool ascii = text.size() < kFlag;
    for (qsizetype i = 0; ascii && i < text.size(); ++i) ascii = text[i].unicode() < 0x80;
    if (ascii) {
        for (qsizetype i = 0; i < text.size(); ++i) bytes_[i] = static_cast<char>(text[i].unicode());
        bytes_[kFlag] = static_cast<char>(text.size());
        return;
    }
    // A first pass without output finds the size, which decides where the second one writes: 14
    // bytes stay inline, 15 go to the heap.
    const qsizetype size = EncodeUtf8(text, nullptr);
    char* data = size < kFlag ? bytes_ : new char[size];
    EncodeUtf8(text, data);
    if (size < kFlag) {
        bytes_[kFlag] = static_cast<char>(size);
    } else {
        Adopt(data, size);
    }
}

CompactText::CompactText(const CompactText& other) {
    std::memcpy(bytes_, other.bytes_, kSize);
    if (OnHeap()) {
        // The copied bytes still hold the other's pointer; `Adopt` replaces it, or both
        // destructors would free the same block.
        char* data = new char[other.Size()];
        std::memcpy(data, other.Data(), other.Size());
        Adopt(data, other.Size());
    }
}

CompactText::CompactText(CompactText&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, kSize);
    other.bytes_[kFlag] = 0;
}

CompactText& CompactText::operator=(CompactText&& other) noexcept {
    // Without this test a move onto itself would free the text and then mark it empty.
    if (this != &other) {
        this->~CompactText();
        std::memcpy(bytes_, other.bytes_, kSize);
        other.bytes_[kFlag] = 0;
    }
    return *this;
}

CompactText::~CompactText() {
    if (OnHeap()) delete[] Data();
}

const char* CompactText::Data() const {
    if (!OnHeap()) return bytes_;
    const char* data = nullptr;
    std::memcpy(&data, bytes_, sizeof data);
    return data;
}

qsizetype CompactText::Size() const {
    if (!OnHeap()) return bytes_[kFlag];
    std::uint32_t size = 0;
    std::memcpy(&size, bytes_ + sizeof(char*), sizeof size);
    return size;
}

void CompactText::Adopt(const char* data, qsizetype size) {
    const auto size32 = static_cast<std::uint32_t>(size);
    std::memcpy(bytes_, &data, sizeof data);
    std::memcpy(bytes_ + sizeof(char*), &size32, sizeof size32);
    // With 8-byte pointers, pointer and length take bytes 0 to 11, so the mark in byte 15
    // overwrites neither.
    bytes_[kFlag] = kOnHeap;
}

}  // namespace talo
