/*
 * Builds the form of system information and runs it: SystemInformation supplies pairs of label and
 * value, and the constructor turns each into a labelled text line above an OK button that closes
 * the form.
 */
#include <QCoreApplication>

#include "frame/ctrls/frm.h"
#include "frame/forms/forms.h"
#include "frame/system_information.h"

namespace talo {
namespace {

class Frm_SysInfo : public frm {
public:
    explicit Frm_SysInfo(Application& application)
        : frm(application, "f_sysinfo", "TALO   System-Informationen") {
        std::vector<LabelledLine> lines;
        for (const auto& [label, value] :
             SystemInformation(app.files, QCoreApplication::applicationFilePath())) {
            // The size is read before the new line is added, so the names run txtInfo1, txtInfo2
            // and so on. The lambda copies the value, since the pairs belong to a temporary that
            // is gone after the loop.
            lines.emplace_back(Add<txtcolor>(
                {.name = "txtInfo" + QString::number(lines.size() + 1), .label = label, .width = 70},
                Computed([text = value] { return text; })));
        }
        SetHeading("System-Informationen");
        SetBody({Labelled(lines)});
        SetButtons({Add<cmdok>({.name = "cmdOk"}, [this] { Close(); }).AsDefault().AsCancel()});
    }
};

}  // namespace

void f_sysinfo(Application& app) { Frm_SysInfo(app).Run(); }

}  // namespace talo
