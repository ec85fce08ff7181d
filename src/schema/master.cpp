/*
 * Builds the column list of the settings row: the plain columns are written out, two families of
 * numbered columns are added by loops, and the result is kept for all later calls.
 */
#include "schema/master.h"

namespace talo {
namespace {

std::vector<Field<Settings>> ListFields() {
    std::vector<Field<Settings>> fields{
        {"drive", &Settings::drive, 1},           {"onlyhd", &Settings::onlyhd},
        {"altdrvloc", &Settings::altdrvloc, 120}, {"altdrvsrv", &Settings::altdrvsrv, 120},
        {"monvoja", &Settings::monvoja, 2},       {"logdays", &Settings::logdays, 4},
        {"vojatext", &Settings::vojatext},        {"owner", &Settings::owner, 60},
        {"picbet", &Settings::picbet, 20},        {"picnbet", &Settings::picnbet, 20},
        {"intcopy", &Settings::intcopy, 1},       {"dispktowa", &Settings::dispktowa},
        {"defktobez", &Settings::defktobez},
    };
    // Index 0 gives txta and index 26 gives txt0. `row` is auto& so that one accessor serves const
    // and mutable rows; `i` is captured by value because the lambda outlives the loop.
    for (size_t i = 0; i < Settings::kAbbreviationKeys.size(); ++i) {
        fields.emplace_back(
            QString("txt") + Settings::kAbbreviationKeys[i], [i](auto& row) -> auto& { return row.txt[i]; },
            34);
    }
    // Indexes count from 0 but names from 1, so the order is rtxt1a, rtxt1b, rtxt2a and so on to
    // rtxt3b.
    for (size_t i = 0; i < Settings().rtxta.size(); ++i) {
        fields.emplace_back(
            QString("rtxt%1a").arg(i + 1), [i](auto& row) -> auto& { return row.rtxta[i]; }, 140);
        fields.emplace_back(
            QString("rtxt%1b").arg(i + 1), [i](auto& row) -> auto& { return row.rtxtb[i]; }, 140);
    }
    return fields;
}

}  // namespace

const FieldList<Settings>& Settings::Fields() {
    static const FieldList<Settings> fields(ListFields());
    return fields;
}

}  // namespace talo
