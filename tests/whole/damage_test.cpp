/*
 * Replaces one file of a sound set with a damaged copy, restarts, and lets the program load,
 * check, reconstruct, print or repair from it, many times over. `Damaged` draws one kind of
 * damage, `ForEachDamage` puts it in place and counts the refusals, and each suite supplies the
 * files and the work. The tests that load or paint also demand that more than a tenth of the
 * copies is refused, so that damage without effect does not pass for robustness. The repair test
 * demands no refusal at all.
 */
#include <QImage>

#include <random>
#include <set>

#include "carriers/consistency_check.h"
#include "carriers/load.h"
#include "carriers/reconstruction.h"
#include "carriers/repair.h"
#include "frame/report_document.h"
#include "frame/roll_up.h"
#include "masterdata/chart_check.h"
#include "platform/print/page_painter.h"
#include "reports/balance_sheet.h"
#include "support/books.h"
#include "support/judges.h"

// Files damaged in thousands of seeded ways. Each must end in a failure that names a file, or be read
// as rows that all rules can work with: no crash, no hang, no other exception.
namespace talo {
namespace {

constexpr int kWaysPerFile = 400;

QByteArray Damaged(QByteArray bytes, std::mt19937& random) {
    // The limit must be above zero, so the file to damage may not be empty.
    const auto below = [&](qsizetype limit) { return static_cast<qsizetype>(random() % limit); };
    const auto oneOf = [&](QByteArrayView choices) { return choices[below(choices.size())]; };
    // Some kinds of damage strike only these first bytes, where a single wrong byte upsets the
    // most.
    const qsizetype head = std::min<qsizetype>(bytes.size(), 520);
    switch (below(8)) {
        // Keeps 0 to size - 1 bytes, so at least one is cut off.
        case 0: return bytes.left(below(bytes.size()));
        case 1: return bytes.remove(below(bytes.size()), 1 + below(200));
        // The length is given because the choices begin with a zero byte, which would otherwise
        // end the text.
        case 2: return bytes.insert(below(bytes.size()), QByteArray(1 + below(200), oneOf({"\0 9\xFF", 4})));
        case 3:  // absurd counts and lengths, in a table's header or a memo's first entry
            // Overwrites four bytes with one repeated value, starting at 0 to 11 or, in a file of
            // 520 bytes or more, at 512 to 516.
            return bytes.replace(below(2) ? below(12) : head - 8 + below(5), 4,
                                 QByteArray(4, oneOf({"\0\x7F\xFF", 3})));
        // Field descriptors in a table's header are 32 bytes long with the type letter at offset
        // 11, so this hits 43, 75 and so on. A draw of 0 hits byte 11 of the header itself.
        case 4: bytes[std::min(head - 1, 32 * below(16) + 11)] = oneOf("CNDLMFIB?"); return bytes;
        case 5: bytes[below(head)] = static_cast<char>(random()); return bytes;
        case 6:  // still well-formed, but other figures and codes
            // Draws 40 positions and changes only those that hold a digit, so lengths and
            // separators stay as they were.
            for (int count = 0; count < 40; ++count) {
                if (char& byte = bytes[below(bytes.size())]; std::isdigit(static_cast<unsigned char>(byte)))
                    byte = oneOf("0123456789");
            }
            return bytes;
        default:
            // Flips one to four single bits anywhere in the file.
            for (qsizetype count = 1 + below(4); count > 0; --count)
                bytes[below(bytes.size())] ^= static_cast<char>(1 << below(8));
            return bytes;
    }
}

class Damage : public BooksTest, public testing::WithParamInterface<const char*> {
protected:
    // Returns how many of the damaged files were refused.
    int ForEachDamage(const QString& path, int ways, const std::function<void()>& use) {
        const QByteArray sound = Bytes(path);
        // Seeded from the parameter with a fixed hash seed, so each file meets the same series of
        // damage in every run.
        std::mt19937 random(qHash(QString(GetParam()), 0));
        int refused = 0;
        // Stops at the first way that fails an expectation, whose number the trace then shows.
        for (int way = 0; way < ways && !HasFailure(); ++way) {
            SCOPED_TRACE(way);
            // Each copy is made from the sound bytes, so damage does not add up from one way to
            // the next.
            PutFile(path, Damaged(sound, random));
            // Drops what the program had already read, so that the damaged file is really used.
            Restart();
            try {
                // Only a `Failure` counts as a refusal; any other exception leaves the loop and
                // fails the test.
                use();
            } catch (const Failure& failure) {
                ++refused;
                EXPECT_TRUE(failure.number == ErrorNumber::DamagedFile ||
                            failure.number == ErrorNumber::FileMissing)
                    << failure.text;
                EXPECT_TRUE(failure.text.contains(QRegularExpression(R"(\.(dbf|dbc|fpt|json))")))
                    << failure.text;
            }
        }
        return refused;
    }

