#pragma once

#include <QString>

#include "platform/tables/field.h"

namespace talo {

// A row of the client list `mandlist`: a company file found in the server folder. The table is a file of
// its own beside the container; the installation provides it.
struct Client {
    int fnr = 0;
    QString fname;
    QString pfad;

    static constexpr char kFileName[] = "mandlist.dbf";
    static const FieldList<Client>& Fields();
};

}  // namespace talo
