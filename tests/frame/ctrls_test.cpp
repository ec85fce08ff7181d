/*
 * Sends keys, clicks and pastes to a small form of its own and to two forms of the application,
 * then compares widgets, message boxes and stored rows with what is expected. All but the last two
 * tests begin with OpenProbe(), which trims the currency table and runs Probe over it. Steps
 * within a test build on each other, because mode, focus, current row and clipboard carry over
 * from one to the next.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QTableView>

#include "frame/ctrls/frm.h"
#include "support/driver.h"

namespace talo {
namespace {

// A form over the currencies with one of each kind of field and the full toolbar.
class Probe : public frm {
public:
    explicit Probe(Application& application) : frm(application, "probe") {
        auto& iso = Add<txtcolor>({.name = "iso"}, Bind(rows_, &Currency::waetxt));
        // The picture leaves one digit before the point and five after it: 2 is shown as 2.00000,
        // while 12 is too large and .123456 has one decimal too many.
        auto& rate = Add<txtcolor>({.name = "rate", .picture = "9.99999", .status = "der Kurs"},
                                   Bind(rows_, &Currency::waekurs));
        // A rate of 7 fits the picture and is still refused, so a test can type a well-formed
        // number that may not leave the field.
        rate.Valid = [this] { return rows_->waekurs != 7_rate; };
        auto& date = Add<txtcolor>({.name = "date"}, Bind(rows_, &Currency::waedat));
        // Usable::Always lets the combo take keys without Ctrl+E. Its choice goes to choice_ and
        // not into a row; the initial 0 matches none of the items.
        auto& combo =
            Add<_combo>({.name = "combo", .usable = Usable::Always},
                        std::vector<ComboItem>{{"2000", Number(1)}, {"2900", Number(2)}, {"2979", Number(3)}},
                        Bind(choice_));
        auto& inner = Add<cmd>({.name = "inner"}, "&Innen", [this] { Probe(app).Run(); });
        SetBody({iso, rate, date, combo, inner});
        SetButtons({*new cmdchange_main(*this, rows_)});
    }

private:
    Cursor<Currency>& rows_ = Open(db.devisen);
    int choice_ = 0;
};

class Controls : public FormTest {
protected:
    // Keeps the currencies whose code is at most rows, so 2 leaves CHF and EUR. std::cmp_greater
    // compares by value, whatever the signs of the two types.
    void OpenProbe(size_t rows) {
        db().devisen.EraseIf([&](const Currency& row) { return std::cmp_greater(row.waecod, rows); });
        db().Commit();
        Run([this] { Probe(app()).Run(); });
    }

    // The names come in the order of this list, so an expected string must follow it too.
    QString EnabledTools() {
        QStringList tools;
        for (const char* tool : {"Find", "Add", "Copy", "Edit", "Save", "Cancel", "Delete", "Exit", "Top",
                                 "Prev", "Next", "Bottom"}) {
            if (IsEnabled(QString("cmd") + tool)) tools << tool;
        }
        return tools.join(' ');
    }

    QLineEdit& Editor(const QString& name) { return dynamic_cast<QLineEdit&>(Widget(name)); }
};

TEST_F(Controls, TheToolbarFollowsModeAndPosition) {
    OpenProbe(2);
    EXPECT_EQ(Text("AktFirma"), "Keine Daten geladen");
    EXPECT_EQ(EnabledTools(), "Find Add Copy Edit Delete Exit Next Bottom");
    // The form is only browsing on CHF here, so the letter, Save and Cancel must all come to
    // nothing; the CHF read further down would show a change.
    Type("X");
    Press("Ctrl+S Ctrl+U Ctrl+End");
    EXPECT_EQ(EnabledTools(), "Find Add Copy Edit Delete Exit Top Prev");
    Press("Ctrl+E");
    EXPECT_EQ(EnabledTools(), "Save Cancel");
    // Esc ends the edit without closing the form, since Ctrl+D still reaches it. EUR is deleted
    // and CHF moves up.
    Press("Esc Ctrl+U Ctrl+D");
    ExpectBox("Möchten Sie den Datensatz löschen?").Yes();
    EXPECT_EQ(Text("iso"), "CHF");
    Press("Ctrl+D");
    ExpectBox("löschen?").Yes();
    EXPECT_EQ(EnabledTools(), "Add Exit");
    Restart();
    EXPECT_TRUE(db().devisen.empty());
}

TEST_F(Controls, TheToolbarOffersOnlyWhatItsRightsAllow) {
    OpenProbe(2);
    auto& toolbar = dynamic_cast<cmdchange_main&>(*Widget("cmdAdd").parentWidget());
    toolbar.writeaccess = toolbar.deleteaccess = toolbar.navigation = false;
    // The rights are plain members, so the buttons follow them only once both functions have run
    // again.
    toolbar.EnableDisable(true);
    toolbar.EnableDisableNav();
    // The shortcuts must be blocked like the buttons: Ctrl+E would bring up Save and Cancel, and
    // Ctrl+End would show EUR.
    Press("Ctrl+E Ctrl+N Ctrl+D Ctrl+End");
    EXPECT_EQ(EnabledTools() + ' ' + Text("iso"), "Find Exit CHF");
}

TEST_F(Controls, CancelDropsAnAddedRowAndSaveKeepsACopy) {
    OpenProbe(4);
    Press("Ctrl+PgDown Ctrl+PgDown Ctrl+N");
    Type("JPY\n");
    Press("Ctrl+U");
    EXPECT_EQ(Text("iso"), "USD");
    Press("Ctrl+K");
    // Typed over the copy of USD, this becomes ÜXY: the € is refused and Z is a fourth character.
    // The rate 0.81 is never typed, so it comes from the copied row, and five rows prove that the
    // cancelled JPY is gone.
    Type("Ü€XYZ");
    Press("Ctrl+S");
    Restart();
    ASSERT_EQ(db().devisen.size(), 5);
    EXPECT_EQ(db().devisen[4].waetxt, "ÜXY");
    EXPECT_EQ(db().devisen[4].waekurs, 0.81_rate);
}

TEST_F(Controls, AnAccentKeyJoinsTheLetterAfterIt) {
    OpenProbe(1);
    const auto type = [this](Qt::Key accent, const QString& text) {
        Send(accent, {});
        Type(text);
    };
    Press("Ctrl+E");
    // Three ways to one character each: a dead key with its letter, Compose with ^ and e, and a
    // dead key with a blank, which gives the bare accent.
    type(Qt::Key_Dead_Diaeresis, "U");
    type(Qt::Key_Multi_key, "^e");
    type(Qt::Key_Dead_Circumflex, " ");
    EXPECT_EQ(Text("iso"), "Üê^");
    // The accent finds no letter to join, yet Enter must still move on to the rate, and the 2
    // after the next accent must still arrive.
    type(Qt::Key_Dead_Grave, "\n");
    type(Qt::Key_Dead_Grave, "2\n");
    EXPECT_EQ(Text("rate"), "2.00000") << "a stray accent swallows no key";
}

TEST_F(Controls, AnAccessKeyThatNoButtonHasTypesNothing) {
    OpenProbe(1);
    Press("Ctrl+E Alt+A");
    EXPECT_EQ(Text("iso"), "CHF");
}

TEST_F(Controls, ARefusedValueHoldsTheFocusWhateverAsks) {
    OpenProbe(1);
    Press("Ctrl+E Enter");
    EXPECT_EQ(StatusBar(), "der Kurs");
    EXPECT_EQ(Editor("rate").palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_TRUE(Editor("rate").alignment().testFlag(Qt::AlignLeft));
    Type("7");
    for (const char* key : {"Enter", "Return", "Tab", "Shift+Tab", "Up", "Ctrl+S", "Alt+I"}) {
        Press(key);
        EXPECT_EQ(Focus() + '=' + Text("rate"), "rate=7") << key;
    }
    for (const char* control : {"date", "cmdSave"}) {
        Click(control);
        EXPECT_EQ(Focus(), "rate") << control;
    }
    EXPECT_EQ(db().devisen[0].waekurs, 1_rate);

    // None of these gets as far as Valid: the comma is no decimal point, 12 has two digits before
    // the point and .123456 has six after it. Each refused text must give way to the next;
    // appended, 12 would read 0,512 and bring the wrong message.
    for (const auto& [typed, message] : {std::pair("0,5", "keine gültige Zahl"),
                                         {"12", "zu gross"},
                                         {".123456", "höchstens 5 Nachkommastellen"}}) {
        Type(typed + QString("\n"));
        ExpectBox(message).Ok();
    }
    Type(".5\n31.2.\n");
    ExpectBox("kein gültiges Datum").Ok();
    Type("1.3.");
    // The date is still being edited, so Save has to take it in first and complete 1.3. with the
    // year.
    Click("cmdSave");
    EXPECT_EQ(Text("rate") + ' ' + Text("date"), "0.50000 01.03.2026");
    EXPECT_TRUE(Editor("rate").alignment().testFlag(Qt::AlignRight));
    EXPECT_FALSE(db().devisen.HasPendingChanges());
}

TEST_F(Controls, AFailedSaveKeepsWhatWasTyped) {
    OpenProbe(1);
    Press("Ctrl+E");
    Type("SFR");
    disk.FailOn("devisen");
    Press("Ctrl+S");
    ExpectBox("\nError:        103\n").OfType(MsgBox::Ok).Ok();
    EXPECT_EQ(EnabledTools(), "Save Cancel");
    disk.Mend();
    // Nothing is typed again between the two saves, so SFR can only come from the edit that the
    // failed save left open.
    Press("Ctrl+S");
    Restart();
    EXPECT_EQ(db().devisen[0].waetxt, "SFR");
}

TEST_F(Controls, AFormKeepsItsKeysWhenOneAboveItCloses) {
    OpenProbe(2);
    Press("Alt+I");
    ASSERT_EQ(app().Screen().Windows().size(), 2);
    Press("F2 Ctrl+W Ctrl+End");
    EXPECT_EQ(Text("iso"), "EUR");
}

TEST_F(Controls, TheComboCompletesAndIgnoresWhatLeadsNowhere) {
    OpenProbe(1);
    Type("\t\t\t");
    const QLineEdit& editor = *dynamic_cast<QComboBox&>(Widget("combo")).lineEdit();
    // The selected part is what the combo added. 2 finds 2000 first, 29 finds 2900, 297 finds
    // 2979, and 2971 begins no item, so the 1 is dropped.
    for (const auto& [key, shown] :
         {std::pair("2", "2000 000"), {"9", "2900 00"}, {"7", "2979 9"}, {"1", "2979 9"}}) {
        Type(key);
        EXPECT_EQ(editor.text() + ' ' + editor.selectedText(), shown);
    }
    Press("Enter Shift+Tab F4 Up Enter Tab");
    EXPECT_EQ(Focus() + ' ' + Text("combo"), "inner 2900");
    // settext() goes by the shown text, not by the item's key. 2979 is an item; 29 merely begins
    // two of them, so it must leave 2979 in place.
    for (const int wanted : {2979, 29}) dynamic_cast<_combo&>(Widget("combo")).settext(Number(wanted));
    Press("Tab");
    EXPECT_EQ(Text("combo"), "2979");
}

TEST_F(Controls, APasteKeepsWhatTheFieldCanHoldAndSaysWhatItLeftOut) {
    OpenProbe(2);
    Press("Ctrl+E");
    const auto paste = [this](const QString& text) {
        Run([&] { QGuiApplication::clipboard()->setText(text); });
        Press("Ctrl+V");
    };
    // The two QChars are the surrogate halves of one character, which the message must name once
    // and whole.
    paste(QString("U€S") + QChar(0xd83d) + QChar(0xde00) + "D");
    ExpectBox("Nicht eingefügt, weil TALO es hier nicht speichern kann: \"€\", \"\U0001F600\".").Ok();
    EXPECT_EQ(Text("iso"), "USD");
    Press("Ctrl+A");
    paste("GBPS\n");
    ExpectBox("Der eingefügte Text ist gekürzt: Das Feld fasst 3 Stellen.").Ok();
    EXPECT_EQ(Text("iso"), "GBP");
    // The field is full and nothing is selected, so no part of the paste fits, and the message
    // gives the limit without speaking of shortened text.
    paste("X");
    ExpectBox("Das Feld fasst 3 Stellen.").Ok();
    Press("Tab");
    paste("1.2345\r\n");
    EXPECT_EQ(Top() + Text("rate"), "probe1.2345") << "a copied line break goes unsaid";
    Press("Ctrl+S");
    EXPECT_EQ(db().devisen[0].waetxt, "GBP");

    Press("Ctrl+E Tab");
    Type("22\t");
    ExpectBox("\"22\" ist zu gross: Das Feld fasst 1 Stelle vor dem Punkt.").Ok();
}

TEST_F(Controls, APasteThatBringsNothingTakesNothingAwayAndALineBreakBecomesABlank) {
    Open("f_master");
    Press("Ctrl+E");
    const QString drive = Text("txtDrive");
    // A paste replaces the selected text only if something usable is left of it. A line break at
    // the end is dropped without a notice; one within the text, be it \n or \r\n, becomes a single
    // blank, as does a tab in the folder field.
    const struct {
        const char* field;
        QString pasted, expected, notice;
    } examples[] = {
        {"txtDrive", "€", drive, "Nicht eingefügt, weil TALO es hier nicht speichern kann: \"€\"."},
        {"txtDrive", "\t", drive, "Nicht eingefügt, weil TALO es hier nicht speichern kann: Tabulator."},
        {"txtDrive", "\r\n", drive, ""},
        {"txtAltdrvloc", "€", "C:\\vTALO\\DATEN\\", "\"€\"."},
        {"txtAltdrvloc", "eins\nzwei", "eins zwei", ""},
        {"txtAltdrvloc", "C:\\eins\r\nzwei\tdrei\r\n", "C:\\eins zwei drei", ""},
    };
    for (const auto& example : examples) {
        Click(example.field);
        Press("Ctrl+A");
        Run([&] { QGuiApplication::clipboard()->setText(example.pasted); });
        Press("Ctrl+V");
        if (!example.notice.isEmpty()) ExpectBox(example.notice).Ok();
        EXPECT_EQ(Text(example.field), example.expected) << qPrintable(example.pasted);
    }
    Press("Ctrl+S");
    ExpectBox("existiert noch nicht").Ok();
    EXPECT_EQ(db().Master().drive + ' ' + db().Master().altdrvloc, drive + " C:\\eins zwei drei\\");
}

TEST_F(Controls, TheGridCellInWorkShinesAsAFieldWithTheFocus) {
    LoadTemplate();
    Open("f_eroeffnung");
    auto& grid = dynamic_cast<QTableView&>(Widget("grdKonti"));
    const auto background = [&](int column) {
        return grid.model()->index(0, column).data(Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(background(1), background(2)) << "browsing marks the whole row";
    Press("Ctrl+E");
    const QColor focused(255, 255, 192);
    EXPECT_EQ(background(2), focused);
    EXPECT_NE(background(1), focused);
    EXPECT_NE(background(3), focused);
    // The cell takes digits and the blank, so 12 and the blank after it stay while the three
    // letters are reported.
    Run([&] { QGuiApplication::clipboard()->setText("12 CHF"); });
    Press("Ctrl+V");
    ExpectBox("Nicht eingefügt, weil TALO es hier nicht speichern kann: \"C\", \"H\", \"F\".").Ok();
    const QLineEdit& editor = *grid.findChild<QLineEdit*>();
    EXPECT_EQ(editor.text(), "12 ") << "a paste into a cell keeps what it can hold";
    EXPECT_EQ(editor.palette().color(QPalette::Base), focused);
}

}  // namespace
}  // namespace talo