    // The program's check, which reaches a verdict on damaged books too, against what the rows show.
    void SeesWhatTheDamageDid() {
        std::set<int> posting;
        for (const Account& account : db().konti) {
            if (account.ktoart == AccountKind::Posting) posting.insert(account.ktonr);
        }
        Amount debit, credit;
        bool unknownAccount = false, noDate = false;
        // Takes debit, credit, unknown accounts and missing dates from the rows alone, to compare
        // with the program's verdicts.
        for (const JournalLine& line : db().buch) {
            (line.solhab == Side::Debit ? debit : credit) += line.betfir;
            unknownAccount = unknownAccount || !posting.contains(line.kto);
            noDate = noDate || line.budat.isNull();
        }
        Progress silent;
        const QStringList failures = CheckConsistency(db(), silent).failures;
        ASSERT_EQ(failures.size(), kConsistencyTests.size());
        // The positions 5, 8 and 12 depend on the order of the consistency tests; whoever reorders
        // those has to adapt them here. An empty text means that the test passed.
        EXPECT_EQ(failures[5].isEmpty(), debit == credit) << failures[5];
        EXPECT_EQ(failures[8].isEmpty(), !unknownAccount) << failures[8];
        EXPECT_EQ(failures[12].isEmpty(), !noDate) << failures[12];
    }

    void WorkWithTheBooks() {
        // Asks every table, including any that the steps below do not use.
        for (const TableBase* table : db().Tables()) table->Image();
        // The steps below need the company's row, which damage may have removed.
        if (db().firma.empty()) return;
        Progress silent;
        // Comes before the reconstruction, so that the check judges the rows as the damage left
        // them. It is skipped when the account named by `erfktobi` is not in the chart.
        if (db().konti.Find(db().Firma().erfktobi)) SeesWhatTheDamageDid();
        ReconstructTurnovers(db(), silent);
        TestChart(db(), silent);
        // The figures do not matter here, only that the calculation comes to an end.
        std::ignore = CalcBilanz(db());
        WriteBalanceSheet(db(),
                          {.type = BalanceType::Final,
                           .scope = PrintScope::Everything,
                           .date = LatestMonthEnd(db()),
                           .versionDate = {}},
                          clock.Now());
        db().tr_report_detail.Image();
    }
};

using DamagedYearFile = Damage;
TEST_P(DamagedYearFile, IsRefusedOrLoadsSoundly) {
    LoadTemplate();
    const int refused = ForEachDamage(QString("E:\\") + GetParam(), kWaysPerFile, [&] {
        Progress silent;
        QStringList losses;
        LoadYear(files, db(), {"E:\\", 2026, 1}, silent, losses);
        WorkWithTheBooks();
    });
    // More than 40 of the 400 copies.
    EXPECT_GT(refused, kWaysPerFile / 10);
    // After all these loads the stored books must still open with their own company.
    Restart();
    EXPECT_EQ(db().Firma().fnr, 2);
}
INSTANTIATE_TEST_SUITE_P(, DamagedYearFile,
                         testing::Values("F1260001.dbf", "F1260001.fpt", "K1260001.dbf", "B1260001.dbf"));

using DamagedTable = Damage;
TEST_P(DamagedTable, IsRefusedOrReadSoundly) {
    LoadSample();
    // Makes sure that the log table holds a row for the damage to hit.
    db().talog.Append({clock.Today(), "10:30:00", "Daten ablegen", 1, "Muster AG"});
    db().Commit();
    EXPECT_GT(ForEachDamage(QString("DATA\\") + GetParam(), kWaysPerFile, [&] { WorkWithTheBooks(); }),
              kWaysPerFile / 10);
}

TEST_P(DamagedTable, CanAlwaysBeRepaired) {
    LoadSample();
    db().talog.Append({clock.Today(), "10:30:00", "Daten ablegen", 1, "Muster AG"});
    db().Commit();
    const auto repair = [&] {
        // Repair has to cope with each copy, and every table must be readable afterwards; a
        // `Failure` from either counts as refused.
        RepairTables(files, db());
        for (const TableBase* table : db().Tables()) table->Image();
    };
    // A quarter of the ways, 100 for each file, and none may be refused.
    EXPECT_EQ(ForEachDamage(QString("DATA\\") + GetParam(), kWaysPerFile / 4, repair), 0);
}
INSTANTIATE_TEST_SUITE_P(, DamagedTable,
                         testing::Values("TALOdb.dbc", "firma.dbf", "firma.fpt", "konti.dbf", "buch.dbf",
                                         "devisen.dbf", "master.dbf", "talog.dbf"));

using DamagedLayout = Damage;
TEST_P(DamagedLayout, IsRefusedOrPaints) {
    LoadTemplate();
    // A small grey image is enough, as no pixel is compared.
    QImage paper(210, 297, QImage::Format_Grayscale8);
    const int refused = ForEachDamage(QString("REPORTS\\") + GetParam(), kWaysPerFile, [&] {
        // Filled inside the loop, because the restart before each use comes first.
        db().tr_report.Replace({{.pageid = 1, .PageTitle = "Titel"}});
        db().tr_report_detail.Replace(
            {{.pageid = 1, .pc0 = "Text", .pc28 = "1.00", .stylepc28 = style::kDoubleRule}});
        // The same layout is loaded for both parameters, whichever of the two files is damaged.
        const PageLayout layout = PageLayout::Load(files, "r1_Bilanz");
        QPainter painter(&paper);
        PaintSheet(painter, paper.rect(), layout, ReportDocument(db(), "TALO"), 0);
    });
    EXPECT_GT(refused, kWaysPerFile / 10);
}
INSTANTIATE_TEST_SUITE_P(, DamagedLayout, testing::Values("page.json", "r1_Bilanz.json"));

}  // namespace
}  // namespace talo
