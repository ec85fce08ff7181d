#pragma once

#include "frame/ctrls/frm.h"
#include "platform/print/document.h"

namespace talo {

// The course that all print forms share.
class PrintForm : public frm {
protected:
    using frm::frm;

    // The print button, which is the default button, and the exit button. Add them after the fields.
    cmd& AddPrintButtons(std::function<void()> print);
    // Rolls the totals up and commits, or warns that it cannot; the printout goes on either way.
    void RollUp();
    // Shows the report tables through the layout, for printing, and logs the printout.
    void PrintReport(const QString& layoutName, const QString& logAction);
    // The same for a printout that does not come from the report tables.
    void PrintReport(const QString& layoutName, const QString& logAction, const Document& document);
};

}  // namespace talo
