#pragma once

#include <QString>

#include "platform/tables/field.h"

namespace talo {

// A row of the menu tables. Entries of one parent stand in the menu in their stored order.
struct MenuEntry {
    QString id;
    QString parent_id;  // empty for a pad of the menu bar
    QString langid;     // its text in `t_language`
    QString cmd;
    QString menustate;  // "D" disabled, "H" for the administrator only
    QString keyname;
    bool show = false;

    static const FieldList<MenuEntry>& Fields();
};

}  // namespace talo
