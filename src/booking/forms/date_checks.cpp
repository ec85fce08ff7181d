/*
 * Checks a booking date and lets the user override a doubt, with one question at most per call.
 */
#include "booking/forms/date_checks.h"

namespace talo {
namespace {

bool ConfirmDate(Application& app, const QString& doubt) {
    return app.Ask(doubt + "\nTrotzdem weiter?", MsgBox::Question | MsgBox::OkCancel | MsgBox::SecondButton);
}

bool ConfirmInPeriod(Application& app, QDate date) {
    return app.db.Firma().InPeriod(date) || ConfirmDate(app, "Datum passt nicht in Buchhaltungsperiode!");
}

}  // namespace

bool ConfirmBookingDate(Application& app, QDate date) {
    return date.isValid() ? ConfirmInPeriod(app, date) : ConfirmDate(app, "Ungültiges Datum!");
}

// An empty date gets a message and ends here; only a date outside the period can be confirmed.
bool RequireBookingDate(Application& app, QDate date) {
    if (!date.isValid()) app.Msg("ungültiges Datum");
    return date.isValid() && ConfirmInPeriod(app, date);
}

}  // namespace talo
