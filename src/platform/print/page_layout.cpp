/*
 * Turns a JSON layout into a `PageLayout` and later picks the cells that suit one sheet of a
 * document. Loading follows the chain of `base` entries down first and then adds each file's own
 * cells on the way back, so a derived layout extends its base. Values that make no sense end the
 * loading with a `Failure` that names the file. Choosing a variant waits until a sheet is known,
 * and works on a copy, so one loaded layout serves any number of sheets.
 */
#include "platform/print/page_layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/failure.h"

namespace talo {
namespace {

constexpr double kLongestSide = 297;
// The layout asked for has depth 0, so four bases may lie beneath it. The limit also ends a chain
// in which a layout names itself as its base.
constexpr int kDeepestBase = 4;

class LayoutReader {
public:
    LayoutReader(const Files& files, const QString& name) : files_(files), fileName_(name + ".json") {}

    PageLayout Read(int depth) {
        const QString path = files_.Find(fileName_).value_or(files_.Resolve("REPORTS\\" + fileName_));
        const QJsonObject json = QJsonDocument::fromJson(files_.Disk().Read(path)).object();
        // Text that is not valid JSON, or whose top level is not an object, arrives here as an
        // empty object.
        if (json.isEmpty() || depth > kDeepestBase) Damaged("Sie ist kein Layout.");

        PageLayout layout;
        // Must come before the other entries: the base's lengths are the fallbacks below, and its
        // cells, variants and rules stay in front of those added here. Its variants are therefore
        // tried first.
        if (json.contains("base")) layout = LayoutReader(files_, json["base"].toString()).Read(depth + 1);
        layout.firstLine = Length(json, "firstLine", layout.firstLine);
        layout.lineHeight = Length(json, "lineHeight", layout.lineHeight);
        ReadCells(json["head"], layout.head);
        ReadCells(json["line"], layout.line);
        for (const QJsonValue& variant : json["variants"].toArray())
            layout.variants.push_back(ReadVariant(variant.toObject()));
        for (const QJsonValue& value : json["rules"].toArray()) {
            const QJsonObject rule = value.toObject();
            layout.rules.push_back(
                {Length(rule, "x"), Length(rule, "y"), Length(rule, "width"), Length(rule, "weight", 0.15)});
        }
        // Checked at depth 0 alone, since a base may leave its lines to the layout built on it.
        if (depth == 0 && ((layout.line.empty() && layout.variants.empty()) || layout.lineHeight == 0))
            Damaged("Die Zeilen sind nicht beschrieben.");
        return layout;
    }

private:
    PageLayout::Variant ReadVariant(const QJsonObject& json) const {
        PageLayout::Variant variant;
        const QJsonObject when = json["when"].toObject();
        for (const QString& name : when.keys()) variant.when[name] = when[name].toString();
        ReadCells(json["head"], variant.head);
        ReadCells(json["line"], variant.line);
        return variant;
    }

    void ReadCells(const QJsonValue& list, std::vector<PageLayout::Cell>& cells) const {
        for (const QJsonValue& cell : list.toArray()) cells.push_back(ReadCell(cell.toObject()));
    }

    PageLayout::Cell ReadCell(const QJsonObject& json) const {
        const QString align = json["align"].toString();
        const PageLayout::Cell cell{
            .text = json["text"].toString(),
            .style = json["style"].toString(),
            .x = Length(json, "x"),
            .y = Length(json, "y"),
            .width = Length(json, "width"),
            .flowsTo = Length(json, "flowsTo"),
            .size = Length(json, "size", 9),
            .alignment = align == "right"    ? Qt::AlignRight
                         : align == "center" ? Qt::AlignHCenter
                                             : Qt::AlignLeft,
            .bold = json["bold"].toBool(),
            .quiet = json["quiet"].toBool(),
        };
        if (cell.text.isEmpty() || cell.width == 0 || cell.size < 1) Damaged("Eine Zelle ist unvollständig.");
        return cell;
    }

    double Length(const QJsonObject& json, const char* key, double fallback = 0) const {
        // An entry that is there but is no number, such as "12" in quotes, becomes -1 and is
        // refused like a negative length; the fallback serves a missing entry only.
        const double length = json.contains(key) ? json[key].toDouble(-1) : fallback;
        if (length < 0 || length > kLongestSide) Damaged(QString("Die Angabe \"%1\" ist ungültig.").arg(key));
        return length;
    }

    [[noreturn]] void Damaged(const QString& why) const {
        throw Failure(ErrorNumber::DamagedFile, "Die Datei " + fileName_ + " ist beschädigt. " + why,
                      "read layout");
    }

    const Files& files_;
    QString fileName_;
};

}  // namespace

PageLayout PageLayout::Load(const Files& files, const QString& name) {
    return LayoutReader(files, name).Read(0);
}

PageLayout PageLayout::With(const Variant& variant) const {
    PageLayout layout = *this;
    layout.head.insert(layout.head.end(), variant.head.begin(), variant.head.end());
    layout.line.insert(layout.line.end(), variant.line.begin(), variant.line.end());
    layout.variants.clear();
    return layout;
}

PageLayout PageLayout::ForSheet(const Document& document, int sheet) const {
    // A variant with an empty `when` fits any sheet. The cell's text is trimmed before the
    // comparison, the text in `when` is not.
    const auto fitting = std::ranges::find_if(variants, [&](const Variant& variant) {
        return std::ranges::all_of(variant.when.keys(), [&](const QString& name) {
            return document.HeadCell(sheet, name).trimmed() == variant.when[name];
        });
    });
    // When none fits, the empty variant adds no cells, but the result still comes without
    // variants.
    return With(fitting == variants.end() ? Variant() : *fitting);
}

}  // namespace talo
