/*
 * Shows the company record on five pages and lets the user edit and save it. Each control is bound
 * to the one cursor on the company table, so the pages share the record and need no copying
 * between them. The toolbar drives the flow: before saving, the record goes through CheckCompany,
 * and an objection leads back to the field at fault. The annex texts have a lock of their own,
 * which a button opens and the next tool closes again.
 */
#include "frame/ctrls/frm.h"
#include "masterdata/company_rules.h"
#include "masterdata/forms/forms.h"
#include "platform/values/dates.h"

namespace talo {
namespace {

// Describes a check box by the member it edits, so an option can be added to a page with one more
// row in a table below.
struct Switch {
    bool Company::*option;
    const char* caption;
    const char* tip = "";
};

// The fields of the period itself take no year from it.
const Options kPeriod{.anyYear = true};

// The boxes appear in the order of the rows, here and in the tables that follow.
constexpr Switch kEntrySwitches[]{
    {&Company::autobelnr, "Automatische Belegnumerierung", "Belegnummern werden automatisch vergeben"},
    {&Company::koststell, "Erfassen mit Kostenstellen", "Buchungen mit Kostenstelle erfassen "},
    {&Company::mitmwst, "Erfassen mit MWST-Satz", "Buchungen mit MWST-Satz erfassen"},
    {&Company::nosambu, "keine Sammelbuchungen",
     "Beim Erfassen der Buchungen sind nur Einzelbuchungen erlaubt."},
};

constexpr Switch kPrintSwitches[]{
    {&Company::druckbnr, "Beleg-Nummern drucken"},
    {&Company::mitvoja, "Vorjahr in Vorspalte drucken"},
    {&Company::mitnotiz, "Notizen zum Anhang drucken",
     "Die Notizen zur Firma sind zusammen mit dem Anhang gespeichert und können wahlweise mitgedruckt "
     "werden."},
    {&Company::mitzabst, "Leerzeilen immer drucken",
     "Standardmässig werden Zeilenabstände vor Sachkonti nicht berücksichtigt. "},
    {&Company::fremdwvsp, "Fremdwährung in Bilanz drucken", "Fremdwährung in Vorspalte drucken"},
    {&Company::bilmitnr, "Bilanzdruck mit Kontonummern",
     "Soll die Kontobezeichnung mit Kontonummer ausgedruckt werden?"},
    {&Company::isokurz, "Bilanzdruck mit ISO-Kürzel"},
    {&Company::anhang, "Bilanzdruck mit Anhang nach OR",
     "Soll der Anhang im Sinne von Art. 663b OR auch gedruckt werden?"},
    {&Company::nurpdf, "Buchhaltungsdruck nur als PDF",
     "Soll die Buchhaltung nur als PDF ausgedruckt werden?"},
};

constexpr Switch kVatSwitches[]{
    {&Company::allmwst, "MWST-Auswertung aller ER-Konti",
     "Alle Konti der Erfolgsrechnung (anstelle nur der markierten) in die MWST-Abrechnung einbeziehen."},
    {&Company::mwstsaldo, "MWST mit Saldosteuersatz"},
};

constexpr Switch kStorageSwitches[]{
    {&Company::nosavesrv, "Keine Sicherung auf zentralen Server",
     "Die Speicherung der TALO-Daten erfolgt normalerweise auf den Datenträger (Diskette) , auf die lokale "
     "Harddisk und zusätzlich auf den zentralen Server."},
};

// firma_ and notesTexts_ have their initial values before the constructor body runs, so the page
// builders can rely on both.
class Frm_Firmastamm : public frm {
public:
    explicit Frm_Firmastamm(Application& application)
        : frm(application, "f_firma", "TALO   Firmastamm bearbeiten") {
        auto& pages = Add<pgf>({.name = "pgfFirma", .status = "Ctrl+Tab wechselt die Seite"});
        pages.AddPage("Firmadaten", IdentityPage());
        pages.AddPage("Steuerparameter", OptionsPage());
        pages.AddPage("Titel bei Bilanz und Kontoblatt", TitlesPage());
        pages.AddPage("Anhang gemäss Art. 663b OR", AnnexPage());
        pages.AddPage("Notizen", {UnderLabel(Add<MemoField>({.name = "edtComment", .label = "Notizen"},
                                                            Bind(firma_, &Company::comment)))});

        auto& toolbar = *new one_record(*this, firma_);
        // A false result holds the tool back. Only saving is checked; the other tools go ahead
        // without it.
        toolbar.Before = [this](Tool tool) { return tool != Tool::Save || MaySave(); };
        toolbar.After = [this](Tool tool) {
            // Runs after every tool, so annex texts opened for one edit do not stay open for the
            // next.
            SetNotesTextsUsable(Usable::Never);
            if (tool == Tool::Edit) FocusFirstEditable();
            // The record shown may be the one the application works with, so it is told once the
            // changes are stored.
            if (tool == Tool::Save) app.SetAktFirma();
        };
        SetHeading("Firmastamm bearbeiten");
        SetBody({pages});
        SetButtons({toolbar});
        SetFocus(toolbar.Button(Tool::Edit));
    }

private:
    // `member` can be a member pointer or an accessor such as AnnexPage builds. The control's name
    // comes from the table's field name, and MaySave finds the control by the same rule, so a name
    // given in `options` is overwritten.
    template <class Member>
    txtcolor& Input(Member member, Options options = {}) {
        const Binding binding = Bind(firma_, member);
        options.name = ControlName("txt", binding.field->name);
        return Add<txtcolor>(std::move(options), binding);
    }

