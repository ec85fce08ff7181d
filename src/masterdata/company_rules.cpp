/*
 * Decides whether a company record may be stored and supplies the standard wording of its annex
 * items.
 */
#include "masterdata/company_rules.h"

#include "masterdata/chart_rules.h"

namespace talo {
namespace {

constexpr char kNoName[] = "kein Leerfeld und keine doppelte Anführungszeichen erlaubt";

// The size comes from Company::an, since ResetNotesTexts walks both with one index. A surplus text
// does not compile, but one too few leaves a null pointer in the last place.
constexpr std::array<const char*, std::tuple_size_v<decltype(Company::an)>> kStandardNotesTexts{
    "Gesamtsumme der Bürgschaften",
    "Garantieverpflichtungen",
    "Pfandbestellungen z.G. Dritter",
    "Verpfändungen",
    "Zessionen",
    "Eigentumsvorbehalt",
    "Leasingverpflichtungen",
    "Brandversicherungswert Liegenschaft",
    "Brandversicherungswert Einrichtungen",
    "Verbindlichkeit gegenüber Pensionskasse",
    "Beteiligungen",
    "Aufgelöste Wiederbeschaffungsreserven",
    "Aufgelöste stille Reserven",
    "Aufwertungen",
    "Eigene Aktien",
};

// Blanks alone count as empty, and a double quote is refused wherever it stands.
bool IsName(const QString& text) { return !text.trimmed().isEmpty() && !text.contains('"'); }

}  // namespace

// The order matters, since the first objection ends the check. The field name leads the form to
// the control that gets the focus, so it must match the name in the table.
std::optional<CompanyObjection> CheckCompany(const Company& company, const Chart& chart) {
    if (company.fnr < 1) return CompanyObjection{"fnr", "Das ist zuwenig!"};
    if (!IsName(company.fname)) return CompanyObjection{"fname", kNoName};
    if (!IsName(company.fort)) return CompanyObjection{"fort", kNoName};
    if (company.bhjahr < 1979) return CompanyObjection{"bhjahr", "So alt?"};
    if (!company.bhvon.isValid()) return CompanyObjection{"bhvon", "Beginn des Buchhaltungsjahres"};
    if (!company.bhbis.isValid()) return CompanyObjection{"bhbis", "Ende des Buchhaltungsjahres"};
    // Both dates are known to be valid by now. Equal dates pass, which allows a period of one day.
    if (company.bhvon > company.bhbis) return CompanyObjection{"bhvon", "Beginn des Buchhaltungsjahres"};
    if (company.erfktobi < 1) return CompanyObjection{"erfktobi", "das kann doch nicht sein"};
    if (HasAccountUnfitFor(chart, company.erfktobi, MayBeBalanceSheetResult))
        return CompanyObjection{"erfktobi", kBalanceSheetResultWanted};
    if (company.erfktoer < 1) return CompanyObjection{"erfktoer", "das ist doch nicht richtig"};
    if (HasAccountUnfitFor(chart, company.erfktoer, MayBeIncomeStatementResult))
        return CompanyObjection{"erfktoer", kIncomeStatementResultWanted};
    if (company.zinssatz.IsNegative()) return CompanyObjection{"zinssatz", "im Ernst?"};
    return std::nullopt;
}

// Overwrites texts the user has changed as well.
void ResetNotesTexts(Company& company) {
    for (size_t item = 0; item < company.an.size(); ++item) company.an[item].tx = kStandardNotesTexts[item];
}

}  // namespace talo
