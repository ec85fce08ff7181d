#include "frame/ctrls/frm.h"
#include "frame/forms/forms.h"

namespace talo {
namespace {

class Frm_Buchungstexte : public frm {
public:
    explicit Frm_Buchungstexte(Application& application)
        : frm(application, "f_buchungstexte", "Buchungstext-Konserven") {
        constexpr size_t kPerColumn = 12;
        std::vector<Item> columns;
        for (size_t first = 0; first < Settings::kAbbreviationKeys.size(); first += kPerColumn) {
            std::vector<LabelledLine> lines;
            for (size_t index = first; index < first + kPerColumn; ++index)
                lines.emplace_back(Abbreviation(index));
            columns.push_back(Labelled(lines));
        }
        auto& toolbar = *new one_record(*this, master_);
        SetHeading("Buchungstext-Konserven bearbeiten");
        SetBody({Matrix({columns})});
        SetButtons({toolbar});
        SetFocus(toolbar.Button(Tool::Edit));
    }

private:
    txtcolor& Abbreviation(size_t index) {
        const QString key(Settings::kAbbreviationKeys[index]);
        return Add<txtcolor>({.name = "txt" + key, .label = '.' + key},
                             Bind(
                                 master_, [index](auto& row) -> auto& { return row.txt[index]; }));
    }

    Cursor<Settings>& master_ = Open(db.master);
};

}  // namespace

void f_buchungstexte(Application& app) { Frm_Buchungstexte(app).Run(); }

}  // namespace talo
