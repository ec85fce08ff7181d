#pragma once

#include <QString>

#include "platform/tables/field.h"

namespace talo {

// A row of `t_language`: a text and its access letter, in one pair of columns per language.
struct Caption {
    QString id;
    QString object;
    QString German;
    QString Ge_Key;

    static const FieldList<Caption>& Fields();
};

}  // namespace talo
