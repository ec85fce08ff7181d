/*
 * Checks the table reader and writer against judges outside the program: Python's dbfread reads
 * what `EncodeTable` and `WriteTable` made, and `ReadTable` reads what Python's dbf library made.
 * Other tests start from an encoded table, change single bytes, its length or its memo file, put
 * it into the test's folder and look at the text of the failure. Small file systems derived from
 * `FileSystem` measure or refuse the reads. The fixture supplies the shared state: `files` with
 * its home folder, the clock and the Python runner.
 */
#include "platform/tables/salvage.h"
#include "platform/tables/table_files.h"
#include "schema/tr_report.h"
#include "support/books.h"
#include "support/judges.h"

namespace talo {
namespace {

using TableFile = BooksTest;

// A field's value as the judge below prints it: numbers without trailing zeros, dates in ISO form, a
// missing date empty.
QString AsJudged(const Value& value) {
    if (const auto* number = std::get_if<Number>(&value)) {
        // The padding to one digit more than the places keeps a zero before the point: units -125
        // with 3 places give "125", then "0125", "0.125" and at the end "-0.125".
        QString digits = QString::number(std::abs(number->units)).rightJustified(number->places + 1, u'0');
        // Zeros are cut only while a point is left, so 2.500 becomes 2.5 and 20.00 becomes 20, not
        // 2.
        if (number->places > 0) digits.insert(digits.size() - number->places, u'.');
        while (digits.contains(u'.') && (digits.endsWith(u'0') || digits.endsWith(u'.'))) digits.chop(1);
        return (number->units < 0 ? "-" : "") + digits;
    }
    if (const auto* date = std::get_if<QDate>(&value)) return date->toString(Qt::ISODate);
    // Spelled as Python's `str(bool)` spells it, since the two texts are compared as they are.
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    // Throws if the value holds a type that none of the branches above took.
    return std::get<QString>(value);
}

// An empty row stands between two equal full ones, so the third shows that neither the record nor
// its memo is displaced by a neighbour without a text.
TEST_F(TableFile, AnotherReaderFindsWhatWeWrote) {
    Company company;
    company.fnr = 12;
    company.fname = " Müller & Söhne, Genève";
    company.bhvon = "29.02.2024"_date;
    company.zinssatz = InterestRate::FromUnits(-125);
    company.mitmwst = true;
    // Index 14 is the column that Python sees as `an15_lj`: the array counts from 0, the column
    // names from 1.
    company.an[14].lj = WholeAmount::FromUnits(9'999'999'999);
    company.comment = "Zürich\n" + QString(200, u'é');
    WriteTable(files, "F.dbf", EncodeTable(std::vector{company, Company(), company}, clock.Today()));

    // The comment goes in with "\n" and the other reader finds "\r\n". In the empty row the last
    // column is False because its comment is empty, not because a memo is broken.
    EXPECT_EQ(Python(R"(
import sys, dbfread
table = dbfread.DBF(sys.argv[1], lowernames=True)
print(hex(table.header.dbversion), table.encoding, table.date)
for r in table:
    print(r["fnr"], repr(r["fname"]), r["bhvon"], r["zinssatz"], r["mitmwst"], r["an15_lj"], r["comment"] == "Zürich\r\n" + "é" * 200)
)",
                     {Path("F.dbf")}),
              "0xf5 cp850 2026-06-15\n"
              "12 ' Müller & Söhne, Genève' 2024-02-29 -0.125 True 9999999999 True\n"
              "0 '' None 0.0 False 0 False\n"
              "12 ' Müller & Söhne, Genève' 2024-02-29 -0.125 True 9999999999 True\n");
    // Read under another spelling of the name, and the line break is a plain "\n" again.
    EXPECT_EQ(ReadTable<Company>(files, "f.DBF").back().comment, company.comment);
}

// The foreign table has its own field order and widths, a field we do not know (`fremd`) and lacks
// many of ours, so the fields have to be matched by name. Its header is then made 40 bytes longer:
// the length at offset 8 is raised and 40 zero bytes go in before the first record. A reader that
// worked out the start of the records from the field list would land 40 bytes too early.
TEST_F(TableFile, WeReadWhatAnotherWriterWrote) {
    Python(R"(
import sys, dbf, datetime, struct
table = dbf.Table(sys.argv[1], "comment M; fremd C(7); zinssatz N(9,1); fname C(80); fnr N(6,0); bhvon D; kmu L",
                  codepage="cp850", dbf_type="fp")
table.open(dbf.READ_WRITE)
table.append(("Notiz für später", "x", 2.5, "Bäckerei Rüegg", 7, datetime.date(1995, 7, 1), True))
table.append(("weg", "", 0, "gelöscht", 8, None, False))
table.append(("", "", -1, "N" * 70, 9, None, None))
dbf.delete(table[1])
table.close()
data = open(sys.argv[1], "rb").read()
length, = struct.unpack_from("<H", data, 8)
open(sys.argv[1], "wb").write(data[:8] + struct.pack("<H", length + 40) + data[10:length] + bytes(40) + data[length:])
)",
           {Path("F.dbf")});

