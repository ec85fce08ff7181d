#include "carriers/store.h"

#include "support/driver.h"

namespace talo {
namespace {

class StoreForm : public FormTest {
protected:
    void SetUp() override {
        Start();
        LoadTemplate();
        clock.now = clock.now.addSecs(60);
    }

    QString Versions(const QString& folder) {
        return files.List(folder).filter("260002.dbf").join(' ').remove("260002.dbf");
    }
};

TEST_F(StoreForm, RotatesThreeVersionsAtEachPlaceAndFiveInternalCopies) {
    for (int count = 1; count <= 6; ++count) {
        LoadTemplate();
        Book(6500, 1000, 1_amt);
        Press("F3 Enter");
        Wait();
    }
    for (const char* folder : {"E:\\", "C:\\vTALO\\DATEN\\", "C:\\vTALO\\SRVDATEN\\"}) {
        EXPECT_EQ(Versions(folder), "B1 B2 B3 F1 F2 F3 K1 K2 K3");
        EXPECT_EQ(ReadTable<JournalLine>(files, folder + QString("B3260002.dbf")).size(), 8);
        EXPECT_EQ(ReadTable<Company>(files, folder + QString("F1260002.dbf"))[0].backtime, "10:31:00");
    }
    EXPECT_EQ(ReadTable<JournalLine>(files, "DATA\\Buch5.dbf").size(), 4);
    EXPECT_FALSE(files.Exists("DATA\\Buch6.dbf"));
    EXPECT_EQ(LastLogAction(), "Daten ablegen");
    Press("F3");
    ExpectBox("Firma-Datei ist leer. Vorgang wird abgebrochen").ClosesAfter(3000ms);
}

TEST_F(StoreForm, SkipsTheCarrierAndTheServerWhenToldOrForcedTo) {
    db().master.Edit(0).onlyhd = true;
    db().EditFirma().nosavesrv = true;
    db().Commit();
    Press("F3 Enter");
    Wait();
    EXPECT_EQ(Versions("E:\\") + '/' + Versions("C:\\vTALO\\SRVDATEN\\"), "B1 F1 K1/B1 F1 K1");

    LoadTemplate();
    db().master.Edit(0).altdrvsrv = "X:\\TALODATA\\";
    db().master.Edit(0).altdrvloc = "Q:\\";
    db().Commit();
    Press("F3 Enter");
    ExpectBox("lokales Verzeichnis konnte nicht eingerichtet werden!").Ok();
    files.MakeFolder("drives/Q");
    Enter();
    ExpectBox("X:\\TALODATA\\ ist nicht erreichbar! ACHTUNG").Ok();
    Wait();
    EXPECT_EQ(Versions("Q:\\"), "B1 F1 K1");
}

TEST_F(StoreForm, DoubtsAnUnknownCarrier) {
    db().EditFirma().fnr = 12;
    db().Commit();
    Press("F3 Enter");
    ExpectBox("Keine gleichnamige Firma 2026 oder 2025 auf Speichermedium gefunden.").Titled("TALO");
    Enter();
    EXPECT_TRUE(app().IsYearLoaded());

    PutFile("E:\\F1250012.DBF", "");
    disk.SetFreeSpace("drives/E", 1'457'663);
    Enter();
    ExpectBox("Ungültiger TALO-Datenträger! Vorgang wird abgebrochen!").Ok();
    disk.SetFreeSpace("drives/E", 1'457'664);
    Enter();
    EXPECT_THAT(Text("edtProgress"), HasText("Vorhandener Platz:\t     1,457,664 Bytes (Faktor: "));
    Wait();
    EXPECT_TRUE(files.Exists("E:\\K1260012.DBF"));
}

TEST_F(StoreForm, OffersToMakeRoomOnAFullCarrier) {
    for (const char* name : {"F2", "K2", "B3"}) PutFile(QString("E:\\") + name + "260002.dbf", "old");
    disk.SetFreeSpace("drives/E", 0);
    Press("F3 Enter");
    ExpectBox("Datenträger hat nicht genügend Platz!").Ok();
    ASSERT_EQ(Focus(), "cmdPlatz");
    Enter();
    Wait();
    EXPECT_EQ(Versions("E:\\") + Focus(), "B1 F1 K1cmdOk");

    PutFile("E:\\B3260002.dbf", QByteArray(100'000, 'x'));
    Enter();
    Wait();
    EXPECT_EQ(Versions("E:\\"), "B1 B2 F1 F2 K1 K2") << "the oldest version gave its room";
}

TEST_F(StoreForm, AFailedCopyNamesThePlaceAndClaimsNothing) {
    const QByteArray before = Snapshot();
    disk.FailOn("SRVDATEN/B1");
    Press("F3 Enter");
    ExpectBox("Die Sicherung in das Server-Verzeichnis C:\\vTALO\\SRVDATEN\\ ist misslungen.").Ignore();
    EXPECT_TRUE(Text("edtProgress").trimmed().endsWith("(Server)"));
    EXPECT_EQ(Versions("C:\\vTALO\\SRVDATEN\\"), "B1 F1 K1");
    Restart();
    EXPECT_EQ(Snapshot(), before);
}

using Storing = BooksTest;

TEST_F(Storing, NeverLeavesAMixedSetOrLosesTheYearWhicheverWriteFails) {
    LoadTemplate();
    Book(6500, 1000, 5_amt);
    const QByteArray loaded = Snapshot();
    const std::vector places{YearFiles::At("E:\\", 2026, 2), YearFiles::At("C:\\vTALO\\DATEN\\", 2026, 2),
                             YearFiles::At("C:\\vTALO\\SRVDATEN\\", 2026, 2), YearFiles::InternalCopies()};
    Progress silent;
    ForEachFailingWrite(
        [&] { StoreYear(files, db(), {}, clock.Now(), silent); },
        [&](bool succeeded) {
            const bool emptied = db().firma.empty();
            EXPECT_TRUE(emptied ? db().konti.empty() && db().buch.empty()
                                : !succeeded && Snapshot() == loaded);
            for (const YearFiles& place : places) {
                if (!emptied && !files.Exists(place.firma.Version(1))) continue;
                const bool isNew = ReadCompanyFile(files, place.firma.Version(1))[0].belegnr == 1;
                const std::vector<Account> chart = ReadTable<Account>(files, place.konti.Version(1));
                EXPECT_TRUE(isNew || !emptied);
                EXPECT_EQ(std::ranges::any_of(chart, &Account::ktodruck), isNew);
                EXPECT_EQ(ReadTable<JournalLine>(files, place.buch.Version(1)).size(), isNew ? 2 : 0);
            }
        });
}

}  // namespace
}  // namespace talo
