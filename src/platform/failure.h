#pragma once

#include <QString>

#include <exception>
#include <source_location>

namespace talo {

enum class ErrorNumber {
    FileMissing = 101,
    ReadFailed = 102,
    WriteFailed = 103,
    DamagedFile = 104,
    ValueDoesNotFit = 105,
    Arithmetic = 106,
    UnknownCommand = 107,
    FolderInUse = 108,
    PrintFailed = 109,
    DiskFull = 110,
    Internal = 199,

    // The error handler shows no error box for these, so a failed read or write never carries one.
    PlainMessage = 1561,
    Harmless = 1562,
    Skippable = 1705,
    Transient = 1707,
};

// The one run-time failure. `text` is German and meant for the user; `operation` is for the developer.
struct Failure : std::exception {
    Failure(ErrorNumber errorNumber, QString errorText, QString failedOperation,
            std::source_location location = std::source_location::current())
        : number(errorNumber),
          text(std::move(errorText)),
          operation(std::move(failedOperation)),
          where(location),
          utf8_(text.toUtf8()) {}

    const char* what() const noexcept override { return utf8_.constData(); }

    ErrorNumber number;
    QString text;
    QString operation;
    std::source_location where;

private:
    QByteArray utf8_;
};

// A caller's precondition: broken, it is a failure of the program, not undefined behaviour.
inline void Require(bool holds, const char* precondition,
                    std::source_location where = std::source_location::current()) {
    if (!holds)
        throw Failure(ErrorNumber::Internal, "Ein interner Fehler ist aufgetreten.", precondition, where);
}

}  // namespace talo
