#include "frame/ctrls/frm.h"
#include "frame/forms/forms.h"

namespace talo {
namespace {

class Frm_Anhangtexte : public frm {
public:
    explicit Frm_Anhangtexte(Application& application)
        : frm(application, "f_anhangtexte", "Anhangtexte bearbeiten") {
        QWidget& standard = TextSet("Standardtext", 'a', &Settings::rtxta);
        QWidget& alternative = TextSet("alternativer Text", 'b', &Settings::rtxtb);
        auto& exchange = Add<cmd>({.name = "CmdTauschen"}, "Texte vertauschen", [this] { Exchange(); });
        auto& toolbar = *new one_record(*this, master_);
        // Until the first edit the button also works in browse mode.
        toolbar.After = [&exchange](Tool) { exchange.SetUsable(Usable::InEditMode); };

        SetHeading("Angangtexte bearbeiten");
        SetBody({standard, alternative});
        SetButtons({exchange, toolbar});
        SetFocus(toolbar.Button(Tool::Edit));
    }

private:
    QWidget& TextSet(const QString& title, char letter, std::array<QString, 3> Settings::*set) {
        std::vector<Item> fields;
        for (size_t line = 0; line < 3; ++line) {
            fields.emplace_back(
                Add<txtcolor>({.name = QString("rtxt%1%2").arg(line + 1).arg(letter), .width = 130},
                              Bind(
                                  master_, [=](auto& row) -> auto& { return (row.*set)[line]; })));
        }
        return Group(title, fields);
    }

    void Exchange() {
        Settings& settings = master_.Edit();
        std::swap(settings.rtxta, settings.rtxtb);
        if (!IsEditing()) db.master.Commit();
    }

    Cursor<Settings>& master_ = Open(db.master);
};

}  // namespace

void f_anhangtexte(Application& app) { Frm_Anhangtexte(app).Run(); }

}  // namespace talo
