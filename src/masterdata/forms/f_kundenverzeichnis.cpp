#include <QHeaderView>
#include <QScopeGuard>
#include <QTableWidget>

#include "frame/ctrls/frm.h"
#include "masterdata/client_directory.h"
#include "masterdata/forms/forms.h"
#include "platform/values/dates.h"

namespace talo {
namespace {

// Not a `grd`: that shows tables of the container, and `kunden` lies outside it.
class ClientList : public QTableWidget, public Control {
public:
    ClientList(Form& form, Options options, const std::vector<Company>& clients)
        : Control(form, *this, std::move(options), Usable::Always) {
        const QStringList headings{"Nr", "Firma", "Ort", "Jahr", "Letzte Datensicherung"};
        setColumnCount(static_cast<int>(headings.size()));
        setHorizontalHeaderLabels(headings);
        setRowCount(static_cast<int>(clients.size()));
        for (int row = 0; row < rowCount(); ++row) {
            const Company& client = clients[row];
            const QStringList cells{QString::number(client.fnr), client.fname, client.fort,
                                    QString::number(client.bhjahr), FormatDate(client.backdat)};
            for (int column = 0; column < columnCount(); ++column)
                setItem(row, column, new QTableWidgetItem(cells[column]));
        }
        setEditTriggers(NoEditTriggers);
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        setCurrentCell(0, 0);
        verticalHeader()->hide();
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + look::kRowSpacing);
        horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
        resizeColumnsToContents();
        for (const int text : {1, 2}) horizontalHeader()->setSectionResizeMode(text, QHeaderView::Stretch);
        setMinimumSize(look::WidthOf(*this, 110), 20 * verticalHeader()->defaultSectionSize());
    }

    bool HandleKey(const Key& key) override {
        const bool moves = key.Is(Qt::Key_Up) || key.Is(Qt::Key_Down);
        if (moves) key.SendTo(*this);
        return moves;
    }
};

class Frm_Kunden : public Form {
public:
    Frm_Kunden(Application& application, const std::vector<Company>& clients)
        : Form(application, "f_kunden", "Kunden") {
        SetBody({Add<ClientList>({.name = "grdKunden"}, clients)});
        SetButtons({Add<cmdexit>({.name = "cmdExit"})});
    }
};

class Frm_Kundenverzeichnis : public frm {
public:
    explicit Frm_Kundenverzeichnis(Application& application)
        : frm(application, "f_kundenverzeichnis", "TALO   Kundenverzeichnis aufbauen") {
        SetHeading("Kundenverzeichnis aufbauen");
        SetButtons({Add<cmd>({.name = "cmdStart"}, "Start", [this] { ListClients(); })});
    }

private:
    ClientDirectory Build() {
        const auto hideNotice = qScopeGuard([this] { desktop_.HideWaitWindow(); });
        return BuildClientDirectory(app.files, db.Master(), app.clock.Today(),
                                    [this](const QString& file) { desktop_.ShowWaitWindow(file); });
    }

    void ListClients() {
        constexpr qsizetype kFilesPerBox = 8;
        const ClientDirectory directory = Build();
        for (qsizetype first = 0; first < directory.passedOver.size(); first += kFilesPerBox) {
            app.Msg("Keine lesbare Firma-Datei, deshalb übergangen:\n" +
                        directory.passedOver.mid(first, kFilesPerBox).join('\n'),
                    MsgBox::Warning);
        }
        Frm_Kunden(app, directory.clients).Run();
        Close();
    }

    bool KeyPress(const Key& key) override {
        if (key.IsEscape()) Close();
        return key.IsEscape();
    }
};

}  // namespace

void f_kundenverzeichnis(Application& app) { Frm_Kundenverzeichnis(app).Run(); }

}  // namespace talo
