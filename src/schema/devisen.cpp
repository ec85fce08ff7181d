/*
 * Checks ISO codes, defines the stored currency columns and looks up currencies by code.
 */
#include "schema/devisen.h"

#include <algorithm>

namespace talo {

bool Currency::IsIsoCode(const QString& text) {
    // "CHF" passes; "chf", "CH" and codes with an umlaut do not.
    return text.size() == 3 &&
           std::ranges::all_of(text, [](QChar letter) { return letter >= u'A' && letter <= u'Z'; });
}

const FieldList<Currency>& Currency::Fields() {
    static const FieldList<Currency> fields({
        {"waetxt", &Currency::waetxt, 3},
        {"waekurs", &Currency::waekurs, 12},
        {"waecod", &Currency::waecod, 3},
        {"waedat", &Currency::waedat},
    });
    return fields;
}

const Currency& Currencies::Of(int waecod) const {
    static const Currency unknown;
    // Raises 0 and negative codes to 1, the company currency.
    const auto found = std::ranges::find(Rows(), std::max(waecod, kCompanyCurrency), &Currency::waecod);
    return found == end() ? unknown : *found;
}

}  // namespace talo
