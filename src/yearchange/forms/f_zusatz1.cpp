/*
 * Replaces one account number by another throughout the journal, from a modeless form. Both number
 * fields are checked when the user leaves them, and the name beside each is computed from the
 * chart. OK repeats the checks, rewrites the journal and commits. A replacement marks the form as
 * modified, and f_fibu_reko_due is then called once when the form unloads. A second form under the
 * same caption has a single button, which closes it.
 */
#include "carriers/forms/forms.h"
#include "frame/ctrls/frm.h"
#include "yearchange/forms/forms.h"
#include "yearchange/service_tools.h"

namespace talo {
namespace {

constexpr char kCaption[] = "TALO   Kontonummern aller Buchungen ändern";
constexpr char kCountLabel[] = "Anzahl veränderte Kontonummern:";

class Frm_Zusatz1 : public Form {
public:
    explicit Frm_Zusatz1(Application& application) : Form(application, "f_zusatz1", kCaption) {
        txtAlt.Valid = [this] { return Exists(old_); };
        // Going backward is allowed with an unfinished new number, so that the old one can still
        // be corrected. Exists has to come before Suits, because ObjectionToReplacement has no
        // objection to a number that is not in the chart.
        txtNeu.Valid = [this] { return LeavingBy() == Leave::Backward || (Exists(new_) && Suits()); };
        cmdEdit.WithoutCheck();
        SetBody({Labelled({{txtAlt.Label(), Row({txtAlt, NameField("txtAltName", old_)})},
                           {txtNeu.Label(), Row({txtNeu, NameField("txtNeuName", new_)})}}),
                 lblAnzahl});
        SetButtons({cmdOk, cmdEdit, cmdExit});
        SetFocus(txtAlt);
    }

private:
    txtcolor& NumberField(const char* name, const char* label, int& number) {
        return Add<txtcolor>({.name = name, .label = label, .picture = "9999", .blankIfZero = true},
                             Bind(number));
    }

    txtcolor& NameField(const char* name, const int& number) {
        // `number` is captured by reference, so the name follows old_ or new_ as it changes. It
        // must therefore be a member that lives as long as the control.
        return Add<txtcolor>({.name = name, .width = Account::kNameWidth, .tabStop = false},
                             Computed([this, &number] {
                                 if (const Account* account = db.konti.Find(number)) return account->ktoname;
                                 return QString(number == 0 ? "" : "Dieses Konto gibt es nicht.");
                             }));
    }

    // Number 0 is the counter account of every total line, whatever a damaged chart holds.
    bool Exists(int number) const { return number != 0 && db.konti.Find(number); }

    // Whether the old account's lines can move onto the new one; says why not when they cannot.
    bool Suits() {
        const std::optional<QString> objection = ObjectionToReplacement(db, old_, new_);
        if (objection) app.Msg(*objection);
        return !objection;
    }

    // Puts the focus on the first field at fault. The old number is checked first, because Suits
    // compares the two accounts and needs both.
    void Replace() {
        if (!Exists(old_)) return SetFocus(txtAlt);
        if (!Exists(new_) || !Suits()) return SetFocus(txtNeu);
        const int count = ReplaceAccountNumber(db.buch, old_, new_);
        db.Commit();
        lModified = true;
        lblAnzahl.setText(kCountLabel + (' ' + InPlaces(count, 5)));
        SetFocus(cmdExit);
    }

    // The replacement moves lines but no turnovers, so the accounts' figures agree with the
    // journal again only after a reconstruction.
    void Unload() override {
        if (lModified) f_fibu_reko_due(app);
    }

    // Both numbers stand before the fields below, which bind to them: members are initialised in
    // the order of their declaration.
    int old_ = 0;
    int new_ = 0;
    bool lModified = false;

    txtcolor& txtAlt = NumberField("txtAlt", "Alte Kontonummer:", old_);
    txtcolor& txtNeu = NumberField("txtNeu", "Neue Kontonummer:", new_);
    QLabel& lblAnzahl = lbl(kCountLabel, "lblAnzahl");
    cmd& cmdOk = Add<cmdok>({.name = "cmdOk"}, [this] { Replace(); });
    cmd& cmdEdit = Add<cmdedit>({.name = "cmdEdit"}, [this] { SetFocus(txtAlt); });
    cmd& cmdExit = Add<cmdexit>({.name = "cmdExit"});
};

// Reserved for changing cost-centre numbers.
class Frm_Zusatz2 : public Form {
public:
    explicit Frm_Zusatz2(Application& application) : Form(application, "f_zusatz2", kCaption) {
        SetButtons({Add<cmdok>({.name = "cmdOk"}, [this] { Close(); }).AsCancel()});
    }
};

}  // namespace

void f_zusatz1(Application& app) { Form::ShowModeless(std::make_unique<Frm_Zusatz1>(app)); }

void f_zusatz2(Application& app) { Form::ShowModeless(std::make_unique<Frm_Zusatz2>(app)); }

}  // namespace talo
