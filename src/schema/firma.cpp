/*
 * Builds the list of stored columns for the company row. Most columns are written out one by one,
 * while those of the annex are generated, since their names carry a running number.
 * Company::Fields builds the list at its first call and returns the same one from then on.
 */
#include "schema/firma.h"

namespace talo {
namespace {

// An entry ties a stored column name to a member, with a width where one is given; dates and flags
// go without, and `comment` is marked as a memo instead. A member that is missing here is not part
// of the stored row.
std::vector<Field<Company>> ListFields() {
    std::vector<Field<Company>> fields{
        {"fnr", &Company::fnr, 4},
        {"fname", &Company::fname, Company::kNameWidth},
        {"fort", &Company::fort, 60},
        {"bhjahr", &Company::bhjahr, 4},
        {"bhvon", &Company::bhvon},
        {"bhbis", &Company::bhbis},
        {"progname", &Company::progname, 20},
        {"waeiso", &Company::waeiso, 3},
        {"waecod", &Company::waecod, 3},
        {"erfktobi", &Company::erfktobi, 4},
        {"erfktoer", &Company::erfktoer, 4},
        {"belegnr", &Company::belegnr, 8},
        {"journalnr", &Company::journalnr, 8},
        {"zinssatz", &Company::zinssatz, 7},
        {"autobelnr", &Company::autobelnr},
        {"koststell", &Company::koststell},
        {"mitmwst", &Company::mitmwst},
        {"nosambu", &Company::nosambu},
        {"druckbnr", &Company::druckbnr},
        {"mitvoja", &Company::mitvoja},
        {"mitnotiz", &Company::mitnotiz},
        {"mitzabst", &Company::mitzabst},
        {"fremdwvsp", &Company::fremdwvsp},
        {"bilmitnr", &Company::bilmitnr},
        {"isokurz", &Company::isokurz},
        {"anhang", &Company::anhang},
        {"mitrisiko", &Company::mitrisiko},
        {"nurpdf", &Company::nurpdf},
        {"allmwst", &Company::allmwst},
        {"mwstsaldo", &Company::mwstsaldo},
        {"kmu", &Company::kmu},
        {"gbkla1", &Company::gbkla1, 1},
        {"gbkla3", &Company::gbkla3, 1},
        {"gbkla6", &Company::gbkla6, 1},
        {"gbkto1", &Company::gbkto1, 4},
        {"gbkto3", &Company::gbkto3, 4},
        {"gbkto4", &Company::gbkto4, 4},
        {"gbkto6", &Company::gbkto6, 4},
        {"nosavesrv", &Company::nosavesrv},
        {"archiv", &Company::archiv},
        {"backdat", &Company::backdat},
        {"backtime", &Company::backtime, 8},
        {"vjabdat", &Company::vjabdat},
        {"kudifdat", &Company::kudifdat},
        {"bildat", &Company::bildat},
        {"bilvers", &Company::bilvers, 1},
        {"ktodat", &Company::ktodat},
        {"ktovers", &Company::ktovers, 1},
        {"bilcalc", &Company::bilcalc},
        {"t1b3", &Company::t1b3, 50},
        {"t1b6", &Company::t1b6, 50},
        {"t1b8", &Company::t1b8, 50},
        {"t1er", &Company::t1er, 50},
        {"t1kz", &Company::t1kz, 50},
        {"t2b0", &Company::t2b0, 40},
        {"t2b1bi", &Company::t2b1bi, 20},
        {"t2b1er", &Company::t2b1er, 20},
        {"t2b1kz", &Company::t2b1kz, 20},
        {"t2b2bi", &Company::t2b2bi, 20},
        {"t2b2er", &Company::t2b2er, 20},
        {"t2b2kz", &Company::t2b2kz, 20},
        {"t2b3bi", &Company::t2b3bi, 20},
        {"t2b3er", &Company::t2b3er, 20},
        {"t2b3kz", &Company::t2b3kz, 20},
        {"t2k0", &Company::t2k0, 40},
        {"t2k1", &Company::t2k1, 20},
        {"t2k2", &Company::t2k2, 20},
        {"t2k3", &Company::t2k3, 20},
        {"bileng", &Company::bileng},
        {"buchkor", &Company::buchkor},
        {"bukodat", &Company::bukodat},
        {"comment", &Company::comment, AsMemo{}},
    };
    // The count comes from the array itself, so the loop follows a change of its size. With 15
    // items it adds 45 columns, after all the others.
    for (size_t i = 0; i < Company().an.size(); ++i) {
        // The number starts at 1 and is padded to two digits: i = 0 gives "an01_" and i = 14 gives
        // "an15_".
        const QString stem = QString("an%1_").arg(i + 1, 2, 10, QChar('0'));
        // A member pointer cannot name a field inside an array element, so a function leads to it.
        // It captures `i` by value because it outlives the loop. The `auto& row` parameter accepts
        // const and changeable rows alike, and the reference it returns lets the same function
        // serve for reading and writing.
        fields.emplace_back(
            stem + "tx", [i](auto& row) -> auto& { return row.an[i].tx; }, 60);
        fields.emplace_back(
            stem + "vj", [i](auto& row) -> auto& { return row.an[i].vj; }, 12);
        fields.emplace_back(
            stem + "lj", [i](auto& row) -> auto& { return row.an[i].lj; }, 12);
    }
    return fields;
}

}  // namespace

const FieldList<Company>& Company::Fields() {
    // The language runs this initialisation once, even when several threads call at the same time,
    // and the reference stays valid while the program runs.
    static const FieldList<Company> fields(ListFields());
    return fields;
}

}  // namespace talo
