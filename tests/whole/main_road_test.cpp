/*
 * Takes a set of books through a working session by keyboard alone: load, book single and
 * collective entries, print the balance sheet and store. The stored files are then read by a
 * Python script, which has Ledger add up the journal independently of the program. A second test
 * sends its keys ahead of the program and checks the booking that they make.
 */
#include "support/driver.h"
#include "support/judges.h"

namespace talo {
namespace {

using MainRoad = FormTest;

// Lets Ledger add up the stored journal, and prints every posting account whose stored turnover differs.
constexpr char kAudit[] = R"(
import subprocess, sys
from decimal import Decimal
from dbfread import DBF, FieldParser

class Exact(FieldParser):
    def parseN(self, field, data): return Decimal(data.decode())

def rows(letter): return list(DBF(f"{sys.argv[1]}/{letter}1260001.dbf", parserclass=Exact, lowernames=True))

(firma,), konti, buch = rows("F"), rows("K"), rows("B")
journal = "2026/01/01 all\n" + "".join(
    f"  k{line['kto']}  {-line['betfir'] if line['solhab'] else line['betfir']} CHF\n" for line in buch)
report = subprocess.run(["ledger", "-f", "-", "bal", "--flat", "--no-total", "-F", "%(account) %(quantity(total))\n"],
                        input=journal, capture_output=True, text=True, check=True).stdout
sums = {int(name[1:]): Decimal(total) for name, total in map(str.split, report.splitlines())}
sums[firma["erfktobi"]] = sum(sums.get(k["ktonr"], 0) for k in konti if k["ktoart"] == 1 and k["ktogrup"] == 2)
for k in konti:
    if k["ktoart"] == 1 and k["umsfir"] != sums.get(k["ktonr"], 0): print("differs:", k["ktonr"])
print(firma["fname"], firma["backdat"], len(buch), buch[-1]["butext"])
)";

TEST_F(MainRoad, LoadBookPrintAndStoreByKeyboard) {
    Press("F2");
    Type("1\n");
    EXPECT_EQ(Text("lblResult"), "Alle erforderlichen Daten sind erfolgreich geladen worden!");
    Wait();
    EXPECT_EQ(app().MainWindow().windowTitle(),
              "TALO - Finanzbuchhaltung 19.01          In Arbeit:  2026 - Muster AG -    1");
    // Both values are taken before anything is booked, because the checks further down measure the
    // growth.
    const size_t linesBefore = db().buch.size();
    const Amount euros = Konto(1021).umskto;

    Press("F4");
    Type("\n\n15062026\n6500\n1000\n89.9\n8.1\nk\nBürostühle geölt\n");
    Type("\n\n1021\n3210\n1000\n0.95\n\n0\nb\nVerkauf Lörrach\n");
    Press("Alt+V");
    ExpectBox("Verbuchen OK?").Yes();
    Escape();

    Type("\t\n1020\n");
    Type("\n30.6.26\n1100\n2500\n\nB\nKunde Meier\n");
    Type("\n\n1021\n\n470\n\n\n\n\nKauf Euro\n");
    Press("Alt+V");
    Enter(4);
    ExpectBox("Eingaben OK? Jetzt verbuchen?").Yes();
    Escape();
    // The single entry brings in 1000, and the collective line, for which 470 was typed, the other
    // 500.
    EXPECT_EQ(Konto(1021).umskto, euros + 1500_amt);

    Press("F5");
    Enter();
    ASSERT_EQ(Top(), "f_preview");
    // Runs of white space are reduced to single blanks here and in the expected texts, so the
    // column layout does not matter.
    const QString pdf = PdfText(SaveAsPdf()).simplified();
    // A balance of zero would make the comparison of the totals below say little.
    EXPECT_FALSE(Konto(1990).Balance().IsZero());
    EXPECT_THAT(pdf, HasText(QString("TOTAL AKTIVEN " + picnbet.Format(Konto(1990).esfir) + ' ' +
                                     picnbet.Format(Konto(1990).Balance()))
                                 .simplified()));
    // Both totals are compared with account 1990, so the two sides of the balance sheet must also
    // agree with each other.
    EXPECT_THAT(pdf, HasText(QString("TOTAL PASSIVEN " + picnbet.Format(Konto(1990).esfir) + ' ' +
                                     picnbet.Format(Konto(1990).Balance()))
                                 .simplified()));
    // Both results are printed with the opposite sign to the one stored in the accounts.
    EXPECT_THAT(pdf, HasText(QString("Jahresgewinn/-verlust " + picnbet.Format(-Konto(8999).umsvj) + ' ' +
                                     picnbet.Format(-Konto(2979).umsfir))
                                 .simplified()));
    EXPECT_THAT(pdf, HasText("Seite 2 von 2"));
    Escape();

    Press("F3");
    Enter();
    EXPECT_THAT(Text("edtProgress"), HasText("Datensicherung abgeschlossen!"));
    Wait();
    EXPECT_EQ(Top(), "");
    EXPECT_TRUE(db().firma.empty() && db().konti.empty() && db().buch.empty());
    // The store writes to three places, and each copy is audited by itself. The script prints a
    // line for each account that differs, so the single expected line also shows that none does.
    for (const char* place : {"E:\\", "C:\\vTALO\\DATEN", "C:\\vTALO\\SRVDATEN"}) {
        EXPECT_EQ(Python(kAudit, {Path(place)}),
                  QString("Muster AG 2026-06-15 %1 Zahlungsverkehr Juni\n").arg(linesBefore + 8));
    }
}

TEST_F(MainRoad, KeysTypedAheadAreNotLost) {
    TypeAhead(
        "F2 2 Enter F4 Enter Enter Enter 6 5 0 0 Enter 1 0 0 0 Enter 7 Num+, 5 Enter Enter Enter X Enter "
        "Alt+V J Esc Esc");
    EXPECT_EQ(Top(), "");
    // The keys 7, keypad comma and 5 make 7.50, so a lost digit or comma would show in this
    // turnover.
    EXPECT_EQ(Konto(6500).umsfir, 7.50_amt);
}

}  // namespace
}  // namespace talo
