/*
 * Answers risky questions with a bare Enter and checks that nothing is changed by it. Each
 * Question holds a way to its first box, the boxes that follow and a function that reads what must
 * stay the same. ChangesNothing walks the way, reads that state while the first box is open,
 * presses Enter on each box and reads the state again.
 */
#include "support/driver.h"

namespace talo {
namespace {

// Question needs the name for its functions, while the class itself takes Question as its
// parameter, so one of them has to be declared ahead.
class BlindEnter;

// A question whose other answer changes the books or the files.
struct Question {
    // It also becomes part of the test's name, for which GoogleTest takes only letters, digits and
    // underscores.
    std::string name;
    // From a fresh installation up to the first box.
    std::function<void(BlindEnter&)> reach;
    // The boxes that follow one another, each answered by Enter.
    QStringList boxes;
    // What an Enter on any of them must leave as it was.
    std::function<QByteArray(BlindEnter&)> subject;
    // The message that ends the way of the cautious answers, if any.
    QString end;
    // The field that a refused value keeps the focus in, if any.
    QString focus = {};
};

// GoogleTest would otherwise print the raw bytes of the struct when a case fails.
void PrintTo(const Question& question, std::ostream* out) { *out << question.name; }

class BlindEnter : public FormTest, public testing::WithParamInterface<Question> {
public:
    // As a member, the list gives its lambdas the access of the class. It is public because the
    // instantiation calls it from outside.
    static std::vector<Question> Questions();
};

std::vector<Question> BlindEnter::Questions() {
    const auto books = [](BlindEnter& test) { return test.Snapshot(); };
    const auto vatStatement = [](BlindEnter& test) {
        test.LoadTemplate();
        // The amount includes its tax: 108.10 is 100 and 8.10 at 8.1 percent, which gives the
        // statement something to transfer.
        test.Book(4200, 1000, 108.10_amt,
                  {.budat = "10.02.2026"_date, .belart = u'F', .mwstsatz = 8.1_pct, .butext = "Rechnung"});
        // This line stands for an earlier transfer, so that the deletion has something to find.
        test.Book(2200, 1170, 5_amt, {.budat = "31.01.2026"_date, .belart = u'm', .butext = "MWST"});
        test.Open("fr_mwst");
    };
    // Up to the date field of the entry forms' first line.
    const auto singleEntry = [](BlindEnter& test) {
        test.LoadTemplate();
        test.Press("F4 Enter");
        test.Enter();
    };
    const auto collectiveEntry = [](BlindEnter& test) {
        test.LoadTemplate();
        test.Press("F4");
        test.Type("\t\n1000\n");
        test.Enter();
    };
    // Whether the program still runs, and what it holds.
    const auto running = [](BlindEnter& test) { return test.HasEnded() ? "ended" : test.Snapshot(); };
    const QString outside = "Datum passt nicht in Buchhaltungsperiode!\nTrotzdem weiter?";
    const QString invalid = "Ungültiges Datum!\nTrotzdem weiter?";
    // The lambdas that use the locals above capture them by copy, because the list lives on after
    // this function has returned.
    return {
        {"AnEntryDateOutsideThePeriod",
         [=](BlindEnter& test) {
             singleEntry(test);
             // The year is typed as well, since a date without one would be completed to lie
             // within the period.
             test.Type("1.1.27\n");
         },
         {outside},
         books,
         {},
         "txtBudat"},
        {"AnEmptyEntryDate",
         [=](BlindEnter& test) {
             singleEntry(test);
             test.Press("Ctrl+A Del Enter");
         },
         {invalid},
         books,
         {},
         "txtBudat"},
        {"DeletingAnEntryRow",
         [=](BlindEnter& test) {
             singleEntry(test);
             // The row is completed but not posted, so the case counts the rows of the grid
             // instead of looking at the journal.
             test.Type("1.6.26\n6500\n1000\n5\n\n\n\n");
             test.Press("Ctrl+E Enter Esc");
         },
         {"Soll diese eine Zeile gelöscht werden?"},
         [](BlindEnter& test) { return QByteArray::number(test.GridRowCount("grdBuchtemp")); },
         {}},
        {"ACollectiveLineDateOutsideThePeriod",
         [=](BlindEnter& test) {
             collectiveEntry(test);
             test.Type("1.1.27\n");
         },
         {outside},
         books,
         {},
         "txtBudat"},
        {"AnEmptyCollectiveLineDate",
         [=](BlindEnter& test) {
             collectiveEntry(test);
             test.Press("Ctrl+A Del Enter");
         },
         {invalid},
         books,
         {},
         "txtBudat"},
        {"ACollectiveBookingDateOutsideThePeriod",
         [=](BlindEnter& test) {
             collectiveEntry(test);
             // The line itself gets a date within the period, so that the question comes only from
             // the date of the total line typed after it.
             test.Type("1.6.26\n\n3200\n5\n\n\n\n");
             test.Press("Alt+V");
             test.Type("1.1.27\n");
         },
         {outside},
         books,
         {},
         "txtSamBudat"},
        // The editor holds the date in the line while it asks, and stores each line as it is left.
        {"AnEditedDateOutsideThePeriod",
         [](BlindEnter& test) {
             test.LoadTemplate();
             test.Book(6500, 1000, 95_amt, {.budat = "15.03.2026"_date});
             test.Open("f_buchen_edit");
             test.Press("F7 Ctrl+Home");
             test.Type("1.1.27\n");
         },
         {outside},
         [](BlindEnter& test) { return test.Bytes("DATA\\buch.dbf"); },
         {}},
        {"AnExchangeDifferenceDateOutsideThePeriod",
         [=](BlindEnter& test) {
             test.LoadForeignCurrencies();
             test.Press("Alt+B K Ctrl+E");
             test.Type("1.1.27\n");
         },
         {outside},
         books,
         {},
         "txtBudat"},
        {"DeletingAnAccount",
         [](BlindEnter& test) {
             test.LoadTemplate();
             test.Open("f_kontenstamm");
             test.Press("Ctrl+N");
             test.Type("1021\n");
             test.Press("Ctrl+D");
         },
         {"Möchten Sie den Datensatz löschen?"},
         books,
         {}},
        {"EmptyingTheLog",
         [](BlindEnter& test) {
             // The log gets a line first, and the commit brings it into the file whose bytes are
             // compared.
             test.db().talog.Append({test.clock.Today(), "08:00:00", "Daten ablegen", 7, "Alt AG"});
             test.db().Commit();
             test.Open("f_master");
             test.Press("Alt+L");
         },
         {"Soll die Log-Datei gelöscht werden?"},
         [](BlindEnter& test) { return test.Bytes("DATA\\talog.dbf"); },
         "Log-Datei nicht verändert!"},
        {"ReplacingTheWorkingFiles",
         [](BlindEnter& test) {
             // The rate is altered so that a replacement by the standard file would show in the
             // bytes.
             test.db().devisen.Edit(1).waekurs = 2_rate;
             test.db().Commit();
             test.Press("Alt+X R Enter");
         },
         {"Alle Arbeitsdateien durch intakte Standarddateien ersetzen"},
         [](BlindEnter& test) { return test.Bytes("DATA\\devisen.dbf"); },
         "Modul abgebrochen. Keine Dateien verändert!"},
        {"PostingTheVatTransfers",
         [=](BlindEnter& test) {
             vatStatement(test);
             test.Type("\t\t\t\t\t\t \t\n");
         },
         {"Sollen sie jetzt verbucht werden?"},
         books,
         {}},
        {"DeletingTheVatTransfers",
         [=](BlindEnter& test) {
             vatStatement(test);
             test.Press("Alt+L");
         },
         {"Alle bisherigen MWST-Umbuchungen löschen?"},
         books,
         {}},
        {"TakingNamesAndLayoutFromThePreviousYear",
         [](BlindEnter& test) {
             test.LoadSample();
             // The company's name and the spacing and name of account 1000 are set apart from the
             // previous year's. Each of the three boxes offers to take over one of them, and a
             // wrong default would show in the text that the subject joins from all three.
             test.db().EditFirma().fname = "Muster Holding AG";
             test.db().EditFirma().vjabdat = {};
             test.EditKonto(1000).zeilabst = 5;
             test.EditKonto(1000).ktoname = "Tresor";
             test.db().Commit();
             test.Open("f_fibu_definitiv");
             // This notice comes before the questions under test and has to be confirmed to reach
             // them.
             test.ExpectBox("(Belegart A) werden zurückgebucht.").Ok();
             test.Press("Up Alt+A Enter");
         },
         {"Soll die Bezeichnung vom Vorjahr: \"Muster AG\"", "Unterstreichung und Leerzeilen",
          "Soll die Bezeichnung vom Vorjahr: \"Kasse"},
         [](BlindEnter& test) {
             const Account& cash = test.Konto(1000);
             return (test.db().Firma().fname + cash.ktoname + QString::number(cash.zeilabst)).toUtf8();
         },
         "Aktuelle Buchhaltung mit Vorjahressaldi aufdatiert."},
        // The error box's Abort ends the program; Enter gives the step up.
        {"AFailedStep",
         [](BlindEnter& test) {
             // Only one write fails, and only once. Ending the program would show as "ended" in
             // the comparison.
             test.disk.FailAt(0, TestDisk::Fault::Once);
             test.Run([&] {
                 test.db().talog.Append();
                 test.db().Commit();
             });
         },
         {"kann nicht geschrieben werden"},
         [](BlindEnter& test) { return test.HasEnded() ? "ended" : test.Bytes("DATA\\talog.dbf"); },
         {}},
        {"AFailedStepThatHasCommitted",
         [](BlindEnter& test) {
             // The failure is tied to one file, so the first commit, which writes the log, goes
             // through and the second one fails. The log may therefore differ afterwards, and only
             // the rates file is compared.
             test.disk.FailOn("devisen.dbf");
             test.Run([&] {
                 test.db().talog.Append();
                 test.db().Commit();
                 test.db().devisen.Edit(1).waekurs = 2_rate;
                 test.db().Commit();
             });
         },
         {"devisen.dbf kann nicht geschrieben werden"},
         [](BlindEnter& test) { return test.HasEnded() ? "ended" : test.Bytes("DATA\\devisen.dbf"); },
         {}},
        {"EndingTheProgramWithTheYearLoaded",
         [](BlindEnter& test) {
             test.LoadTemplate();
             test.Press("Alt+D B");
         },
         {"Geladene Daten noch nicht gespeichert!"},
         running,
         {}},
        // The form's first two Enters would repeat the reversal of the accruals.
        {"RepeatingTheDefinitiveTransfer",
         [](BlindEnter& test) {
             test.LoadSample();
             // A date here marks the transfer as done already, which brings up the question about
             // repeating it.
             test.db().EditFirma().vjabdat = "01.01.2026"_date;
             test.db().Commit();
             test.Open("f_fibu_definitiv");
             test.ExpectBox("(Belegart A) werden zurückgebucht.").Ok();
         },
         {"Soll dieser Vorgang wirklich wiederholt werden?"},
         [](BlindEnter& test) { return test.Top() == "f_fibu_definitiv" ? "opened" : test.Snapshot(); },
         {}},
    };
}

TEST_P(BlindEnter, ChangesNothing) {
    GetParam().reach(*this);
    // This is read with the first box already open, so whatever the way there has changed belongs
    // to the state that must be kept.
    const QByteArray before = GetParam().subject(*this);
    for (const QString& box : GetParam().boxes) {
        ExpectBox(box);
        // Enter takes the button that the box offers by default, which is what the case is about.
        Enter();
    }
    EXPECT_EQ(GetParam().subject(*this), before);
    // After a refused date the user must be able to correct it at once, so the focus has to be
    // back in that field.
    if (!GetParam().focus.isEmpty()) {
        EXPECT_EQ(Focus(), GetParam().focus);
    }
    // The closing message is confirmed last, after the state has been compared.
    if (!GetParam().end.isEmpty()) ExpectBox(GetParam().end).Ok();
}
// GoogleTest builds the list when it registers the tests, before a fixture exists. That is why the
// cases hold functions to be called later and not prepared data.
INSTANTIATE_TEST_SUITE_P(, BlindEnter, testing::ValuesIn(BlindEnter::Questions()),
                         [](const testing::TestParamInfo<Question>& info) { return info.param.name; });

}  // namespace
}  // namespace talo
