#pragma once

#include <functional>

#include "schema/database.h"

namespace talo {

// Writes lists that run over several pages into the report tables. Each list begins on a page of its own,
// and every page is padded to its full length.
class PagedList {
public:
    // Gives the titles of a list's pages, which count from 1.
    using Titles = std::function<ReportPage(int pageOfList)>;

    // Empties the report tables.
    explicit PagedList(Database& db);

    void Begin(Titles titles);
    void End();

    // These go on on a further page when no row is left.
    void Add(ReportLine line);
    void AddBlank() { Add({}); }

    int RowsLeft() const;
    // Whether only the room for the carry-over is left.
    bool IsFull() const;
    // Closes the page with a blank row and the row of the running totals, and begins the next.
    void CarryOver(ReportLine totals);
    void TurnPage();

    // Null while the page has no row.
    ReportLine* LastRow();
    // Whether the list began on an earlier page.
    bool IsContinued() const { return pageOfList_ > 1; }

private:
    void BeginPage();

    Database& db_;
    Titles titles_;
    int pageid_ = 0;
    int pageOfList_ = 0;
    int rowsUsed_ = 0;
};

}  // namespace talo
