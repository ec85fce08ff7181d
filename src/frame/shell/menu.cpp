#include "frame/shell/menu.h"

#include <QApplication>
#include <QScopeGuard>

#include "frame/configuration.h"

namespace talo {
namespace {

constexpr char kAllRights[] = "8";
constexpr char kNoRight[] = "0";
constexpr int kDeepestSubmenu = 8;  // a menu table whose submenus form a circle must not hang the start

bool SameId(const QString& left, const QString& right) {
    return left.trimmed().compare(right.trimmed(), Qt::CaseInsensitive) == 0;
}

// The language table has a pair of columns per language: "German" and "Ge_Key".
QString InColumn(const Caption& caption, const QString& column) {
    const Field<Caption>* field = Caption::Fields().Named(column);
    return field ? ToText(field->get(caption)).trimmed() : QString();
}

class MenuBuilder {
public:
    MenuBuilder(Application& app, const Table<MenuEntry>& entries) : app_(app), entries_(entries) {}

    void BuildPads() {
        for (const MenuEntry& entry : entries_) {
            if (!entry.parent_id.trimmed().isEmpty()) continue;
            QMenu& popup = *app_.MainWindow().menuBar()->addMenu(Prompt(entry));
            popup.menuAction()->setObjectName("pad_" + entry.id.trimmed());
            BuildMenu_SUB(popup, entry.id, 1);
        }
    }

private:
    void BuildMenu_SUB(QMenu& popup, const QString& parentId, int depth) {
        popup.setObjectName("pop_" + parentId.trimmed());
        for (const MenuEntry& entry : entries_) {
            if (!SameId(entry.parent_id, parentId)) continue;
            if (entry.cmd.startsWith("Menu: ", Qt::CaseInsensitive)) {
                if (depth < kDeepestSubmenu)
                    BuildMenu_SUB(*popup.addMenu(Prompt(entry)), entry.id, depth + 1);
            } else if (entry.cmd.startsWith("\\-")) {
                popup.addSeparator();
            } else {
                AddBar(popup, entry);
            }
        }
    }

    void AddBar(QMenu& popup, const MenuEntry& entry) {
        const QString command = entry.cmd.trimmed();
        const bool procedure = command.startsWith("MENUPROCEDURE", Qt::CaseInsensitive);
        const bool builtIn = command.startsWith('_');
        const bool administrators = !procedure && !builtIn && SameId(entry.menustate, "H");
        if (administrators && !IsAdministrator()) return;

        QAction& bar = *popup.addAction(Prompt(entry));
        bar.setObjectName(entry.id.trimmed());
        bar.setShortcut(QKeySequence(entry.keyname.trimmed()));
        bar.setEnabled(administrators || (entry.show && !entry.menustate.startsWith('D') &&
                                          (builtIn || app_.ObjtoRight(entry.id) != kNoRight)));
        const QString argument = procedure ? entry.id.trimmed() : QString();
        QObject::connect(&bar, &QAction::triggered, [&app = app_, command, argument, builtIn] {
            if (builtIn) return RunBuiltIn(command);
            app.Guard([&] { app.EXECSCRIPT(command, argument); });
        });
    }

    // The standard edit bars, which act on the field that has the focus.
    static void RunBuiltIn(const QString& command) {
        for (const char* slot : {"undo", "redo", "cut", "copy", "paste", "selectAll"}) {
            if (SameId(command.mid(1), slot)) QMetaObject::invokeMethod(QApplication::focusWidget(), slot);
        }
    }

    bool IsAdministrator() const {
        return !app_.loginuser.isEmpty() &&
               SameId(app_.loginuser, Configured(app_.files, "Benutzer/Administrator"));
    }

    QString Prompt(const MenuEntry& entry) const {
        for (const Caption& caption : app_.db.t_language) {
            if (!SameId(caption.id, entry.langid)) continue;
            QString prompt = InColumn(caption, app_.slanguage).replace("&", "&&");
            const QString letter = InColumn(caption, app_.slanguage.left(2) + "_Key");
            const qsizetype at = letter.isEmpty() ? -1 : prompt.indexOf(letter, 0, Qt::CaseInsensitive);
            return at < 0 ? prompt : prompt.insert(at, '&');
        }
        return {};
    }

    Application& app_;
    const Table<MenuEntry>& entries_;
};

}  // namespace

void BuildMenu(Application& app, Table<MenuEntry>& menu) {
    const auto close = qScopeGuard([&] {
        app.areas.CloseFile("menu_texts");
        app.areas.CloseFile("menu_entries");
    });
    if (!app.areas.OpenFileAs(app.db.t_language, "menu_texts") || !app.areas.OpenFileAs(menu, "menu_entries"))
        return;
    for (const MenuEntry& entry : menu) {
        if (app.ObjtoRight(entry.id).isEmpty()) app.app_rights[entry.id.trimmed().toLower()] = kAllRights;
    }
    MenuBuilder(app, menu).BuildPads();
}

QString Application::GetCaption(const QString& id) {
    const auto reselect = qScopeGuard([this, alias = areas.Selected()] { areas.Reselect(alias); });
    const auto texts = areas.OpenFileAs(db.t_language, "captions");
    if (!texts) return {};
    texts->Seek(
        [&](const Caption& caption) { return SameId(caption.id, id) && SameId(caption.object, "general"); });
    return InColumn(texts->Current(), slanguage);
}

}  // namespace talo
