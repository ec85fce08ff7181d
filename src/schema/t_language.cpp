/*
 * Ties the four columns of a caption row to their members, in one list built on first use.
 */
#include "schema/t_language.h"

namespace talo {

const FieldList<Caption>& Caption::Fields() {
    static const FieldList<Caption> fields({
        {"id", &Caption::id, 20},
        {"object", &Caption::object, 20},
        {"German", &Caption::German, 80},
        {"Ge_Key", &Caption::Ge_Key, 1},
    });
    return fields;
}

}  // namespace talo