    QStringList losses;
    const std::vector<Company> rows = ReadTable<Company>(files, "F.dbf", &losses);
    // Ends the test at once on a wrong count, because the lines below index into the rows.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].fname, "Bäckerei Rüegg");
    EXPECT_EQ(rows[0].comment, "Notiz für später");
    // The file holds 2.5 with one place, the field counts in thousandths: the value is scaled by
    // the places of the file's field, not taken digit for digit.
    EXPECT_EQ(rows[0].zinssatz.Units(), 2500);
    EXPECT_EQ(rows[0].bhvon, "01.07.1995"_date);
    EXPECT_TRUE(rows[0].kmu && rows[0].fort.isEmpty() && rows[0].bhjahr == 0);
    // The record marked as deleted is left out, so the third one written becomes the second row.
    EXPECT_EQ(rows[1].fnr, 9);
    EXPECT_EQ(rows[1].fname, QString(60, u'N'));
    EXPECT_EQ(losses, QStringList({"F.dbf: Werte im Feld fname wurden auf 60 Zeichen gekürzt.",
                                   "F.dbf: 1 als gelöscht markierter Datensatz wurde nicht gelesen."}));

    // Every field of every row, the one after the deleted record too, against what another reader finds.
    const QStringList inFile{"comment", "zinssatz", "fname", "fnr", "bhvon", "kmu"};
    QString ours;
    for (const Company& row : rows) {
        for (const Field<Company>& field : Company::Fields()) {
            const QString& name = field.definition.name;
            if (!inFile.contains(name)) {
                // A field that the file does not have must equal that of a fresh `Company`, or a
                // value has slipped in from a neighbouring column.
                EXPECT_EQ(AsJudged(field.get(row)), AsJudged(field.get(Company()))) << name << " stays empty";
            }
        }
        // The cells follow the order of `inFile`, which is also handed to the script, so both
        // sides print lines such as "comment=Notiz für später zinssatz=2.5 fname=Bäckerei Rüegg
        // fnr=7 bhvon=1995-07-01 kmu=True".
        QStringList cells;
        for (const QString& name : inFile)
            cells << name + '=' + AsJudged(Company::Fields().Named(name)->get(row));
        ours += cells.join(' ') + '\n';
    }
    EXPECT_EQ(ours, Python(R"(
import sys, dbfread, decimal
table = dbfread.DBF(sys.argv[1], lowernames=True)
types = {field.name: field.type for field in table.fields}
def judged(name, value):
    if types[name] == "L": return str(bool(value))  # an unknown logical is false to us
    if value is None: return ""
    if types[name] == "N": return format(decimal.Decimal(str(value)).normalize(), "f")
    if types[name] == "D": return value.isoformat()
    return value[:60] if name == "fname" else value  # our field holds 60 characters
for r in table:
    print(" ".join(name + "=" + judged(name, r[name]) for name in sys.argv[2].split(",")))
)",
                           {Path("F.dbf"), inFile.join(',')}));
}

