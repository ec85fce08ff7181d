/*
 * Types dates without a year into the date fields of entry forms, the journal editor, the interest
 * calculator and reports, and checks the year that the program adds. Most tests hand
 * ExpectEachCase a field and the ways into and out of its form. It sets the period of each case,
 * opens the form, lets the field take a full date and then types the short one over it. The period
 * has to be committed before the form opens, and the form closed again before the next case.
 */
#include "reports/account_sheets.h"
#include "support/driver.h"

namespace talo {
namespace {

// A date typed without its year, over a date that stands in the field, in a company of that period.
struct YearlessDate {
    QDate from, to;
    QString current, typed;
    QDate expected;
};

// A period from April to March spans two calendar years, so the year of the replaced date is not
// always right: "20.4" over 05.01.2027 must become 20.04.2026, and "5.1" over 17.04.2026 must
// become 05.01.2027. A day alone takes its month from the replaced date as well, so "20" over
// 05.01.2027 becomes 20.01.2027. The period that ends on 29.02.2028 has its leap day only in the
// later year.
const std::vector<YearlessDate> kYearlessDates = {
    {"01.04.2026"_date, "31.03.2027"_date, "05.01.2027", "20.4", "20.04.2026"_date},
    {"01.04.2026"_date, "31.03.2027"_date, "17.04.2026", "5.1", "05.01.2027"_date},
    {"01.04.2026"_date, "31.03.2027"_date, "17.04.2026", "0501", "05.01.2027"_date},
    {"01.04.2026"_date, "31.03.2027"_date, "17.04.2026", "31.3.", "31.03.2027"_date},
    {"01.04.2026"_date, "31.03.2027"_date, "05.01.2027", "1.4", "01.04.2026"_date},
    {"01.04.2026"_date, "31.03.2027"_date, "05.01.2027", "20", "20.01.2027"_date},
    {"01.03.2027"_date, "29.02.2028"_date, "15.03.2027", "29.2", "29.02.2028"_date},
    {"01.03.2027"_date, "29.02.2028"_date, "29.02.2028", "1.3", "01.03.2027"_date},
    {"01.01.2026"_date, "31.12.2026"_date, "15.06.2026", "5.1", "05.01.2026"_date},
    {"01.01.2026"_date, "31.12.2026"_date, "31.12.2026", "1.1", "01.01.2026"_date},
};

class DatesInPeriod : public FormTest {
protected:
    void SetUp() override {
        Start();
        LoadTemplate();
    }

    void SetPeriod(QDate from, QDate to) {
        Company& company = db().EditFirma();
        // The year of the books is that in which the period ends, so April 2026 to March 2027
        // gives 2027.
        std::tie(company.bhvon, company.bhbis, company.bhjahr) = std::tuple(from, to, to.year());
        db().Commit();
    }

