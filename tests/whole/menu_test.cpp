/*
 * Opens the forms of the menu by their letters and checks what comes up, with a loaded year and
 * without one. Collect walks the menu bar and notes the keys to each entry, and OpenAll presses
 * them and returns the window on top for each command. The tests compare that with the command
 * itself or with the message expected in its place.
 */
#include "support/driver.h"

namespace talo {
namespace {

class EveryMenuEntry : public FormTest {
protected:
    // The keys that lead to each bar, by the bar's id.
    void Collect(const QList<QAction*>& actions, const QString& keysSoFar) {
        for (const QAction* action : actions) {
            if (action->isSeparator()) continue;
            // The letter comes from the mnemonic in the entry's text. A submenu adds a blank after
            // its own letter, so a path reads like "Alt+J N".
            const QString keys = keysSoFar + QChar(QKeySequence::mnemonic(action->text())[0].key());
            action->menu() ? Collect(action->menu()->actions(), keys + ' ')
                           : void(paths_[action->objectName()] = keys);
        }
    }

    // Returns what each entry brought on top.
    QMap<QString, QString> OpenAll(bool loaded) {
        Collect(app().MainWindow().menuBar()->actions(), "Alt+");
        QMap<QString, QString> opened;
        // The loop works on a copy of the rows, because loading and restarting inside it affect
        // the data that they come from.
        for (const MenuEntry& entry : std::vector(db().t_submenu.Rows())) {
            if (!paths_.contains(entry.id) || !entry.cmd.startsWith('f', Qt::CaseInsensitive) ||
                entry.cmd == "FEMO")
                continue;
            if (loaded) LoadSample();
            Press(paths_[entry.id]);
            // Results are kept by command, so two entries with the same command count once.
            opened[entry.cmd] = Top();
            Restart();
        }
        return opened;
    }

    QMap<QString, QString> paths_;
};

TEST_F(EveryMenuEntry, OpensItsFormByItsLettersWithALoadedYear) {
    const QMap<QString, QString> otherwise{{"f_fibu_laden", "ACHTUNG!"},
                                           {"f_fibu_ladalt", "ACHTUNG!"},
                                           {"FibuPrint", "fr_bilanz"},
                                           {"f_fibu_definitiv", "neuen Jahres muss geladen sein"}};
    // The first round runs with the short menu and 29 commands. It then switches to the full menu,
    // with which the second round must find 36. The counts catch an entry that drops out
    // unnoticed.
    for (const size_t count : {29, 36}) {
        const QMap<QString, QString> opened = OpenAll(true);
        EXPECT_EQ(opened.size(), count);
        for (const auto& [command, top] : opened.asKeyValueRange())
            EXPECT_THAT(top, HasText(otherwise.value(command, command)));
        UseFullMenu();
    }
}

TEST_F(EveryMenuEntry, OpensItsFormOrSaysWhyNotWithoutAYear) {
    const QStringList needNoYear{"f_fibu_laden",        "fr_devisenkurs", "f_master",  "f_logfile",
                                 "f_cleanup",           "f_repair",       "f_sysinfo", "f_kundenverzeichnis",
                                 "f_underconstruction", "f_fibu_neu",     "fr_testen"};
    UseFullMenu();
    const QMap<QString, QString> opened = OpenAll(false);
    for (const auto& [command, top] : opened.asKeyValueRange()) {
        // A form that needs a year must refuse with the message about the empty company file,
        // except for the one that looks for copies first.
        const QString refusal =
            command == "f_fibu_ladalt" ? "Es sind keine Kopien vorhanden." : "Firma-Datei ist leer";
        EXPECT_THAT(top, HasText(needNoYear.contains(command) ? command : refusal)) << command;
    }
}

}  // namespace
}  // namespace talo
