/*
 * Fills the footer of a form with the loaded company-year and offers derived forms a heading band
 * and ready-made company lines. The constructor sets up the footer by itself; the rest is built on
 * request. The company fields hold a reference, so the record passed in must outlive them.
 */
#include "frame/ctrls/frm.h"

namespace talo {

frm::frm(Application& application, const QString& name, const QString& caption)
    : Form(application, name, caption) {
    auto& status =
        Add<txtcolor>({.name = "AktFirma", .width = 44}, Computed([this] { return app.aktivjahrfirma; }));
    status.setEnabled(false);
    status.setFrame(false);
    status.SetBackground(look::kWindow);
    look::SetColour(status, QPalette::Text, look::kQuietText);
    // The field widens for a long text but does not go below its own minimum; the text is measured
    // only once, here.
    const int fullWidth = status.fontMetrics().horizontalAdvance(app.aktivjahrfirma) + look::kMargin;
    status.setFixedWidth(std::max(status.minimumWidth(), fullWidth));
    Footer().insertWidget(0, &status);
}

void frm::SetHeading(const QString& heading, const QString& remark, Pictures pictures) {
    QLabel& title = HeadingLabel(heading);
    // The stretch takes the spare width, so the heading stays at the left and the pictures go to
    // the right edge.
    std::vector<Item> items{remark.isEmpty() ? Item(title) : Column({title, QuietLabel(remark, "lblRemark")}),
                            Stretch()};
    if (pictures == Pictures::Shown) {
        for (const char* name : {"ledger", "coins", "scales"}) items.emplace_back(Illustration(name, 26));
    }
    QWidget& band = Pane({Row(std::move(items))});
    band.layout()->setContentsMargins(look::kMargin, look::kSpacing, look::kMargin, look::kSpacing);
    band.setAutoFillBackground(true);
    look::SetColour(band, QPalette::Window, Qt::white);
    Content().insertWidget(1, &band);
}

LabelledLine frm::LastStore(const Company& company, const QString& timeLabel) {
    txtcolor& date = CompanyField(company, &Company::backdat, "Letzte Datensicherung");
    // The time brings its label into the row, since a line has room for only one label in front.
    return {date.Label(), Row({date, WithLabel(CompanyField(company, &Company::backtime, timeLabel))})};
}

Item frm::CompanyHeader(const Company& company) {
    return Labelled({CompanyField(company, &Company::fname, "Firma"),
                     CompanyField(company, &Company::fort, "Ort"),
                     CompanyField(company, &Company::bhjahr, "Abschlussjahr"), LastStore(company, "um")});
}

QLabel& frm::Illustration(const QString& name, int size) {
    QLabel& picture = lbl({});
    picture.setPixmap(app.Screen().Icon(name).pixmap(size));
    return picture;
}

}  // namespace talo
