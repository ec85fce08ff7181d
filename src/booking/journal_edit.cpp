#include "booking/journal_edit.h"

namespace talo {

bool JournalFilter::HasCondition() const {
    return date.isValid() || month != 0 || kto != 0 || gkto != 0 || eitherAccount != 0 || !betkto.IsZero() ||
           !betfir.IsZero() || !mwstsatz.IsZero() || belart != u' ' || !text.trimmed().isEmpty();
}

bool JournalFilter::Matches(const JournalLine& line) const {
    const auto near = [this](Amount wanted, Amount amount) {
        return wanted.IsZero() || (amount - wanted).Abs() <= Amount::Whole(tolerance).Abs();
    };
    return (date.isValid() ? line.budat == date : month == 0 || line.budat.month() == month) &&
           (kto == 0 || line.kto == kto) && (gkto == 0 || line.gkto == gkto) &&
           (eitherAccount == 0 || line.kto == eitherAccount || line.gkto == eitherAccount) &&
           near(betkto, line.betkto) && near(betfir, line.betfir) &&
           (mwstsatz.IsZero() || line.mwstsatz == mwstsatz) && (belart == u' ' || line.belart == belart) &&
           line.butext.contains(QStringView(text).trimmed(), Qt::CaseInsensitive);
}

size_t InsertLineAfter(Journal& journal, std::optional<size_t> record, const std::set<size_t>& marked) {
    std::vector<JournalLine> lines;
    size_t inserted = 0;
    for (size_t index = 0; index < journal.size(); ++index) {
        if (!marked.contains(index)) lines.push_back(journal[index]);
        if (!record || index <= *record) inserted = lines.size();
    }
    lines.emplace(lines.begin() + static_cast<std::ptrdiff_t>(inserted));
    journal.Replace(std::move(lines));
    return std::max<size_t>(inserted, 1) - 1;
}

void FinishEditing(Database& db, const std::set<size_t>& marked) {
    for (const size_t record : marked) db.buch.Edit(record) = {};
    db.buch.EraseIf(&JournalLine::HasNoAmount);
    db.EditFirma().bilcalc = false;
}

}  // namespace talo