    txtcolor& CurrencyInput() {
        txtcolor& field =
            Input(&Company::waeiso, {.label = "Firmawährung", .letters = Letters::OnlyCapitals});
        // CheckCompany does not look at the currency code, so it is checked here, as the field is
        // left.
        field.Valid = [this] {
            if (Currency::IsIsoCode(firma_->waeiso)) return true;
            app.Msg(kIsoCodeWanted);
            return false;
        };
        return field;
    }

    // Named like the inputs but with its own prefix, so a box is not mistaken for a text field
    // when a control is looked up by name.
    chk& Box(const Switch& option) {
        const Binding binding = Bind(firma_, option.option);
        return Add<chk>({.name = ControlName("chk", binding.field->name), .tip = option.tip}, option.caption,
                        binding);
    }

    // The span takes tables of different lengths, so each group can have as many boxes as its
    // table has rows.
    QWidget& Boxes(const QString& title, std::span<const Switch> options) {
        std::vector<Item> boxes;
        for (const Switch& option : options) boxes.emplace_back(Box(option));
        return Group(title, boxes);
    }

    // The lines on the last transfer and the last backup are put together once, while the form is
    // being built. They do not follow later changes to the record.
    std::vector<Item> IdentityPage() {
        return {
            Group("Firma", {Labelled({
                               Input(&Company::fnr, {.label = "Firma-Nummer"}),
                               Input(&Company::fname, {.label = "Firmabezeichnung"}),
                               Input(&Company::fort, {.label = "Postleitzahl, Ort"}),
                               {"Abschlussjahr (Buchhaltungsperiode)",
                                Row({Input(&Company::bhjahr), "von", Input(&Company::bhvon, kPeriod), "bis",
                                     Input(&Company::bhbis, kPeriod)})},
                               CurrencyInput(),
                           })}),
            QuietLabel("Vorjahres-Abschluss übertragen am " + FormatDate(firma_->vjabdat), "lblVjabdat"),
            QuietLabel("Letzte Datensicherung erfolgte am " + FormatDate(firma_->backdat) + " um " +
                           firma_->backtime,
                       "lblBackdat"),
        };
    }

    std::vector<Item> OptionsPage() {
        // One width for all five entries keeps the columns of the matrix even.
        constexpr int kWidth = 8;
        return {
            Group("Konti und Zähler",
                  {Matrix({
                      {"Erfolgskonto Bilanz / ER", Input(&Company::erfktobi, {.width = kWidth}),
                       Input(&Company::erfktoer, {.width = kWidth})},
                      {"Letzte Beleg-Nr / Journal-Nr", Input(&Company::belegnr, {.width = kWidth}),
                       Input(&Company::journalnr, {.width = kWidth})},
                      {"Zinssatz für Zinsrechnungen", Input(&Company::zinssatz, {.width = kWidth})},
                  })}),
            Row({Column({Boxes("Erfassen", kEntrySwitches), Boxes("Mehrwertsteuer", kVatSwitches),
                         Boxes("Sicherung", kStorageSwitches)}),
                 Boxes("Drucken", kPrintSwitches)}),
        };
    }

