#pragma once

#include <QString>

#include "platform/tables/field.h"

namespace talo {

// A row of `tr_report`: the titles of one printed page. A cell "s6pc23" stands in title row 6 over the
// line column 23.
struct ReportPage {
    int pageid = 0;
    QString PageTitle{}, PageTitle2{};
    QString DatumCode{};
    QString s2pc02{};
    QString s3pc01{}, s3pc02{};
    QString s5pc23{}, s5pc25{}, s5pc27{}, s5pc28{};
    QString s6pc0{}, s6pc21{}, s6pc22{}, s6pc23{}, s6pc24{}, s6pc25{}, s6pc27{}, s6pc28{}, s6pc29{};

    static const FieldList<ReportPage>& Fields();
};

namespace style {
constexpr char kUnderlinedBold[] = "UB";
constexpr QChar kNoRule = u' ';
constexpr QChar kSingleRule = u'U';
constexpr QChar kDoubleRule = u'D';
}  // namespace style

// A row of `tr_report_detail`: the finished texts of one printed line.
struct ReportLine {
    int pageid = 0;
    CompactText pc0{};
    CompactText pc20{}, pc21{}, pc22{}, pc23{}, pc24{}, pc25{}, pc26{}, pc27{}, pc28{}, pc29{};
    CompactText stylepc0{};
    // The rules under the first, second and third amount column
    QChar stylepc26 = style::kNoRule, stylepc27 = style::kNoRule, stylepc28 = style::kNoRule;

    static const FieldList<ReportLine>& Fields();
};

}  // namespace talo
