#include "support/judges.h"

#include <QProcess>

#include <map>

#include "carriers/consistency_check.h"
#include "support/values.h"

namespace talo {
namespace {

template <class Row>
QString Cells(const Row& row) {
    QStringList cells;
    for (const Field<Row>& field : Row::Fields()) {
        const QString text = ToText(field.get(row)).trimmed();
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
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(120'000) && process.exitCode() == 0)
        << program << ": " << QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Python(const QString& script, const QStringList& arguments) {
    return Output("/usr/bin/python3", QStringList{"-X", "utf8", "-"} + arguments, script);
}

QString PdfText(const QString& path) { return Output("pdftotext", {"-layout", path, "-"}); }

QStringList FailedChecks(const Database& db) {
    QStringList failed;
    Progress silent;
    int number = 0;
    for (const QString& failure : CheckConsistency(db, silent).failures) {
        ++number;
        if (!failure.isEmpty()) failed << QString::number(number) + ": " + failure.simplified();
    }
    return failed;
}

QStringList JournalDisagreements(const Database& db) {
    std::map<int, Amount> sums;
    for (const JournalLine& line : db.buch)
        sums[line.kto] += line.solhab == Side::Credit ? -line.betfir : line.betfir;
    const int result = db.firma.empty() ? 0 : db.firma[0].erfktobi;
    Amount income;
    for (const Account& account : db.konti) {
        if (account.ktoart == AccountKind::Posting && account.ktogrup == AccountGroup::IncomeStatement)
            income += sums[account.ktonr];
    }
    sums[result] = income;
    QStringList differing;
    for (const Account& account : db.konti) {
        if (account.ktoart == AccountKind::Posting && account.umsfir != sums[account.ktonr]) {
            differing << QString("%1: %2 stored, %3 in the journal")
                             .arg(account.ktonr)
                             .arg(ToText(account.umsfir), ToText(sums[account.ktonr]));
        }
    }
    return differing;
}

QString ReportText(const Database& db) {
    QString text;
    for (const ReportPage& page : db.tr_report) {
        text += QString("page %1: %2\n").arg(page.pageid).arg(Cells(page));
        int blanks = 0;
        const auto closeRun = [&] {
            text += blanks > 0 ? QString("(%1 blank)\n").arg(std::exchange(blanks, 0)) : QString();
        };
        for (const ReportLine& line : db.tr_report_detail) {
            if (line.pageid != page.pageid) continue;
            const QString cells = Cells(line);
            if (!cells.isEmpty()) closeRun();
            cells.isEmpty() ? void(++blanks) : void(text += cells + '\n');
        }
        closeRun();
    }
    return text;
}

}  // namespace talo
