/*
 * Ties the columns of a menu row to their members, in one list built on first use; the flag `show`
 * needs no width.
 */
#include "schema/t_submenu.h"

namespace talo {

const FieldList<MenuEntry>& MenuEntry::Fields() {
    static const FieldList<MenuEntry> fields({
        {"id", &MenuEntry::id, 20},
        {"parent_id", &MenuEntry::parent_id, 20},
        {"langid", &MenuEntry::langid, 20},
        {"cmd", &MenuEntry::cmd, 60},
        {"menustate", &MenuEntry::menustate, 1},
        {"keyname", &MenuEntry::keyname, 20},
        {"show", &MenuEntry::show},
    });
    return fields;
}

}  // namespace talo
