/*
 * Builds once, on first use, the list that ties each client column to its member and width.
 */
#include "schema/mandlist.h"

#include "schema/firma.h"

namespace talo {

const FieldList<Client>& Client::Fields() {
    static const FieldList<Client> fields({
        {"fnr", &Client::fnr, 4},
        {"fname", &Client::fname, Company::kNameWidth},
        {"pfad", &Client::pfad, 254},
    });
    return fields;
}

}  // namespace talo