    // `open` leaves the form with `field` ready to take a date, and `close` closes it again. The field
    // after it gets `next`, so that it can be left for the date again.
    void ExpectEachCase(const QString& field, const std::function<void()>& open,
                        const std::function<void()>& close, const QString& next = {},
                        const std::vector<YearlessDate>& cases = kYearlessDates) {
        for (const YearlessDate& example : cases) {
            SetPeriod(example.from, example.to);
            open();
            Click(field);
            Press("Ctrl+A");
            // The tab leaves the field, so the full date is already taken in when the short one
            // replaces it.
            Type(example.current + "\t" + next);
            Click(field);
            Type(example.typed + "\t");
            EXPECT_EQ(Text(field), FormatDate(example.expected))
                << qPrintable(field) << ": " << qPrintable(example.typed) << " over "
                << qPrintable(example.current) << " in " << qPrintable(FormatDate(example.from));
            close();
        }
    }
};

TEST_F(DatesInPeriod, SingleAndCollectiveEntry) {
    // Two Escapes bring up the question about deleting the row, and No keeps it. The further
    // Escapes are limited to three, so that a form that will not close fails the assertion instead
    // of looping forever. The assertion ends only this lambda, and ExpectEachCase goes on with its
    // next case.
    const auto leaveRow = [this] {
        Press("Esc Esc");
        ExpectBox("Soll diese eine Zeile gelöscht werden?").No();
        for (int times = 0; times < 3 && !Top().isEmpty(); ++times) Escape();
        ASSERT_EQ(Top(), "");
    };
    ExpectEachCase(
        "txtBudat", [this] { Press("F4 Enter Enter"); }, leaveRow, "6500");
    ExpectEachCase(
        "txtBudat",
        [this] {
            Press("F4 Tab Enter");
            Type("1020\n\n");
        },
        leaveRow, "6500");
}

TEST_F(DatesInPeriod, TheTotalLineOfACollectiveBooking) {
    ExpectEachCase(
        "txtSamBudat",
        [this] {
            Press("F4 Tab Enter");
            // The line is dated on the first day of the period just set, because one fixed date
            // would lie outside some of the periods and bring up a question of its own.
            Type("1000\n\n" + FormatDate(db().Firma().bhvon) + "\n3200\n5\n\n\n\n");
            Press("Alt+V");
        },
        [this] {
            // Escape asks to post from some of the fields, and then to drop the pending rows.
            for (int step = 0; step < 6 && !Top().isEmpty(); ++step) {
                // The box on top is read anew at each step, as the number and order of the boxes
                // depend on the field that has the focus.
                const QString top = Top();
                if (top.contains("Jetzt verbuchen?")) {
                    ExpectBox(top).No();
                } else if (top.contains("wieder löschen") || top.contains("annulliert")) {
                    ExpectBox(top).Ok();
                } else {
                    Escape();
                }
            }
            ASSERT_EQ(Top(), "");
        });
}

TEST_F(DatesInPeriod, ExchangeDifferencesAndJournalEditor) {
    ExpectEachCase(
        "txtBudat", [this] { Press("Alt+B K Ctrl+E"); }, [this] { Press("Ctrl+U Esc"); });
    ExpectEachCase(
        "txtBudat", [this] { Open("f_buchen_edit"); },
        [this] {
            Click("closeBox");
            // Closing the editor brings another form to the top, which needs an Escape of its own.
            ASSERT_EQ(Top(), "f_fibu_reko");
            Escape();
            Wait();
        });
}

TEST_F(DatesInPeriod, TheJournalEditorsDateCells) {
    // The date is typed into a cell of the grid here, so ExpectEachCase does not fit. One booking
    // serves all cases: its date is overwritten in the table before the editor opens, and the
    // result is read from the stored record instead of from the screen.
    Book(6500, 1000, 95_amt);
    for (const YearlessDate& example : kYearlessDates) {
        SetPeriod(example.from, example.to);
        db().buch.Edit(0).budat = *ParseDate(example.current, {});
        db().Commit();
        Open("f_buchen_edit");
        Press("F7 Ctrl+Home");
        Type(example.typed + "\n");
        EXPECT_EQ(db().buch[0].budat, example.expected)
            << qPrintable(example.typed) << " over " << qPrintable(example.current);
        Click("closeBox");
        ASSERT_EQ(Top(), "f_fibu_reko");
        Escape();
        Wait();
    }
}

TEST_F(DatesInPeriod, TheInterestCalculator) {
    EditKonto(1010).eskto = EditKonto(1010).esfir = 100_amt;
    db().Commit();
    ExpectEachCase(
        "txtDatum",
        [this] {
            Open("f_kontenstamm");
            Type("1010\n");
            Press("Alt+Z");
        },
        [this] {
            // The calculator was opened from the chart of accounts, so more than one window may
            // have to be closed.
            for (int step = 0; step < 3 && !Top().isEmpty(); ++step) Escape();
            ASSERT_EQ(Top(), "");
        });
}

TEST_F(DatesInPeriod, Reports) {
    const auto close = [this] { Escape(); };
    ExpectEachCase(
        "txtBilanzDatum", [this] { Open("fr_bilanz"); }, close);
    ExpectEachCase(
        "txtKonblaDat", [this] { Open("fr_kontoblatt"); }, close);
    const auto extract = [this] {
        // The mode is stored with the company and so must be set before the form opens. Both ends
        // of the extract's date range are then tested, each with a newly opened form.
        db().EditFirma().ktovers = static_cast<int>(SheetMode::Extract);
        db().Commit();
        Open("fr_kontoblatt");
    };
    ExpectEachCase("txtDatVon7", extract, close);
    ExpectEachCase("txtDatBis7", extract, close);
    ExpectEachCase(
        "txtBilanzDatum", [this] { Open("fr_bilanzvergleich"); }, close);
    ExpectEachCase(
        "txtJournalDatum", [this] { Open("fr_journal"); }, close);
    ExpectEachCase(
        "txtKonPlanDatum", [this] { Open("fr_kontenplan"); }, close);
}

// The day a list is printed, the rates' date of all companies and the period itself are no dates of the
// loaded year: they take the year of the date that they replace.
TEST_F(DatesInPeriod, ADateOfNoLoadedYearTakesNoYearFromThePeriod) {
    // The period is the same as in the table, but the result differs: "5.1" over 17.04.2026 stays
    // in 2026, although 05.01.2026 lies before the period.
    const YearlessDate january{"01.04.2026"_date, "31.03.2027"_date, "17.04.2026", "5.1", "05.01.2026"_date};
    const YearlessDate april{"01.04.2026"_date, "31.03.2027"_date, "05.01.2027", "20.4", "20.04.2027"_date};
    const auto close = [this] { Escape(); };
    const auto undoAndClose = [this] {
        // The edit is undone before the form is left, so that the typed date is not carried into
        // the next case.
        Press("Ctrl+U");
        Escape();
        ASSERT_EQ(Top(), "");
    };
    ExpectEachCase("txtDruckDatum", [this] { Open("fr_mwst"); }, close, {}, {january, april});
    ExpectEachCase("txtVersDatum",
                   [this] {
                       Open("fr_bilanz");
                       // The date can be typed only while its field is enabled, and a click on a
                       // box that is already ticked would turn it off.
                       if (!IsEnabled("txtVersDatum")) Click("chkVersDatum");
                   },
                   close, {}, {january, april});
    ExpectEachCase("txtWaeDat",
                   [this] {
                       Open("fr_devisenkurs");
                       Press("Ctrl+E");
                   },
                   undoAndClose, {}, {january, april});
    const auto editCompany = [this] {
        Open("f_firma");
        Press("Ctrl+E");
    };
    // The start of the period is tried over a date in its first calendar year, and the end over
    // one in its second.
    ExpectEachCase("txtBhvon", editCompany, undoAndClose, {}, {january});
    ExpectEachCase("txtBhbis", editCompany, undoAndClose, {}, {april});
}

}  // namespace
}  // namespace talo
