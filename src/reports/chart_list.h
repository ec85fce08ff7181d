#pragma once

#include <QDateTime>

#include "frame/report_document.h"

// The chart of accounts on paper, for the bookkeeper's desk or with all its codes.
namespace talo {

struct ChartListOptions {
    QDate date{};
    bool withAdditionalText = true;
    bool breaksLikeBalance = false;
    bool withCostCentres = false;
};

// Fills the report tables with the posting accounts under their titles.
void WriteChartList(Database& db, const ChartListOptions& options, const QDateTime& now);

// One line for each row of the chart, in stored order. The cells bear the names of its fields.
class TechnicalChart : public ReportDocument {
public:
    TechnicalChart(const Database& db, QString programName, const QDateTime& now);

    int SheetCount() const override;
    int LineCount(int sheet) const override;
    QString HeadCell(int sheet, const QString& name) const override;
    QString LineCell(int sheet, int line, const QString& name) const override;

private:
    ReportPage titles_;
};

}  // namespace talo
