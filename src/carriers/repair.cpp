#include "carriers/repair.h"

#include <QFileInfo>

#include "carriers/year_files.h"
#include "frame/settings_rules.h"
#include "platform/tables/salvage.h"

namespace talo {
namespace {

// A failure to read that is the disk's and not the file's goes on to the caller.
bool IsDamaged(const TableBase& table) {
    try {
        table.size();
        return false;
    } catch (const Failure& failure) {
        if (failure.number != ErrorNumber::DamagedFile && failure.number != ErrorNumber::FileMissing) throw;
        return true;
    }
}

// The first field that the file of a one-row table is too short for.
QString FieldCutOff(const RecordFormat& format, qint64 fileSize) {
    qint64 end = format.HeaderLength() + 1;
    for (const FieldDefinition& field : format.fields) {
        end += field.width;
        if (end > fileSize) return field.name;
    }
    return {};
}

// Without its company record a year could neither be worked on nor stored and loaded again.
void ProvideCompany(Database& db) {
    if (db.firma.empty() && db.konti.empty()) return;
    (db.firma.empty() ? db.firma.Append() : db.EditFirma()).progname = kProgramMark;
}

class Repair {
public:
    explicit Repair(const Files& files) : files_(files) {}

    QStringList findings;

    template <class Row>
    void Reset(Table<Row>& table) {
        if (files_.Exists(IntactCopyOf(table))) table.Replace(ReadTable<Row>(files_, IntactCopyOf(table)));
    }

    // Makes the table's rows pending, so that its file is written anew.
    template <class Row>
    void Keep(Table<Row>& table, Salvage salvage) {
        if (!IsDamaged(table)) return table.Replace(table.Rows());

        SalvagedTable<Row> salvaged = SalvageTable<Row>(files_, table.Path(), salvage);
        QString finding = SetAside(table) + QString(" Gerettete Datensätze: %1").arg(salvaged.rows.size());
        if (salvaged.lostRows > 0) finding += QString(", verlorene: %1").arg(salvaged.lostRows);
        if (!salvaged.lostFields.isEmpty())
            finding += ", verlorene Felder: " + salvaged.lostFields.join(", ");
        if (salvage == Salvage::ReadableFields) {
            const QString field = FieldCutOff(Row::Fields().Format(), QFileInfo(table.Path()).size());
            if (!field.isEmpty()) finding += ", verloren sind alle Felder ab " + field;
        }
        findings << finding + '.';
        table.Replace(std::move(salvaged.rows));
    }

    // Settings that Save would refuse come in no more than those that cannot be read: each such field takes
    // the value of the repair set, which Save stores, and is named with what it held.
    void KeepStorable(Table<Settings>& master) {
        if (master.empty() || !files_.Exists(IntactCopyOf(master))) return;
        const std::vector<Settings> intact = ReadTable<Settings>(files_, IntactCopyOf(master));
        if (intact.empty()) return;
        Settings settings = master[0];
        CompleteHiddenDrive(settings);
        QStringList replaced;
        while (const std::optional<SettingsObjection> objection = CheckSettings(settings)) {
            const Field<Settings>& field = *Settings::Fields().Named(objection->field);
            if (ObjectionTo(intact.front(), objection->field)) break;
            const QString held = ToText(field.get(settings));
            field.set(settings, field.get(intact.front()));
            replaced << QString("%1 %2 statt %3").arg(objection->field, ToText(field.get(settings)), held);
        }
        if (replaced.isEmpty()) return;
        master.Edit(0) = settings;
        findings
            << "Einstellungen der Tabelle master, die nicht gespeichert werden können, haben die Werte der "
               "intakten Datei: " +
                   replaced.join(", ") + '.';
    }

    void Save(const TableBase& table, const QString& name) const {
        WriteTable(files_, name + ".dbf", table.Image());
    }

    QString SetAside(const TableBase& table) const {
        if (!files_.Exists(table.Path())) return "Die Tabelle " + table.Name() + " fehlte.";
        QString copy;
        for (int number = 1; copy.isEmpty() || files_.Exists(copy); ++number) {
            copy = kDataFolder + table.Name() + "-defekt" + QString::number(number) + ".dbf";
        }
        files_.CopyFile(MemoPath(table.Path()), MemoPath(copy));
        files_.CopyFile(table.Path(), copy);
        return "Die Tabelle " + table.Name() + " war beschädigt und liegt unverändert in " + copy + '.';
    }

private:
    const Files& files_;
};

}  // namespace

QString IntactCopyOf(const TableBase& table) { return kRepairFolder + table.Name() + ".dbf"; }

bool MayHoldYear(const Database& db) { return IsDamaged(db.firma) || !db.firma.empty(); }

QStringList RepairTables(const Files& files, Database& db) {
    db.WriteTableList();  // with a damaged list, every table would look damaged
    Repair repair(files);
    if (MayHoldYear(db)) {
        repair.Keep(db.firma, Salvage::ReadableFields);
        repair.Keep(db.konti, Salvage::WholeRows);
        repair.Keep(db.buch, Salvage::WholeRows);
        if (!repair.findings.isEmpty()) {
            ProvideCompany(db);
            repair.findings << "Bitte den Firmastamm prüfen und den Datencheck ausführen.";
        }
        repair.Save(db.firma, "SaveFirma");
        repair.Save(db.konti, "SaveKonti");
        repair.Save(db.buch, "SaveBuch");
    } else {
        repair.Reset(db.firma);
        repair.Reset(db.konti);
        repair.Reset(db.buch);
    }

    repair.Keep(db.master, Salvage::ReadableFields);
    if (db.master.empty()) repair.Reset(db.master);
    repair.KeepStorable(db.master);
    repair.Save(db.master, "SaveMaster");
    if (IsDamaged(db.talog)) repair.Keep(db.talog, Salvage::WholeRows);
    if (IsDamaged(db.devisen)) repair.findings << repair.SetAside(db.devisen);
    repair.Reset(db.devisen);
    repair.Reset(db.buchtemp);
    repair.Reset(db.tr_report);
    repair.Reset(db.tr_report_detail);
    return repair.findings;
}

}  // namespace talo
