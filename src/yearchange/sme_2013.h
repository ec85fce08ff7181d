#pragma once

#include <array>
#include <optional>

#include "schema/database.h"

// Moves a company-year to the account numbers of the SME chart of 2013.
namespace talo {

// A company with this result account of the balance sheet counts as converted.
constexpr int kSmeResultAccount = 2979;

struct Renumbering {
    int from;
    int to;
    const char* name;
};

constexpr std::array<Renumbering, 11> kSmeRenumberings{{
    {2991, kSmeResultAccount, "Jahresgewinn oder -verlust"},
    {2990, 2970, "Gewinn- oder Verlustvortrag"},
    {2915, 2960, "Freie Reserven"},
    {2910, 2960, "Freie Reserven"},
    {2900, 2950, "Gesetzliche Gewinnreserven"},
    {6900, 6800, "Abschreibungen, Wertberichtigungen"},
    {6850, 6950, "Finanzertrag"},
    {6840, 6940, "Kursdifferenzen"},
    {6800, 6900, "Finanzaufwand"},
    {8010, 8510, "Ausserordentlicher Ertrag"},
    {8000, 8500, "Ausserordentlicher Aufwand"},
}};

// A number that two accounts would have after the conversion, and that cannot become one account.
std::optional<int> FindSmeClash(const Chart& chart);

// Why the account that the conversion makes the balance sheet's result account cannot be one, for a chart
// without a clash; nothing when it can, or when the chart has no such account yet.
std::optional<QString> ObjectionToSmeResult(const Chart& chart);

// For a chart without such a clash. Every account and journal line moves once, by the number it had before.
// Posting accounts of one group and currency that meet on a number become one, with their amounts added.
void ConvertToSme2013(Database& db);

}  // namespace talo
