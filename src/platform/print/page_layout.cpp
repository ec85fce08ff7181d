#include "platform/print/page_layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/failure.h"

namespace talo {
namespace {

constexpr double kLongestSide = 297;
constexpr int kDeepestBase = 4;

class LayoutReader {
public:
    LayoutReader(const Files& files, const QString& name) : files_(files), fileName_(name + ".json") {}

    PageLayout Read(int depth) {
        const QString path = files_.Find(fileName_).value_or(files_.Resolve("REPORTS\\" + fileName_));
        const QJsonObject json = QJsonDocument::fromJson(files_.Disk().Read(path)).object();
        if (json.isEmpty() || depth > kDeepestBase) Damaged("Sie ist kein Layout.");

        PageLayout layout;
        if (json.contains("base")) layout = LayoutReader(files_, json["base"].toString()).Read(depth + 1);
        layout.firstLine = Length(json, "firstLine", layout.firstLine);
        layout.lineHeight = Length(json, "lineHeight", layout.lineHeight);
        for (const QJsonValue& cell : json["head"].toArray())
            layout.head.push_back(ReadCell(cell.toObject()));
        for (const QJsonValue& cell : json["line"].toArray())
            layout.line.push_back(ReadCell(cell.toObject()));
        for (const QJsonValue& value : json["rules"].toArray()) {
            const QJsonObject rule = value.toObject();
            layout.rules.push_back(
                {Length(rule, "x"), Length(rule, "y"), Length(rule, "width"), Length(rule, "weight", 0.15)});
        }
        if (depth == 0 && (layout.line.empty() || layout.lineHeight == 0))
            Damaged("Die Zeilen sind nicht beschrieben.");
        return layout;
    }

private:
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

}  // namespace talo
