#pragma once

#include <QMap>
#include <QString>

#include <vector>

#include "platform/files/files.h"
#include "platform/print/document.h"

namespace talo {

// Where the cells of a printout stand on an A4 sheet. Lengths are millimetres, font sizes points;
// docs/files.md describes the JSON form.
struct PageLayout {
    struct Cell {
        QString text;   // "{name}" stands for the cell of that name
        QString style;  // name of the cell that holds its style: "UB", "U" or "D"
        double x = 0;
        double y = 0;  // of the baseline; in a line, below that of the line
        double width = 0;
        double flowsTo = 0;  // it may grow up to this x, as far as the cells to its right are empty
        double size = 0;
        Qt::Alignment alignment;
        bool bold = false;
        bool quiet = false;
    };

    struct Rule {
        double x = 0;
        double y = 0;
        double width = 0;
        double weight = 0;
    };

    // Further cells for the sheets whose head cells hold the texts of `when`. Of several variants the first
    // that fits is taken, so one without a condition stands last.
    struct Variant {
        QMap<QString, QString> when;
        std::vector<Cell> head;
        std::vector<Cell> line;
    };

    // Reads REPORTS/<name>.json, and the layout that it is based on.
    static PageLayout Load(const Files& files, const QString& name);

    // The layout with that variant's cells among its own, and without variants.
    PageLayout With(const Variant& variant) const;
    PageLayout ForSheet(const Document& document, int sheet) const;

    double firstLine = 0;
    double lineHeight = 0;
    std::vector<Cell> head;
    std::vector<Rule> rules;
    std::vector<Cell> line;
    std::vector<Variant> variants;
};

}  // namespace talo
