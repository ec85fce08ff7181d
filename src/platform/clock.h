#pragma once

#include <QDateTime>
#include <QTimer>

#include <chrono>
#include <functional>

namespace talo {

// The program's only source of time, so that a test can fix the date and decide when a pause ends.
class Clock {
public:
    virtual ~Clock() = default;

    virtual QDateTime Now() const { return QDateTime::currentDateTime(); }
    QDate Today() const { return Now().date(); }

    // Runs `action` after `delay`, unless `owner` is gone by then.
    virtual void After(std::chrono::milliseconds delay, QObject& owner, std::function<void()> action) {
        QTimer::singleShot(delay, &owner, std::move(action));
    }
};

}  // namespace talo
