#include "frame/ctrls/frm.h"
#include "reports/forms/forms.h"

namespace talo {
namespace {

// A key that types a character has that character's code; the others count on from 256.
int KeyCode(const Key& key) { return key.text.isEmpty() ? 256 + key.code % 256 : key.text.front().unicode(); }

// The developer's bench.
class Frm1 : public frm {
public:
    explicit Frm1(Application& application) : frm(application, "fr_testen", "TALO   Testen von Modulen") {
        txt1.KeyPress = [this](const Key& key) {
            if (key.IsEscape()) return false;
            keyCode_ = InPlaces(KeyCode(key), 3);
            return !key.IsTab() && !key.IsBacktab();
        };
        SetHeading("Testen von Routinen");
        SetBody({Row({cmdTestNormal, cmdTestDebug, Cmd1}), Labelled({txt1})});
        SetButtons({Add<cmdexit>({.name = "CmdExit"})});
    }

private:
    // The place for a routine that is being tried out, and for the debugger's breakpoint.
    static void RunTest() {}

    void ShowCount() {
        buch_.SetFilter([](const JournalLine& line) { return 80 <= line.belnr && line.belnr <= 120; });
        buch_.GoTop();
        desktop_.WaitForKey(QString::number(app.areas.CountRecords()));
    }

    Cursor<JournalLine>& buch_ = Open(db.buch);
    QString keyCode_;

    cmd& cmdTestNormal = Add<cmd>({.name = "cmdTestNormal"}, "Test starten", RunTest);
    cmd& cmdTestDebug = Add<cmd>({.name = "cmdTestDebug"}, "Test starten im Debug-Modus", RunTest);
    cmd& Cmd1 = Add<cmd>({.name = "Cmd1"}, "CountRecords", [this] { ShowCount(); });
    txtcolor& txt1 = Add<txtcolor>({.name = "txt1", .label = "Tastencode", .width = 5}, Bind(keyCode_));
};

}  // namespace

void fr_testen(Application& app) { Frm1(app).Run(); }

}  // namespace talo
