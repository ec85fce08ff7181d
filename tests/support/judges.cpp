/*
 * Checks whether the books in a database agree with themselves, and turns program output, PDF
 * files and reports into text that tests can compare. The checks return their findings as readable
 * lines, and an empty list means that nothing was found. Disagreements joins the checks of
 * bookings, lines and accounts with JournalDisagreements, which adds up the journal again and
 * compares it with the stored turnovers. Python and PdfText both run their program through Output.
 */
#include "support/judges.h"

#include <QProcess>

#include <map>
#include <set>

#include "support/values.h"

namespace talo {
namespace {

template <class Row>
QString Cells(const Row& row) {
    QStringList cells;
    for (const Field<Row>& field : Row::Fields()) {
        const QString text = ToText(field.get(row)).trimmed();
        // Empty fields are left out, so a row without contents gives an empty string, which
        // ReportText takes for a blank line.
        if (!text.isEmpty() && field.definition.name != "pageid" && field.definition.name != "DatumCode")
            cells << field.definition.name + '=' + text;
    }
    return cells.join(" | ");
}

}  // namespace

QString Output(const QString& program, const QStringList& arguments, const QString& input) {
    QProcess process;
    process.start(program, arguments);
    process.write(input.toUtf8());
    // A program that reads its input to the end, as Python does with a script, would otherwise
    // wait forever.
    process.closeWriteChannel();
    // A failure or a run of more than two minutes is reported, but whatever was printed is still
    // returned.
    EXPECT_TRUE(process.waitForFinished(120'000) && process.exitCode() == 0)
        << program << ": " << QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Python(const QString& script, const QStringList& arguments) {
    // The "-" makes Python read the script from its standard input; the arguments after it reach
    // the script.
    return Output("/usr/bin/python3", QStringList{"-X", "utf8", "-"} + arguments, script);
}

// The last "-" sends the text to standard output, and -layout keeps columns side by side.
QString PdfText(const QString& path) { return Output("pdftotext", {"-layout", path, "-"}); }

namespace {

// Where the journal's next booking after `first` begins.
size_t BookingEnd(const Journal& journal, size_t first) {
    // Looking past the last record gives a default kind instead of reading beyond the journal.
    const auto kindAt = [&](size_t record) {
        return record < journal.size() ? journal[record].seqcod : LineKind{};
    };
    // The end is the index after the booking's last line, and at least one past `first`, so the
    // caller moves on even at a stray line. For the kinds Counter, Counter, Total, SingleDebit
    // from index 0 it goes from 1 to 2 to 3, and the next booking begins at 3.
    size_t end = first + 1;
    if (kindAt(first) == LineKind::SingleDebit) return kindAt(end) == LineKind::SingleCredit ? end + 1 : end;
    if (kindAt(first) != LineKind::Counter) return end;
    while (kindAt(end) == LineKind::Counter) ++end;
    while (kindAt(end) == LineKind::Total) ++end;
    return end;
}

QStringList UnsoundBookings(const Database& db) {
    QStringList found;
    const Journal& journal = db.buch;
    for (size_t first = 0, end = 0; first < journal.size(); first = end) {
        end = BookingEnd(journal, first);
        // Records are reported counting from 1: `first` 4 and `end` 6 give "records 5 to 6".
        const QString where = end - first == 1 ? QString("record %1").arg(first + 1)
                                               : QString("records %1 to %2").arg(first + 1).arg(end);
        const JournalLine& opening = journal[first];
        Amount debit, credit;
        for (size_t record = first; record < end; ++record)
            (journal[record].solhab == Side::Debit ? debit : credit) += journal[record].betfir;
        // The two lines of a single booking name each other's accounts, agree in both amounts, and
        // stand on opposite sides with the debit first.
        if (opening.seqcod == LineKind::SingleDebit) {
            const JournalLine* other = end - first == 2 ? &journal[first + 1] : nullptr;
            if (!other) {
                found << where + ": the debit line of a single booking without its credit line";
            } else if (other->kto != opening.gkto || other->gkto != opening.kto ||
                       other->betfir != opening.betfir || other->betkto != opening.betkto ||
                       opening.solhab != Side::Debit || other->solhab != Side::Credit) {
                found << where + ": the two lines of a single booking do not mirror each other";
            }
        } else if (opening.seqcod == LineKind::Counter) {
            if (journal[end - 1].seqcod != LineKind::Total)
                found << where + ": a collective booking without its total lines";
        } else {
            found << where + ": a line that begins no booking";
        }
        // Checked for whatever shape the booking has, so one booking can give two findings.
        if (debit != credit) {
            found << QString("%1: debit %2, credit %3").arg(where, ToText(debit), ToText(credit));
        }
    }
    return found;
}

QStringList UnsoundLines(const Database& db) {
    std::set<int> posting;
    std::map<int, int> foreign;
    for (const Account& account : db.konti) {
        if (account.ktoart == AccountKind::Posting) posting.insert(account.ktonr);
        // Currency codes up to 1 count as the company currency, so those accounts have no entry
        // here.
        if (account.ktoart == AccountKind::Posting && account.ktowae > 1)
            foreign.emplace(account.ktonr, account.ktowae);
    }
    QStringList found;
    for (size_t record = 0; record < db.buch.size(); ++record) {
        const JournalLine& line = db.buch[record];
        const QString where = QString("record %1").arg(record + 1);
        if (!posting.contains(line.kto)) found << where + QString(": no posting account %1").arg(line.kto);
        // Its amount in account currency counts in the account's own currency.
        if (const auto kept = foreign.find(line.kto); kept != foreign.end() && line.waecod != kept->second)
            found << where + QString(": currency %1 on account %2 kept in currency %3")
                                 .arg(line.waecod)
                                 .arg(line.kto)
                                 .arg(kept->second);
        // A line need not name a counter account; 0 means that there is none to look up.
        if (line.gkto > 0 && !posting.contains(line.gkto))
            found << where + QString(": no posting account %1 to count against").arg(line.gkto);
        if (line.budat.isNull()) found << where + ": no date";
    }
    return found;
}

QStringList UnsoundAccounts(const Database& db) {
    QStringList found;
    // Balances carry their sign, so over the balance-sheet accounts they have to cancel out to
    // zero.
    Amount opening;
    for (const Account& account : db.konti) {
        if (account.ktoart != AccountKind::Posting) continue;
        const QString number = QString::number(account.ktonr);
        if (account.ktogrup == AccountGroup::BalanceSheet) opening += account.esfir;
        if (account.ktogrup == AccountGroup::IncomeStatement && !account.esfir.IsZero())
            found << number + ": an opening balance in the income statement";
        if (account.ktogrup == AccountGroup::IncomeStatement && !account.eskto.IsZero())
            found << number + ": an opening balance in account currency in the income statement";
        // With just one currency involved, both amounts of such an account must be the same.
        if (account.ktowae <= 1 && account.eskto != account.esfir)
            found << number + ": in the company currency, with another opening balance in account currency";
        if (account.ktowae <= 1 && account.umskto != account.umsfir)
            found << number + ": in the company currency, with another turnover in account currency";
    }
    if (!opening.IsZero()) found << "the opening balances of the balance sheet leave " + ToText(opening);
    return found;
}

}  // namespace

QStringList Disagreements(const Database& db) {
    return UnsoundBookings(db) + UnsoundLines(db) + UnsoundAccounts(db) + JournalDisagreements(db);
}

QStringList JournalDisagreements(const Database& db) {
    std::map<int, Amount> sums, foreignSums;
    for (const JournalLine& line : db.buch) {
        const bool credit = line.solhab == Side::Credit;
        // Debits add and credits subtract, in both currencies.
        sums[line.kto] += credit ? -line.betfir : line.betfir;
        foreignSums[line.kto] += credit ? -line.betkto : line.betkto;
    }
    const int result = db.firma.empty() ? 0 : db.firma[0].erfktobi;
    Amount income;
    for (const Account& account : db.konti) {
        if (account.ktoart == AccountKind::Posting && account.ktogrup == AccountGroup::IncomeStatement)
            income += sums[account.ktonr];
    }
    // The result account is expected to carry the income statement's total besides its own lines:
    // if the income accounts sum to -500 and its own lines to 200, its stored turnover must be
    // -300. This comes after the loop, so that the addition cannot flow into the total itself.
    sums[result] += income;
    QStringList differing;
    const auto compare = [&](const Account& account, Amount stored, Amount summed, const QString& what) {
        if (stored != summed) {
            differing << QString("%1: %2 stored, %3 in the journal%4")
                             .arg(account.ktonr)
                             .arg(ToText(stored), ToText(summed), what);
        }
    };
    for (const Account& account : db.konti) {
        if (account.ktoart != AccountKind::Posting) continue;
        // An account without journal lines gets a sum of zero here, so a stored turnover on it is
        // reported.
        compare(account, account.umsfir, sums[account.ktonr], "");
        // An account in a foreign currency keeps its lines' amounts in that currency as a turnover of its
        // own.
        if (account.ktowae > 1)
            compare(account, account.umskto, foreignSums[account.ktonr], " in account currency");
    }
    return differing;
}

QString ReportText(const Database& db) {
    QString text;
    for (const ReportPage& page : db.tr_report) {
        text += QString("page %1: %2\n").arg(page.pageid).arg(Cells(page));
        int blanks = 0;
        // Writes the count of blank lines gathered so far and sets it back to 0; without any it
        // writes nothing. Three blank lines before a filled one become "(3 blank)".
        const auto closeRun = [&] {
            text += blanks > 0 ? QString("(%1 blank)\n").arg(std::exchange(blanks, 0)) : QString();
        };
        for (const ReportLine& line : db.tr_report_detail) {
            // The lines are searched anew for each page, so they need not be grouped by page, but
            // keep their order within it.
            if (line.pageid != page.pageid) continue;
            const QString cells = Cells(line);
            if (!cells.isEmpty()) closeRun();
            cells.isEmpty() ? void(++blanks) : void(text += cells + '\n');
        }
        // Blank lines at the foot of the page have no filled line after them to close the run.
        closeRun();
    }
    return text;
}

}  // namespace talo
