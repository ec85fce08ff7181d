#pragma once

#include <functional>
#include <optional>

#include "carriers/year_files.h"
#include "frame/progress.h"

// Brings the loaded year up to date from the closing of the year before.
namespace talo {

enum class TransferMode {
    Update,
    Definitive,  // also reverses the accruals and records its date
};

struct PreviousYear {
    TransferMode mode = TransferMode::Update;
    Company firma{};
    std::vector<Account> konti{};         // in account-number order
    std::vector<JournalLine> accruals{};  // collected for the definitive transfer only
};

// Why the newest internal copy is not the year before `loaded`; empty when it is.
QString ObjectionToInternalCopy(const Files& files, const Company& loaded);

// Reads version 1. Every step runs, and one that fails ends in "FEHLER" and its reason.
std::optional<PreviousYear> ReadPreviousYear(const Files& files, const YearFiles& source, TransferMode mode,
                                             Progress& progress, QStringList& losses);

// Answers a question about what is to be taken from the previous year.
using Confirm = std::function<bool(const QString& question)>;

// Figures carried by number belong to an account only while it is what it was: why the loaded chart cannot
// take them, with each account that is now another kind, group or currency; nothing when it can. An account
// that passes on no figure may have become anything.
std::optional<QString> ObstacleToTransfer(const Database& db, const PreviousYear& previous);

// The loaded chart must hold the result account of the balance sheet, and take the figures (above).
// Accounts that it lacks are appended.
void TransferPreviousYear(Database& db, const PreviousYear& previous, QDate today, const Confirm& confirm,
                          Progress& progress);

}  // namespace talo
