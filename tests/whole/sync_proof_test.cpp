#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>

#include <array>
#include <iostream>
#include <map>

#include "support/books.h"

// The fault tests prove that the program survives a cut of the power only if they fail without the syncs
// that it relies on. This leaves out each sync of the program in turn and runs them again.
namespace talo {
namespace {

// The quick ones first; the actions through their forms only for a sync that those let pass.
constexpr std::array kFaultTests{
    "Commits.*:PostingStep.IsWhole*:Loading.IsWhole*:Storing.*:Repairing.*:YearChangeRules.AnInterrupted*:"
    "NamedFiles.*:Installation.*",
    "FailingDisk.*"};

// Every call of a sync in the program, as "file.cpp:line".
QStringList SyncSites(const QString& sourceFolder) {
    static const QRegularExpression call(R"(\bSync\()");
    QStringList sites;
    QDirIterator sources(sourceFolder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile file(sources.next());
        if (!file.open(QIODevice::ReadOnly) || sources.fileName().startsWith("file_system.")) continue;
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(call) && !lines[i].trimmed().startsWith("//"))
                sites << sources.fileName() + ':' + QString::number(i + 1);
        }
    }
    sites.sort();
    return sites;
}

// The tests that failed in the run.
QStringList Catchers(QProcess& run) {
    run.waitForFinished(-1);
    static const QRegularExpression failed(R"(^\[  FAILED  \] (\S+) \()",
                                           QRegularExpression::MultilineOption);
    QStringList names;
    for (auto match = failed.globalMatch(QString::fromUtf8(run.readAllStandardOutput())); match.hasNext();)
        names << match.next().captured(1);
    return names;
}

using Syncs = BooksTest;

TEST_F(Syncs, EachIsNeededByAFaultTest) {
    if (!qEnvironmentVariableIsSet("TALO_PROVE_SYNCS")) GTEST_SKIP() << "set TALO_PROVE_SYNCS to run";
    const QStringList sites = SyncSites(SourcePath("src"));
    ASSERT_GE(sites.size(), 10);
    std::map<QString, QStringList> catchers;
    for (const char* tests : kFaultTests) {
        QStringList open;
        for (const QString& site : sites) {
            if (catchers[site].isEmpty()) open << site;
        }
        constexpr int kAtOnce = 4;
        for (qsizetype first = 0; first < open.size(); first += kAtOnce) {
            std::vector<std::pair<QString, std::unique_ptr<QProcess>>> runs;
            for (const QString& site : open.mid(first, kAtOnce)) {
                auto& run = *runs.emplace_back(site, std::make_unique<QProcess>()).second;
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert("TALO_LEAVE_OUT_SYNC", site);
                environment.remove("TALO_PROVE_SYNCS");
                environment.remove("TALO_CUT_SEEDS");  // the default seeds prove each; more only take longer
                run.setProcessEnvironment(environment);
                run.start(QCoreApplication::applicationFilePath(),
                          {QString("--gtest_filter=") + tests, "--gtest_fail_fast"});
            }
            for (auto& [site, run] : runs) catchers[site] = Catchers(*run);
        }
    }
    for (const auto& [site, tests] : catchers) {
        EXPECT_FALSE(tests.isEmpty()) << "without the sync at " << site << " all fault tests pass";
        std::cout << "without the sync at " << site.toStdString()
                  << " fails: " << tests.join(", ").toStdString() << '\n';
    }
}

}  // namespace
}  // namespace talo
