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
    const int fullWidth = status.fontMetrics().horizontalAdvance(app.aktivjahrfirma) + look::kMargin;
    status.setFixedWidth(std::max(status.minimumWidth(), fullWidth));
    Footer().insertWidget(0, &status);
}

void frm::SetHeading(const QString& heading, const QString& remark, Pictures pictures) {
    QLabel& title = lbl(heading, "lblHeading");
    look::SetBold(title, 17);
    look::SetColour(title, QPalette::WindowText, look::kAccent);

    std::vector<Item> items{remark.isEmpty() ? Item(title) : Column({title, QuietLabel(remark)}), Stretch()};
    if (pictures == Pictures::Shown) {
        for (const char* name : {"ledger", "coins", "scales"}) items.emplace_back(Illustration(name, 26));
    }
    QWidget& band = Pane({Row(std::move(items))});
    band.layout()->setContentsMargins(look::kMargin, look::kSpacing, look::kMargin, look::kSpacing);
    band.setAutoFillBackground(true);
    look::SetColour(band, QPalette::Window, Qt::white);
    Content().insertWidget(1, &band);
}

Item frm::CompanyHeader(const std::function<const Company&()>& company) {
    const auto field = [&](const char* name, const char* label, int width, auto member) -> txtcolor& {
        return Add<txtcolor>({.name = name, .label = label, .picture = "9999", .width = width},
                             Computed([=] { return company().*member; }));
    };
    auto& date = field("txtBackdat", "Letzte Datensicherung", 10, &Company::backdat);
    return Labelled({
        field("txtFname", "Firma", 50, &Company::fname),
        field("txtFort", "Ort", 50, &Company::fort),
        field("txtBhjahr", "Abschlussjahr", 4, &Company::bhjahr),
        {date.Label(), Row({date, WithLabel(field("txtBacktime", "um", 8, &Company::backtime))})},
    });
}

QLabel& frm::Illustration(const QString& name, int size) {
    QLabel& picture = lbl({});
    picture.setPixmap(app.Screen().Icon(name).pixmap(size));
    return picture;
}

}  // namespace talo
