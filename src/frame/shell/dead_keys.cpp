#include "frame/shell/dead_keys.h"

#include <algorithm>
#include <array>
#include <utility>

namespace talo {

struct DeadKeys::Accent {
    Qt::Key deadKey;
    char16_t plain;  // what it types before a blank, and what stands for it after the Compose key
    char16_t combining;
};

std::optional<Key> DeadKeys::Take(Key key) {
    static constexpr std::array<Accent, 7> kAccents{{
        {Qt::Key_Dead_Grave, u'`', 0x0300},
        {Qt::Key_Dead_Acute, u'\'', 0x0301},
        {Qt::Key_Dead_Circumflex, u'^', 0x0302},
        {Qt::Key_Dead_Tilde, u'~', 0x0303},
        {Qt::Key_Dead_Diaeresis, u'"', 0x0308},
        {Qt::Key_Dead_Abovering, u'°', 0x030A},
        {Qt::Key_Dead_Cedilla, u',', 0x0327},
    }};
    const bool composing = std::exchange(afterComposeKey_, key.code == Qt::Key_Multi_key);
    const Accent* const before = std::exchange(waiting_, nullptr);
    const auto pressed = std::ranges::find_if(kAccents, [&](const Accent& accent) {
        return key.code == accent.deadKey || (composing && key.text == QChar(accent.plain));
    });
    if (pressed != kAccents.end()) waiting_ = &*pressed;
    if (waiting_ || afterComposeKey_) return std::nullopt;
    if (!before || !key.IsPrintable()) return key;

    const QString letter =
        key.text == " " ? QString(before->plain)
                        : (key.text + QChar(before->combining)).normalized(QString::NormalizationForm_C);
    // An accent that fits no such letter was a slip of the finger.
    return letter.size() == 1 ? Key(QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, {}, letter)) : key;
}

}  // namespace talo
