/*
 * Describes the two tables behind a printout: one row per page with its titles, and one row per
 * printed line with its finished texts. Both lists are built on first use. Besides the columns
 * they pass a code page and the rule for texts that do not fit, which the settings, menu and log
 * lists leave out.
 */
#include "schema/tr_report.h"

namespace talo {

// Printouts use a dash that code page 850 lacks, while the books may hold line-drawing characters that
// Windows-1252 lacks. Paper is printed from the rows in memory, so the files may do without those.

const FieldList<ReportPage>& ReportPage::Fields() {
    // `pageid` has the same width here as in the line table, so a number that fits one fits the
    // other. Change both together.
    static const FieldList<ReportPage> fields(
        {
            {"pageid", &ReportPage::pageid, 6},           {"PageTitle", &ReportPage::PageTitle, 120},
            {"PageTitle2", &ReportPage::PageTitle2, 120}, {"DatumCode", &ReportPage::DatumCode, 11},
            {"s2pc02", &ReportPage::s2pc02, 60},          {"s3pc01", &ReportPage::s3pc01, 120},
            {"s3pc02", &ReportPage::s3pc02, 60},          {"s5pc23", &ReportPage::s5pc23, 30},
            {"s5pc25", &ReportPage::s5pc25, 30},          {"s5pc27", &ReportPage::s5pc27, 30},
            {"s5pc28", &ReportPage::s5pc28, 30},          {"s6pc0", &ReportPage::s6pc0, 60},
            {"s6pc21", &ReportPage::s6pc21, 60},          {"s6pc22", &ReportPage::s6pc22, 30},
            {"s6pc23", &ReportPage::s6pc23, 30},          {"s6pc24", &ReportPage::s6pc24, 30},
            {"s6pc25", &ReportPage::s6pc25, 30},          {"s6pc27", &ReportPage::s6pc27, 30},
            {"s6pc28", &ReportPage::s6pc28, 30},          {"s6pc29", &ReportPage::s6pc29, 30},
        },
        CodePage::Windows1252(), UnfitTexts::MadeToFit);
    return fields;
}

const FieldList<ReportLine>& ReportLine::Fields() {
    // `stylepc0` is two wide because its style is a text such as "UB". The other three styles are
    // single characters, one rule each, and so are listed without a width. Both tables must keep
    // the same code page, or the titles and lines of one page could differ in their characters.
    static const FieldList<ReportLine> fields(
        {
            {"pageid", &ReportLine::pageid, 6},
            {"pc0", &ReportLine::pc0, 140},
            {"pc20", &ReportLine::pc20, 50},
            {"pc21", &ReportLine::pc21, 50},
            {"pc22", &ReportLine::pc22, 24},
            {"pc23", &ReportLine::pc23, 24},
            {"pc24", &ReportLine::pc24, 24},
            {"pc25", &ReportLine::pc25, 24},
            {"pc26", &ReportLine::pc26, 24},
            {"pc27", &ReportLine::pc27, 50},
            {"pc28", &ReportLine::pc28, 24},
            {"pc29", &ReportLine::pc29, 24},
            {"stylepc0", &ReportLine::stylepc0, 2},
            {"stylepc26", &ReportLine::stylepc26},
            {"stylepc27", &ReportLine::stylepc27},
            {"stylepc28", &ReportLine::stylepc28},
        },
        CodePage::Windows1252(), UnfitTexts::MadeToFit);
    return fields;
}

}  // namespace talo