TEST_F(TableFile, DamageIsAFailureThatNamesTheFile) {
    const QByteArray sound =
        EncodeTable(std::vector<JournalLine>(3, {.budat = clock.Today()}), clock.Today()).table;
    // The header ends where the first record begins, so this is the offset of that record's
    // deletion flag; its first field starts one byte later.
    const qint64 record = JournalLine::Fields().Format().HeaderLength();
    // Overwrites bytes in a copy. The length stays the same and `sound` stays whole for the next
    // case.
    const auto with = [&](qint64 offset, const QByteArray& bytes) {
        return QByteArray(sound).replace(offset, bytes.size(), bytes);
    };
    // Offset of a field's descriptor in the header: the prefix, then one descriptor for each field
    // before it. The name has to be one of the format's fields, or the offset lies behind the last
    // descriptor.
    const auto descriptor = [](const QString& name) {
        const auto& fields = JournalLine::Fields().Format().fields;
        const auto field = std::ranges::find(fields, name, &FieldDefinition::name);
        return dbf::kPrefixSize + dbf::kDescriptorSize * (field - fields.begin());
    };

    // Each case breaks one thing in a table of three records. "count too low" turns the 3 at
    // offset 4 into 2, so a record is left over; "no date" puts month 13 into the eight bytes
    // after the flag, and "no number" starts right behind them. The renamed field is given with
    // its length of 11, because a plain C string would end at its first zero.
    for (const auto& [what, bytes] : std::vector<std::pair<const char*, QByteArray>>{
             {"empty", ""},
             {"text", QByteArray(500, 'x')},
             {"cut in the header", sound.left(100)},
             {"cut in a record", sound.chopped(20)},
             {"absurd count", with(4, "\xFF\xFF\xFF\xFF")},
             {"count too low", with(4, "\x02")},
             {"wrong record length", with(10, "\x01")},
             {"wrong type", with(32 + 11, "C")},
             {"no end of the field list", with(record - 1, "X")},
             {"garbled flag", with(record, "?")},
             {"no date", with(record + 1, "20261332")},
             {"no number", with(record + 9, "12x4")},
             {"another table", EncodeTable(std::vector<Account>(1), clock.Today()).table},
             // Read by name, the fields after the end would stay empty: the amounts 0, the text none.
             {"a field list that ends before the record does", with(descriptor("betkto"), "\x0D")},
             // The first of them would be read as `betfir`.
             {"a field named twice", with(descriptor("betkto"), QByteArray("BETFIR\0\0\0\0\0", 11))},
         }) {
        PutFile("B.dbf", bytes);
        EXPECT_THAT(FailureOf([&] { ReadTable<JournalLine>(files, "B.dbf"); }),
                    HasText("B.dbf ist beschädigt"))
            << what;
    }
}

