#pragma once

#include <QDate>
#include <QString>

#include <array>

#include "platform/tables/field.h"

namespace talo {

// One item of the annex, stored as an01_tx, an01_vj, an01_lj and so on.
struct NotesItem {
    QString tx;      // text
    WholeAmount vj;  // previous year
    WholeAmount lj;  // current year
};

// The row of `firma`: one while a company-year is loaded, none otherwise.
struct Company {
    int fnr = 0;
    QString fname;
    QString fort;
    int bhjahr = 0;  // closing year
    QDate bhvon;
    QDate bhbis;
    QString progname;
    QString waeiso;  // company currency
    int waecod = 0;

    int erfktobi = 0;  // result account of the balance sheet
    int erfktoer = 0;  // result account of the income statement
    int belegnr = 0;   // last voucher number issued
    int journalnr = 0;
    InterestRate zinssatz;

    // Entry
    bool autobelnr = false;
    bool koststell = false;
    bool mitmwst = false;
    bool nosambu = false;

    // Printing
    bool druckbnr = false;
    bool mitvoja = false;
    bool mitnotiz = false;
    bool mitzabst = false;
    bool fremdwvsp = false;
    bool bilmitnr = false;
    bool isokurz = false;
    bool anhang = false;
    bool mitrisiko = false;
    bool nurpdf = false;

    // VAT: the account classes gbkla1, 3 and 6 go to the accounts gbkto1, 3 and 6, all others to gbkto4
    bool allmwst = false;
    bool mwstsaldo = false;
    bool kmu = false;
    int gbkla1 = 0, gbkla3 = 0, gbkla6 = 0;
    int gbkto1 = 0, gbkto3 = 0, gbkto4 = 0, gbkto6 = 0;

    // Storage
    bool nosavesrv = false;
    bool archiv = false;
    QDate backdat;
    QString backtime;

    // Last runs and choices
    QDate vjabdat;
    QDate kudifdat;
    QDate bildat;
    int bilvers = 0;
    QDate ktodat;
    int ktovers = 0;
    bool bilcalc = false;

    // Print titles; an empty one means the built-in text
    QString t1b3, t1b6, t1b8, t1er, t1kz;
    QString t2b0;
    QString t2b1bi, t2b1er, t2b1kz;
    QString t2b2bi, t2b2er, t2b2kz;
    QString t2b3bi, t2b3er, t2b3kz;
    QString t2k0, t2k1, t2k2, t2k3;

    std::array<NotesItem, 15> an;
    QString comment;

    // Read by nothing; they stay so that year files keep their fields.
    bool bileng = false;
    bool buchkor = false;
    QDate bukodat;

    bool InPeriod(QDate date) const { return bhvon <= date && date <= bhbis; }
    QDate NotPastPeriod(QDate date) const { return std::min(date, bhbis); }
    // The day of the period nearest to `date`: what a booking dated by the program must not leave.
    QDate IntoPeriod(QDate date) const { return std::max(std::min(date, bhbis), bhvon); }
    // In the order of the routing: revenue, investments, direct and other expense.
    std::array<int, 4> VatAccounts() const { return {gbkto6, gbkto1, gbkto3, gbkto4}; }

    static constexpr int kNameWidth = 60;
    static const FieldList<Company>& Fields();
};

}  // namespace talo