    std::vector<Item> TitlesPage() {
        const auto heading = [this](QString Company::*title) -> Item { return Input(title, {.width = 18}); };
        // Elements in braces are evaluated from left to right, so the three inputs are created in
        // the order they are named: balance sheet, income statement, key figures.
        const auto threeOf = [&](auto... titles) { return Row({heading(titles)...}); };
        return {
            Group("Haupttitel", {Labelled({
                                    Input(&Company::t1b3, {.label = "Bilanz 3 (Eröffnung)"}),
                                    Input(&Company::t1b6, {.label = "Bilanz 6 (provisorisch)"}),
                                    Input(&Company::t1b8, {.label = "Bilanz 8 (Bilanz) Bilanz"}),
                                    Input(&Company::t1er, {.label = "ER"}),
                                    Input(&Company::t1kz, {.label = "KZ"}),
                                })}),
            Group("Spaltentitel",
                  {Matrix({
                      {Item(), BoldLabel("Bilanz/Erfolgsrechnung/Kennzahlen"), BoldLabel("Kontoblatt")},
                      {"Spalte 0 (Textspalte links)", Input(&Company::t2b0), heading(&Company::t2k0)},
                      {"Spalte 1", threeOf(&Company::t2b1bi, &Company::t2b1er, &Company::t2b1kz),
                       heading(&Company::t2k1)},
                      {"Spalte 2", threeOf(&Company::t2b2bi, &Company::t2b2er, &Company::t2b2kz),
                       heading(&Company::t2k2)},
                      {"Spalte 3", threeOf(&Company::t2b3bi, &Company::t2b3er, &Company::t2b3kz),
                       heading(&Company::t2k3)},
                  })}),
            QuietLabel("Anstelle der Standardtexte werden beim Druck die hier frei definierten Bezeichnungen "
                       "verwendet."),
        };
    }

    std::vector<Item> AnnexPage() {
        std::vector<std::vector<Item>> rows{
            {Item(), BoldLabel("Bezeichnung"), BoldLabel("Vorjahr"), BoldLabel("Laufjahr")}};
        // Makes one row for each annex item, so the page grows with Company::an.
        for (size_t item = 0; item < firma_->an.size(); ++item) {
            // Gives access to one member of one annex item. `item` is copied, since the loop
            // variable is gone when the control reads or writes. The generic `row` accepts a
            // constant record for reading and a changeable one for writing. With item 0 and
            // NotesItem::vj it reaches an[0].vj.
            const auto part = [item](auto member) {
                return [=](auto& row) -> auto& { return row.an[item].*member; };
            };
            // The texts start locked even in edit mode, while the amounts beside them do not. The
            // pointers are kept so that all texts can be opened and locked together.
            notesTexts_.push_back(&Input(part(&NotesItem::tx), {.stretch = true, .usable = Usable::Never}));
            // Items count from 0 but are numbered from 1 on screen.
            rows.push_back({QString::number(item + 1), *notesTexts_.back(),
                            Input(part(&NotesItem::vj), {.picture = "9999,999,999"}),
                            Input(part(&NotesItem::lj), {.picture = "9999,999,999"})});
        }
        const Item items = Matrix(rows);
        static_cast<QGridLayout*>(items.layout)->setVerticalSpacing(2);  // fifteen rows must fit the screen
        // Built singly because it shares a row with the two buttons instead of standing in a group
        // of boxes.
        auto& risk = Box({&Company::mitrisiko, "Standardangaben zur Risikobeurteilung "});
        // Writes to the record and not to the controls, so it works while the texts are locked.
        auto& reset =
            Add<cmd>({.name = "cmdStandard", .usable = Usable::InEditMode},
                     "auf &Standardbezeichnungen zurücksetzen", [this] { ResetNotesTexts(firma_.Edit()); });
        auto& unlock = Add<cmd>({.name = "cmdMutieren", .usable = Usable::InEditMode},
                                "Bezeichnungen &mutieren", [this] {
                                    // The texts are opened before the first one gets the focus, so
                                    // the user can type at once.
                                    SetNotesTextsUsable(Usable::InEditMode);
                                    SetFocus(*notesTexts_.front());
                                });
        return {items, Row({risk, QuietLabel("(in Master-Datei definieren)"), Stretch(), reset, unlock})};
    }

    void SetNotesTextsUsable(Usable usable) {
        for (txtcolor* text : notesTexts_) text->SetUsable(usable);
    }

    // The field name in the objection is turned into a control name: one about zinssatz leads to
    // its input on the second page. The result of the search is used without a check, so every
    // field that CheckCompany can name needs an Input on one of the pages.
    bool MaySave() {
        const std::optional<CompanyObjection> objection = CheckCompany(firma_.Current(), db.konti);
        if (!objection) return true;
        return Refuse(objection->message,
                      *static_cast<txtcolor*>(findChild<QLineEdit*>(ControlName("txt", objection->field))));
    }

    // A reference to the cursor that the form opens; the controls of all pages are bound to it.
    Cursor<Company>& firma_ = Open(db.firma);
    std::vector<txtcolor*> notesTexts_;
};

}  // namespace

void f_firma(Application& app) {
    // The form is a temporary that lives until Run returns. Without a loaded year it is not built
    // at all, as its pages read the company record while they are being put together.
    if (app.RequireLoadedYear()) Frm_Firmastamm(app).Run();
}

}  // namespace talo
