#pragma once

#include "frame/ctrls/frm.h"
#include "platform/print/document.h"

namespace talo {

constexpr char kOutsidePeriod[] = "Datum passt nicht in Buchhaltungsperiode";
constexpr char kNothingToPrint[] = "nichts zu drucken";

// The box that asks for a version line, and that line's date, which follows the box.
class VersionFields {
public:
    VersionFields(Form& form, const QString& caption, bool& wanted, QDate& date);

    LabelledLine Line() const { return {chkVersDatum, txtVersDatum}; }
    void Update() { txtVersDatum.setEnabled(wanted_); }

private:
    const bool& wanted_;
    chk& chkVersDatum;
    txtcolor& txtVersDatum;
};

// The course that all print forms share.
class PrintForm : public frm {
protected:
    using frm::frm;

    // The print button, which is the default button, and the exit button. Add them after the fields.
    cmd& AddPrintButtons(std::function<void()> print);
    // Rolls the totals up, or warns that it cannot; the printout goes on either way.
    void RollUp();
    // Shows the report tables through the layout, for printing, and logs the printout. Tables without a
    // page give a message in place of an empty preview. All that the printout has changed is committed
    // together with its log row.
    void PrintReport(const QString& layoutName, const QString& logAction);
    // The same for a printout that does not come from the report tables.
    void PrintReport(const QString& layoutName, const QString& logAction, const Document& document);

private:
    void CommitWithLog(const QString& logAction);
};

}  // namespace talo
