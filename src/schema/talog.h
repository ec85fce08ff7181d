#pragma once

#include <QDate>
#include <QString>

#include "platform/tables/field.h"

namespace talo {

// A row of the application log `talog`; the last is the newest.
struct LogEntry {
    QDate datum;
    QString zeit;
    QString action;
    int fnr = 0;
    QString fname;

    static const FieldList<LogEntry>& Fields();
};

}  // namespace talo