TEST_F(TableFile, AFileIsHeldAgainstItsSizeAndReadInPieces) {
    // Remembers the longest piece that a single read returned; the reading itself is left to the
    // real layer.
    struct MeasuringDisk : FileSystem {
        QByteArray ReadAt(const QString& path, qint64 offset, qint64 length) override {
            QByteArray bytes = FileSystem::ReadAt(path, offset, length);
            largestRead = std::max(largestRead, bytes.size());
            return bytes;
        }
        qint64 largestRead = 0;
    } measuring;
    const Files measured(measuring, home.path());
    // Widened before the shift: 1 << 31 does not fit into an `int`.
    constexpr qint64 kTwoGigabytes = qint64{1} << 31;
    // 20,000 records of 118 bytes are 2,360,000 bytes, more than the 1 MiB allowed below, so even
    // the good table has to be read in several pieces.
    const QByteArray sound = EncodeTable(std::vector<JournalLine>(20'000), clock.Today()).table;
    const qint64 headerLength = JournalLine::Fields().Format().HeaderLength();
    QByteArray absurd = sound.left(headerLength);
    absurd.replace(dbf::kCountOffset, 4, QByteArray("\x00\x00\x00\x01", 4));  // 16,777,216 records

    // The second file is exactly as long as its count demands, 16,777,216 records of 118 bytes
    // after the header, so its size gives nothing away and the first record has to. In the third
    // the records are good and the surplus is only reported as a loss.
    for (const auto& [what, start, size, failure] :
         std::vector<std::tuple<const char*, QByteArray, qint64, QString>>{
             {"zeros", "", kTwoGigabytes, "B.dbf ist beschädigt. Sie ist keine Tabelle."},
             {"a header that counts zeros as records", absurd, headerLength + (qint64{1} << 24) * 118,
              "B.dbf ist beschädigt. Datensatz 1 ist unlesbar."},
             {"zeros after the end mark", sound, sound.size() + kTwoGigabytes, ""},
         }) {
        PutFile("B.dbf", start);
        // Lengthens the file here: what lies behind `start` reads as zeros.
        FileSystem().Truncate(Path("B.dbf"), size);
        measuring.largestRead = 0;
        QStringList losses;
        if (failure.isEmpty()) {
            EXPECT_EQ(ReadTable<JournalLine>(measured, "B.dbf", &losses).size(), 20'000);
            EXPECT_EQ(losses, QStringList{"B.dbf: Nach dem Ende ihrer Datensätze folgen 2,147,483,648 Bytes, "
                                          "die nicht gelesen wurden."});
        } else {
            EXPECT_THAT(FailureOf([&] { ReadTable<JournalLine>(measured, "B.dbf"); }), HasText(failure))
                << what;
        }
        EXPECT_LE(measuring.largestRead, 1 << 20) << what;
    }

    const RecordFormat& format = JournalLine::Fields().Format();
    PutFile("B.dbf", "");
    FileSystem().Truncate(Path("B.dbf"), 8 << 20);
    measuring.largestRead = 0;
    // Nothing in 8 MiB of zeros gives a record length, so the count comes from our own format.
    // Kept and lost rows together must make up every whole record that fits behind the header; the
    // division drops a partial one at the end.
    const auto wreck = SalvageTable<JournalLine>(measured, "B.dbf", Salvage::WholeRows);
    EXPECT_EQ(wreck.rows.size() + wreck.lostRows,
              ((8 << 20) - format.HeaderLength()) / format.RecordLength());
    EXPECT_LE(measuring.largestRead, 1 << 20) << "the repair's reading too";
    files.DelFile("B.dbf");
}

// A lack of memory while a file is read fails as any other read: naming the file, at each door of the reader.
TEST_F(TableFile, ALackOfMemoryWhileReadingNamesTheFile) {
    // Reads of up to 1024 bytes still succeed, so the lack can also strike after a file has been
    // opened and its beginning read.
    struct FullMemory : FileSystem {
        QByteArray ReadAt(const QString& path, qint64 offset, qint64 length) override {
            if (length > 1024) throw std::bad_alloc();
            return FileSystem::ReadAt(path, offset, length);
        }
    } full;
    const Files measured(full, home.path());
    PutFile("B.dbf",
            EncodeTable(std::vector<JournalLine>(20, {.budat = clock.Today()}), clock.Today()).table);
    const QString refusal = "Die Datei B.dbf lässt sich nicht lesen: Der Arbeitsspeicher reicht nicht aus.";
    const RecordFormat& format = JournalLine::Fields().Format();
    // The whole sentence is compared, not a part of it, so the three ways in have to word the
    // refusal alike.
    EXPECT_EQ(FailureOf([&] { ReadTable<JournalLine>(measured, "B.dbf"); }), refusal);
    EXPECT_EQ(FailureOf([&] { TableFileAsItIs(measured, "B.dbf", format); }), refusal);
    EXPECT_EQ(FailureOf([&] { SalvageTable<JournalLine>(measured, "B.dbf", Salvage::WholeRows); }), refusal);
}

TEST_F(TableFile, AMissingOrShortMemoFileIsAFailure) {
    Company company;
    company.comment = QString(100, u'x');
    WriteTable(files, "F.dbf", EncodeTable(std::vector{company}, clock.Today()));
    // The header of a memo file takes 512 bytes. Of the memo's 100 characters at most 48 bytes can
    // be left, so the table points to a text that is cut short.
    PutFile("F.fpt", Bytes("F.fpt").left(560));
    EXPECT_THAT(FailureOf([&] { ReadTable<Company>(files, "F.dbf"); }), HasText("Memo-Datei"));
    files.DelFile("F.fpt");
    EXPECT_THAT(FailureOf([&] { ReadTable<Company>(files, "F.dbf"); }), HasText("F.fpt"));
}

TEST_F(TableFile, AValueThatDoesNotFitIsRefused) {
    // The minus sign takes a place too: -1000 needs five characters, as 10000 does. The last text
    // is short enough, but code page 850 has no euro sign.
    for (const JournalLine& line :
         {JournalLine{.kto = 10000}, JournalLine{.kto = -1000}, JournalLine{.betfir = 1000000000000_amt},
          JournalLine{.butext = QString(51, u'x')}, JournalLine{.butext = "5 €"}}) {
        EXPECT_THAT(FailureOf([&] { EncodeTable(std::vector{line}, clock.Today()); }),
                    HasText("passt nicht in das Feld"));
        // The last of many rows, which another thread encodes.
        std::vector<JournalLine> many(40'000);
        many.back() = line;
        // The failure has to travel from that thread to the caller; it must not be lost or end the
        // program.
        EXPECT_THAT(FailureOf([&] { EncodeTable(many, clock.Today()); }), HasText("passt nicht in das Feld"));
    }
}

// A printout's cells of plain ASCII are written as they stand, the others through the code page, which
// cuts what is too long and marks what it cannot hold.
TEST_F(TableFile, APrintedLineIsWrittenCellForCell) {
    // `pc20` has 51 characters, 49 times b and then "cd". The field keeps 50, so its last two are
    // "bc". The umlaut and the euro sign send their cells through the code page, while the tab is
    // ASCII and has to survive as it is.
    const ReportLine line{.pageid = 7,
                          .pc0 = QString(140, u'a'),
                          .pc20 = QString(49, u'b') + "cd",
                          .pc21 = "Übertrag",
                          .pc22 = "1\t2",
                          .pc23 = "5 €",
                          .pc24 = "-1,234.50",
                          .stylepc26 = style::kSingleRule};
    WriteTable(files, "R.dbf", EncodeTable(std::vector{line, ReportLine{}}, clock.Today()));
    EXPECT_EQ(Python(R"(
import sys, dbfread
for r in dbfread.DBF(sys.argv[1], lowernames=True, encoding="cp1252"):
    print(r["pageid"], len(r["pc0"]), r["pc20"][-2:], r["pc21"], repr(r["pc22"]), r["pc23"], r["pc24"], repr(r["pc25"]), r["stylepc26"])
)",
                     {Path("R.dbf")}),
              QString("7 140 bc Übertrag '1\\t2' 5 € -1,234.50 '' U\n"
                      "0 0   ''   '' \n"));
}

TEST_F(TableFile, TheCodePageMarkGoesOnlyIntoTables) {
    QByteArray table = db().devisen.Image().table;
    // Byte 29 of the header holds the code page mark. As it is not zero, `SetCodePageIfZero`
    // succeeds without touching it, while `CP_DOS` replaces it.
    table[29] = 3;
    PutFile("T.dbf", table);
    EXPECT_TRUE(SetCodePageIfZero(files, "T.dbf", 2));
    EXPECT_EQ(Bytes("T.dbf")[29], 3);
    EXPECT_TRUE(CP_DOS(files, "T.dbf", 2));
    EXPECT_EQ(Bytes("T.dbf")[29], 2);

    // Long enough to have a byte 29, so only a look at the content can keep the mark out of it. A
    // missing file is answered with false as well, not with an exception.
    PutFile("letter.dbf", QByteArray(100, 'x'));
    EXPECT_FALSE(CP_DOS(files, "letter.dbf", 2));
    EXPECT_EQ(Bytes("letter.dbf"), QByteArray(100, 'x'));
    EXPECT_FALSE(CP_DOS(files, "missing.dbf", 2));
}

}  // namespace
}  // namespace talo
