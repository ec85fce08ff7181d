/*
 * Collects label and value pairs about the runtime, program file, operating system, memory and
 * disk. SystemInformation reads everything anew at each call, and the helpers above it turn file
 * details and page counts into text.
 */
#include "frame/system_information.h"

#include <unistd.h>

#include <QDateTime>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSysInfo>

#include "frame/configuration.h"
#include "platform/values/dates.h"
#include "platform/values/picture.h"

namespace talo {
namespace {

constexpr Picture kLargeCount = "999,999,999,999";

QString DescribeProgram(const QFileInfo& file) {
    // Also taken when the path names a folder, because isFile() holds only for an existing file.
    if (!file.isFile()) return "TALO.EXE ist nicht vorhanden.";
    return file.fileName() + ": " + Picture("999,999,999").Format(file.size()) + " / " +
           FormatDate(file.lastModified().date()) + " / " + file.lastModified().toString("hh:mm") +
           " / Version " + TALO_VERSION;
}

// The argument is a sysconf selector such as _SC_PHYS_PAGES, not a count. With 2,097,152 pages of
// 4,096 bytes the product is 8,589,934,592.
QString Memory(int pageCountName) {
    return kLargeCount.Format(sysconf(pageCountName) * sysconf(_SC_PAGESIZE)) + "  Bytes";
}

}  // namespace

std::vector<std::pair<QString, QString>> SystemInformation(const Files& files, const QString& programFile) {
    // Kept undivided, since kUnknownFreeSpace must be compared before the division into KB.
    const qint64 free = files.FreeSpace(files.ApplicationFolder());
    return {
        {"Runtime Version", QString("Qt ") + qVersion()},
        {"Runtime Folder", QLibraryInfo::path(QLibraryInfo::LibrariesPath)},
        {"Application Folder", files.ApplicationFolder()},
        {"Program File", DescribeProgram(QFileInfo(programFile))},
        {"Operating System",
         QSysInfo::prettyProductName() + ", " + QSysInfo::kernelType() + ' ' + QSysInfo::kernelVersion()},
        {"Processor Type", QSysInfo::currentCpuArchitecture()},
        {"Runtime Memory", Memory(_SC_PHYS_PAGES)},
        {"Available System Memory", Memory(_SC_AVPHYS_PAGES)},
        {"Configuration File", files.Resolve(kConfigurationFile)},
        {"Available Diskspace",
         free == Files::kUnknownFreeSpace ? "unbekannt" : kLargeCount.Format(free / 1024) + " KB"},
    };
}

}  // namespace talo
